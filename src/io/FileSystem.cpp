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

} // namespace

DStringPtr systemMessage(int code)
{
    char buffer[1024] = {};
    return DStringPtr(DString::fromAnsi(messageFrom(strerror_r(code, buffer, sizeof buffer), buffer)));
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
    const int kind = fstat(handle, &info) == 0 ? kindCode(info) : errno;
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
        const ssize_t result = ::write(handle, bytes + written, count - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0)
            return -1;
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
    return count == 0 ? -1 : byte;
}

int readSome(int handle, void* buffer, int len, void (*fail)(int code))
{
    if (len == 0)
        return 0;
    const ssize_t count = systemRead(handle, buffer, static_cast<std::size_t>(len));
    if (count < 0)
        fail(errno);
    return count == 0 ? -1 : static_cast<int>(count);
}

} // namespace io
} // namespace qcl
