#ifndef TESTS_SUPPORT_TEXTHELPERS_H
#define TESTS_SUPPORT_TEXTHELPERS_H

#include <string>
#include <vector>

#include "lang/DString.h"
#include "util/DVector.h"

// The UTF-8 text of a string, or "<null>" for a null pointer.
inline std::string utf8(const qcl::lang::DStringPtr& text)
{
    if (text == nullptr)
        return "<null>";
    const char* bytes = text->toCString();
    return bytes == nullptr ? std::string() : std::string(bytes);
}

// The 16-bit characters of a string.
inline std::u16string chars16(const qcl::lang::DStringPtr& text)
{
    return std::u16string(text->getChars(), text->getChars() + text->length());
}

// The UTF-8 texts of a vector of strings, in order.
inline std::vector<std::string> utf8List(const qcl::util::DVectorPtr& strings)
{
    std::vector<std::string> result;
    for (int i = 0; i < strings->size(); ++i)
        result.push_back(utf8(qcl::lang::ptrCast<qcl::lang::DStringPtr>(strings->elementAt(i))));
    return result;
}

#endif
