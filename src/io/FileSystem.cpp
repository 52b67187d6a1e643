/*
 * Wraps the system's file calls and puts their failures into words. openFile accepts only regular
 * files and gives back an error code, which openErrorText turns into a text for exceptions and
 * openFaultText into a phrase that can name the folder at fault. The functions that walk a path
 * look at its folders after the failure, so they describe the tree as it is then. Reads and writes
 * carry on after signals, and readByte and readSome report errors through a callback that must not
 * return.
 */
#include "io/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/DIOException.h"
#include "lang/DInteger.h"

namespace qcl {
namespace io {

using lang::DString;
using lang::DStringPtr;

namespace {

// strerror_r comes in two forms; each overload takes the text from its own form.
[[maybe_unused]] const char* messageFrom(int result, const char* buffer)
{
    return result == 0 ? buffer : "";
}

[[maybe_unused]] const char* messageFrom(const char* result, const char*)
{
    return result == nullptr ? "" : result;
}

std::string systemMessageText(int code)
{
    char buffer[1024] = {};
    // The return type of strerror_r picks the overload. The int form fills the buffer; the pointer
    // form may return a text elsewhere and leave the buffer untouched.
    return messageFrom(strerror_r(code, buffer, sizeof buffer), buffer);
}

} // namespace

DStringPtr systemMessage(int code)
{
    return DStringPtr(DString::fromAnsi(systemMessageText(code).c_str()));
}

DStringPtr systemErrorText(int code)
{
    return lang::DInteger::toString(code) + " " + systemMessage(code);
}

const char* systemPath(const DStringPtr& path)
{
    const char* text = path->toCString();
    return text == nullptr ? "" : text;
}

namespace {

// The openFile code for a file of this kind, 0 for a regular file.
int kindCode(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return 0;
    return S_ISDIR(info.st_mode) ? EISDIR : NOT_REGULAR_FILE;
}

} // namespace

int openFile(const char* path, int flags, int* code)
{
    struct stat info;
    // A failed stat is not an error yet: the file may be about to be created, and otherwise open
    // reports the cause itself.
    if (::stat(path, &info) == 0 && kindCode(info) != 0) {
        *code = kindCode(info);
        return -1;
    }
    // Not blocking, should a pipe take the file's place after the look above.
    int handle;
    do {
        handle = ::open(path, flags | O_CLOEXEC | O_NONBLOCK, NEW_FILE_PERMISSIONS);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        *code = errno;
        return -1;
    }
    // Looks at the opened handle rather than the path, so a file swapped in since the first look
    // is caught here.
    const int kind = fstat(handle, &info) == 0 ? kindCode(info) : errno;
    // O_NONBLOCK served only the open and is taken off again. On failure the code is stored before
    // the handle is closed, since close may change errno.
    if (kind == 0 && fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK) == 0)
        return handle;
    *code = kind != 0 ? kind : errno;
    ::close(handle);
    return -1;
}

DStringPtr openErrorText(int code)
{
    return code == NOT_REGULAR_FILE ? DStringPtr("it is not a regular file") : systemErrorText(code);
}

namespace {

bool isFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The first of the path's folders, from the top, that this process may not look into; empty
// when there is none.
std::string closedFolder(const std::string& path)
{
    // Starting at 1 skips the root's slash: "/a/b/c.txt" is tried as "/a", then "/a/b".
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        // Looking up an entry of the folder needs the right to search it.
        struct stat info;
        // A stat of the folder alone needs search rights only on those above it. If that succeeds
        // while the lookup inside fails, this folder is the closed one.
        if (::stat((folder + "/.").c_str(), &info) != 0 && errno == EACCES && isFolder(folder))
            return folder;
    }
    return std::string();
}

} // namespace

std::string fileInTheWay(const std::string& path)
{
    // Goes from the bottom up, and the first entry that exists settles the answer. For "/a/f/x/y"
    // with f a file, "/a/f/x" cannot be found and "/a/f" is returned.
    for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1)) {
        const std::string folder = path.substr(0, slash);
        struct stat info;
        if (::stat(folder.c_str(), &info) == 0)
            return S_ISDIR(info.st_mode) ? std::string() : folder;
    }
    return std::string();
}

