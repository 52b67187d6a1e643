/*
 * Gathers the POSIX calls that the file classes share and turns error numbers into text. openFile
 * hands its error code back instead of throwing, so that each caller can choose the exception,
 * while throwIOException serves those that want the general one.
 */
#include "io/DFileSystem.h"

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
    // This form may return a fixed text and leave the buffer untouched, so the returned pointer
    // has to be used.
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

int openFile(const char* path, int flags, int* code)
{
    // O_CLOEXEC keeps the handle out of programs started by exec. The permissions matter only when
    // the flags hold O_CREAT.
    const int handle = ::open(path, flags | O_CLOEXEC, NEW_FILE_PERMISSIONS);
    if (handle < 0) {
        *code = errno;
        return -1;
    }
    struct stat info;
    // The system opens a folder for reading without complaint, so it has to be refused here.
    // Asking by handle judges the very entry that was opened, even if the path has changed since.
    if (fstat(handle, &info) == 0 && !S_ISDIR(info.st_mode))
        return handle;
    ::close(handle);
    *code = EISDIR;
    return -1;
}

void throwIOException(const DStringPtr& message)
{
    throw DIOExceptionPtr(new DIOException(message));
}

ssize_t systemRead(int handle, void* buffer, std::size_t count)
{
    ssize_t result;
    // EINTR means that nothing was transferred yet, so repeating neither loses nor doubles bytes.
    // A short count is returned as it is.
    do {
        result = ::read(handle, buffer, count);
    } while (result < 0 && errno == EINTR);
    return result;
}

ssize_t systemWrite(int handle, const void* buffer, std::size_t count)
{
    ssize_t result;
    do {
        result = ::write(handle, buffer, count);
    } while (result < 0 && errno == EINTR);
    return result;
}

} // namespace io
} // namespace qcl
