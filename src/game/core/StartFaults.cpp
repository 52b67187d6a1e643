#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "game/GameCanvas.h"
#include "host/HostStandardError.h"
#include "io/DFile.h"
#include "io/DIOException.h"
#include "io/ResourceRoot.h"

using namespace qcl::lang;
using qcl::io::DFile;
using qcl::io::DFilePtr;

namespace {

// The folder that holds res/, with the separator after it: what a resource's full path begins
// with.
DStringPtr gameFolderPrefix()
{
    return DStringPtr(DString::fromAnsi(qcl::io::resourceRoot().c_str())) + "/";
}

// The path as the game's folder sees it, when it lies inside that folder.
DStringPtr gameRelative(const DStringPtr& path)
{
    const DStringPtr prefix = gameFolderPrefix();
    return path->startsWith(prefix) ? path->substring(prefix->length()) : path;
}

// The kind of file at the path, its links followed; none for a loop of links.
std::filesystem::file_type entryType(const DStringPtr& path, std::error_code& failure)
{
    const char* name = path->toCString();
    return std::filesystem::status(name == nullptr ? "" : name, failure).type();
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

DStringPtr GameCanvas::fileInTheWay(const DStringPtr& path)
{
    const DFilePtr entry(new DFile(path));
    for (DFilePtr folder = entry->getParentFile(); folder != nullptr; folder = folder->getParentFile()) {
        if (folder->exists())
            return folder->isDirectory() ? nullptr : folder->fullPath;
    }
    return nullptr;
}

DStringPtr GameCanvas::entryFault(const DStringPtr& path)
{
    if (DFilePtr(new DFile(path))->isDirectory())
        return "it is a folder, not a file";
    const DStringPtr blocking = fileInTheWay(path);
    if (blocking != nullptr)
        return blocking + " is a file, not a folder";
    std::error_code failure;
    const std::filesystem::file_type type = entryType(path, failure);
    if (type == std::filesystem::file_type::none && failure == std::errc::too_many_symbolic_link_levels)
        return "its symbolic links lead round in a loop";
    if (type != std::filesystem::file_type::none && type != std::filesystem::file_type::not_found
        && type != std::filesystem::file_type::regular)
        return "it is not a regular file";
    return nullptr;
}

DStringPtr GameCanvas::failureText(const DStringPtr& path, const DExceptionPtr& failure)
{
    const DStringPtr message = failure->getMessage();
    if (message == nullptr)
        return failure->toString();
    // The line names the file already.
    const DStringPtr opening = "Can't open file: " + path + ". ";
    return message->startsWith(opening) ? message->substring(opening->length()) : message;
}

DStringPtr GameCanvas::contentFault(const DStringPtr& file)
{
    const DStringPtr fault = entryFault(gameFolderPrefix() + file);
    return fault == nullptr ? nullptr : gameRelative(fault);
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
