#ifndef TESTS_SUPPORT_TEXTHELPERS_H
#define TESTS_SUPPORT_TEXTHELPERS_H

#include <string>

#include "lang/DString.h"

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

#endif