std::string makeFolders(const std::string& path)
{
    // Takes each folder from the top and the whole path last, when no slash is left.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = slash == std::string::npos ? path : path.substr(0, slash);
        if (!folder.empty() && ::mkdir(folder.c_str(), 0700) != 0) {
            // Saved at once, because the stat in isFolder can overwrite errno. A failed mkdir is
            // harmless when the folder is there, whatever the code.
            const int code = errno;
            if (!isFolder(folder)) {
                if (code == EEXIST || code == ENOTDIR) {
                    // EEXIST blames this very entry, ENOTDIR something above it. For "/a/f/g" with
                    // f a file, the walk stops at "/a/f" and names it.
                    const std::string blocking = code == EEXIST ? folder : fileInTheWay(folder);
                    return (blocking == path ? std::string("it") : blocking) + " is a file, not a folder";
                }
                if (code == EACCES || code == EPERM)
                    return "there is no permission to make a folder in "
                        + folder.substr(0, folder.rfind('/'));
                return "the folder cannot be made (" + systemMessageText(code) + ")";
            }
        }
        if (slash == std::string::npos)
            return std::string();
    }
}

std::string openFaultText(const std::string& path, int code, std::size_t shownFrom)
{
    // With shownFrom 9, "/srv/app/res" is shown as "res"; a part no longer than shownFrom, such as
    // "/srv", is shown whole.
    const auto shown
        = [&](const std::string& part) { return part.size() > shownFrom ? part.substr(shownFrom) : part; };
    switch (code) {
    case ENOENT:
    // A name too long for the system names no file that could be there.
    case ENAMETOOLONG:
        return "the file is missing";
    case EISDIR:
        return "it is a folder, not a file";
    case NOT_REGULAR_FILE:
        return "it is not a regular file";
    case ELOOP:
        return "its symbolic links lead round in a loop";
    case ENOTDIR: {
        const std::string blocking = fileInTheWay(path);
        if (!blocking.empty())
            return shown(blocking) + " is a file, not a folder";
        // Nothing in the way was found, so the general text below is used.
        break;
    }
    case EACCES:
    case EPERM: {
        // Without a closed folder on the way, the refusal concerns the file itself.
        const std::string folder = closedFolder(path);
        return folder.empty() ? "there is no permission to read it"
                              : "there is no permission to open the folder " + shown(folder);
    }
    default:
        break;
    }
    return "the file cannot be opened (" + systemMessageText(code) + ")";
}

std::string openFault(const std::string& path, std::size_t shownFrom)
{
    int code = 0;
    const int handle = openFile(path.c_str(), O_RDONLY, &code);
    if (handle < 0)
        return openFaultText(path, code, shownFrom);
    ::close(handle);
    return std::string();
}

void throwIOException(const DStringPtr& message)
{
    throw DIOExceptionPtr(new DIOException(message));
}

ssize_t systemRead(int handle, void* buffer, std::size_t count)
{
    ssize_t result;
    do {
        result = ::read(handle, buffer, count);
    } while (result < 0 && errno == EINTR);
    return result;
}

ssize_t systemWrite(int handle, const void* buffer, std::size_t count)
{
    const char* bytes = static_cast<const char*>(buffer);
    std::size_t written = 0;
    while (written < count) {
        // If 4 of 10 bytes are taken, the next call starts at byte 4 with 6 left. An error after
        // such a part still gives -1, so the caller does not learn how much was written.
        const ssize_t result = ::write(handle, bytes + written, count - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0)
            return -1;
        // Stops the loop from spinning when the system takes nothing without reporting an error.
        if (result == 0)
            break;
        written += static_cast<std::size_t>(result);
    }
    return static_cast<ssize_t>(written);
}

int readByte(int handle, void (*fail)(int code))
{
    unsigned char byte = 0;
    const ssize_t count = systemRead(handle, &byte, 1);
    if (count < 0)
        fail(errno);
    // The byte is unsigned, so 0xFF comes back as 255 and cannot be confused with the -1 for the
    // end.
    return count == 0 ? -1 : byte;
}

int readSome(int handle, void* buffer, int len, void (*fail)(int code))
{
    // Must come before the read: its count of 0 would otherwise be taken for the end of the file.
    if (len == 0)
        return 0;
    const ssize_t count = systemRead(handle, buffer, static_cast<std::size_t>(len));
    if (count < 0)
        fail(errno);
    return count == 0 ? -1 : static_cast<int>(count);
}

} // namespace io
} // namespace qcl
