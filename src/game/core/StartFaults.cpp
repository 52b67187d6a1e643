#include <cstdlib>
#include <string>

#include "game/GameCanvas.h"
#include "host/HostStandardError.h"
#include "io/DIOException.h"
#include "io/FileSystem.h"
#include "io/ResourceRoot.h"

using namespace qcl::lang;

namespace {

// The folder that holds res/, with the separator after it: what a resource's full path begins
// with.
DStringPtr gameFolderPrefix()
{
    return DStringPtr(DString::fromAnsi(qcl::io::resourceRoot().c_str())) + "/";
}

// The system's error number that a library text leads with ("IOError 5 ...", "13 ..."), left
// out: the line says what is wrong in words.
DStringPtr withoutErrorNumber(const DStringPtr& text)
{
    const DStringPtr readError = "IOError ";
    const DStringPtr rest = text->startsWith(readError) ? text->substring(readError->length()) : text;
    int digits = 0;
    while (digits < rest->length() && rest->charAt(digits) >= '0' && rest->charAt(digits) <= '9')
        ++digits;
    const bool numbered = digits > 0 && digits < rest->length() && rest->charAt(digits) == ' ';
    return numbered ? rest->substring(digits + 1) : text;
}

// What openFault said, null for nothing.
DStringPtr faultOrNull(const std::string& fault)
{
    return fault.empty() ? nullptr : DStringPtr(DString::fromAnsi(fault.c_str()));
}

// The text in UTF-8, each NUL character kept as a NUL byte (toCString ends at the first).
std::string utf8Bytes(const DStringPtr& text)
{
    std::string bytes;
    const int length = text->length();
    const wchar* chars = text->getChars();
    int runBegin = 0;
    for (int i = 0; i <= length; ++i) {
        if (i < length && chars[i] != 0)
            continue;
        const DStringPtr run = text->substring(runBegin, i);
        const char* runBytes = run->toCString();
        bytes.append(runBytes == nullptr ? "" : runBytes);
        if (i < length)
            bytes.push_back('\0');
        runBegin = i + 1;
    }
    return bytes;
}

} // namespace

void GameCanvas::tellFault(const DStringPtr& file, const DStringPtr& fault)
{
    tellFileFault(utf8Bytes(file), utf8Bytes(fault));
}

void GameCanvas::stopStart(const DStringPtr& file, const DStringPtr& fault)
{
    tellFault(file, fault);
    std::exit(EXIT_FAILURE);
}

DStringPtr GameCanvas::entryFault(const DStringPtr& path)
{
    return faultOrNull(qcl::io::openFault(qcl::io::systemPath(path)));
}

DStringPtr GameCanvas::failureText(const DStringPtr& path, const DExceptionPtr& failure)
{
    const DStringPtr message = failure->getMessage();
    if (message == nullptr)
        return failure->toString();
    // The line names the file already, before the fault.
    DStringPtr text = message;
    const DStringPtr opening = "Can't open file: " + path + ". ";
    if (text->startsWith(opening))
        text = text->substring(opening->length());
    const DStringPtr naming = ": " + path;
    if (text->endsWith(naming))
        text = text->substring(0, text->length() - naming->length());
    return withoutErrorNumber(text);
}

DStringPtr GameCanvas::contentFault(const DStringPtr& file)
{
    const std::string folder = qcl::io::resourceRoot() + "/";
    return faultOrNull(qcl::io::openFault(folder + qcl::io::systemPath(file), folder.size()));
}

DStringPtr GameCanvas::readFault(const DStringPtr& file, const DExceptionPtr& failure)
{
    if (qcl::io::DFileNotFoundException::classRecord->isInstance(failure))
        return "the file is missing";
    const DStringPtr fault = contentFault(file);
    if (fault != nullptr)
        return fault;
    const DStringPtr path = gameFolderPrefix() + file;
    return "the file cannot be read (" + replaceAll(gameFolderPrefix(), "", failureText(path, failure)) + ")";
}
