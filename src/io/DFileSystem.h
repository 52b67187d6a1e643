#ifndef QCL_IO_DFILESYSTEM_H
#define QCL_IO_DFILESYSTEM_H

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

#include "lang/DString.h"

namespace qcl {
namespace io {

// The thin POSIX layer under the file classes.

// The system's message text for an error code; nothing is trimmed.
lang::DStringPtr systemMessage(int code);

// The error code in decimal, one space and the system's message text.
lang::DStringPtr systemErrorText(int code);

// The form of a path that the system takes. The empty string's C form is null; it becomes "",
// which every file service refuses as a missing file.
const char* systemPath(const lang::DStringPtr& path);

// Whether off and len leave the bounds of an array of `length` elements (the sum is taken
// without 32-bit wrap-around).
inline bool outsideArray(std::int32_t length, std::int32_t off, std::int32_t len)
{
    return off < 0 || len < 0 || static_cast<std::int64_t>(off) + len > length;
}

// One read or write of the system, repeated only when a signal interrupted it.
ssize_t systemRead(int handle, void* buffer, std::size_t count);
ssize_t systemWrite(int handle, const void* buffer, std::size_t count);

} // namespace io
} // namespace qcl

#endif
