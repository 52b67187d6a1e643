#ifndef QCL_IO_FILESYSTEM_H
#define QCL_IO_FILESYSTEM_H

#include <cstddef>
#include <cstdint>
#include <string>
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

// Permissions of a file that the library creates, before the process's mask.
constexpr int NEW_FILE_PERMISSIONS = 0666;

// The code openFile gives for a pipe, a device or a socket: no system error has it.
constexpr int NOT_REGULAR_FILE = -1;

// Opens a regular file, closed on exec, creating it with NEW_FILE_PERMISSIONS when flags ask so.
// Answers the handle, or -1 with the error code in *code: a folder gives EISDIR also for
// reading, which this system would otherwise allow, and any other kind of file
// NOT_REGULAR_FILE before it is opened (a pipe would hold the open, a device give bytes without
// end).
int openFile(const char* path, int flags, int* code);

// What an open that failed with the code of openFile says after "Can't open file: path. ".
lang::DStringPtr openErrorText(int code);

// The nearest of the path's folders that exists as something else than a folder, its links
// followed; empty when each one that exists is a folder.
std::string fileInTheWay(const std::string& path);

// Makes the folder at the path and every missing folder above it, for this user alone (0700); a
// folder that is there is fine. Empty when the folder is there, else why it is not, in words: "F is a file,
// not a folder"
// ("it is ..." when F is the path), "there is no permission to make a folder in F", else "the
// folder cannot be made (the system's text)".
std::string makeFolders(const std::string& path);

// What is wrong with the file at the path that openFile refused with the code, in words and
// without the system's number: "the file is missing", "it is a folder, not a file", "it is not
// a regular file", "its symbolic links lead round in a loop", "F is a file, not a folder" (F in
// the way of the path), "there is no permission to read it", "there is no permission to open
// the folder F" (F one of the path's), else "the file cannot be opened (the system's text)". A
// folder or file F of the path is shown from the path's byte shownFrom on, as the caller shows
// the path itself.
std::string openFaultText(const std::string& path, int code, std::size_t shownFrom = 0);

// Why openFile cannot open the path for reading, in the words of openFaultText; empty when it
// opens (it is closed again at once).
std::string openFault(const std::string& path, std::size_t shownFrom = 0);

// Throws DIOException with the message.
[[noreturn]] void throwIOException(const lang::DStringPtr& message);

// One read of the system, repeated only when a signal interrupted it.
ssize_t systemRead(int handle, void* buffer, std::size_t count);
// Writes until every byte is written (a signal or a pipe may take part of it at a time): the
// count written, less than `count` only when the system takes no more, or -1 on an error.
ssize_t systemWrite(int handle, const void* buffer, std::size_t count);

// The read code of the file streams: `fail` gets the error code of a failed system read and
// throws. The next byte, or -1 at the end.
int readByte(int handle, void (*fail)(int code));
// One system read of up to len bytes: the count, 0 for len 0, or -1 at the end.
int readSome(int handle, void* buffer, int len, void (*fail)(int code));

} // namespace io
} // namespace qcl

#endif
