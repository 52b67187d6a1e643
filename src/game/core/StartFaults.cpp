#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "game/GameCanvas.h"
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

// Whether the path's symbolic links lead round without reaching a file.
bool isLinkLoop(const DStringPtr& path)
{
    const char* name = path->toCString();
    std::error_code failure;
    const std::filesystem::file_status entry = std::filesystem::status(name == nullptr ? "" : name, failure);
    return entry.type() == std::filesystem::file_type::none
        && failure == std::errc::too_many_symbolic_link_levels;
}

} // namespace

void GameCanvas::tellFault(const DStringPtr& file, const DStringPtr& fault)
{
    const char* name = file->toCString();
    const char* text = fault->toCString();
    std::fprintf(stderr, "%s: %s\n", name == nullptr ? "" : name, text == nullptr ? "" : text);
    std::fflush(stderr);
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

DStringPtr GameCanvas::readFault(const DStringPtr& file, const DExceptionPtr& failure)
{
    if (qcl::io::DFileNotFoundException::classRecord->isInstance(failure))
        return "the file is missing";
    const DStringPtr path = gameFolderPrefix() + file;
    if (DFilePtr(new DFile(path))->isDirectory())
        return "it is a folder, not a file";
    const DStringPtr blocking = fileInTheWay(path);
    if (blocking != nullptr)
        return gameRelative(blocking) + " is a file, not a folder";
    if (isLinkLoop(path))
        return "its symbolic links lead round in a loop";
    const DStringPtr message = failure->getMessage();
    const DStringPtr reason = message == nullptr ? failure->toString() : message;
    return "the file cannot be read (" + replaceAll(gameFolderPrefix(), "", reason) + ")";
}
