/*
 * Writes bytes straight to a system handle, so this class holds nothing back that would need a
 * flush. The constructors that take a name or file open it through one helper, and the one that
 * takes a descriptor borrows its handle. Each write tells three failures apart by message: a
 * closed stream, a system error, and a count that falls short, which is reported as a full disc.
 * Building the statics also changes how the whole process treats SIGPIPE.
 */
#include "io/DFileOutputStream.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "io/DIOException.h"
#include "io/FileSystem.h"
#include "lang/DCharacter.h"
#include "lang/DInteger.h"

namespace qcl {
namespace io {

using lang::DbyteArrayPtr;
using lang::DClass;
using lang::DClassPtr;
using lang::DStringPtr;

DClassPtr DFileOutputStream::classRecord;

namespace {

// The byte as a character for a message: 0x01 to 0x7F as itself, any other byte as nothing.
DStringPtr byteText(int b)
{
    return lang::DCharacter::toString(static_cast<char>(b & 0xFF));
}

DStringPtr rangeText(int off, int len)
{
    return "(char[]," + lang::DInteger::toString(off) + "," + lang::DInteger::toString(len) + ")";
}

} // namespace

DFileOutputStream::DFileOutputStream(const DStringPtr& fileName)
    : handle(INVALID_HANDLE)
    , standardHandle(false)
{
    open(fileName, false);
}

DFileOutputStream::DFileOutputStream(const DStringPtr& fileName, bool append)
    : handle(INVALID_HANDLE)
    , standardHandle(false)
{
    open(fileName, append);
}

DFileOutputStream::DFileOutputStream(const DFilePtr& file)
    : handle(INVALID_HANDLE)
    , standardHandle(false)
{
    open(file->fullPath, false);
}

DFileOutputStream::DFileOutputStream(const DFilePtr& file, bool append)
    : handle(INVALID_HANDLE)
    , standardHandle(false)
{
    open(file->fullPath, append);
}

// Relies on handle being declared before standardHandle, as isStandardHandle reads the member just
// set.
DFileOutputStream::DFileOutputStream(const DFileDescriptorPtr& descriptor)
    : handle(descriptor->handle)
    , standardHandle(isStandardHandle(handle, DFileDescriptor::out))
{
}

DFileOutputStream::~DFileOutputStream() = default;

void DFileOutputStream::open(const DStringPtr& fileName, bool append)
{
    int code = 0;
    // Without append, O_TRUNC empties an existing file at the moment of opening, even if nothing
    // is ever written.
    handle = openFile(systemPath(fileName), O_WRONLY | O_CREAT | (append ? 0 : O_TRUNC), &code);
    if (handle == INVALID_HANDLE)
        throwIOException("Can't open file: " + fileName + ". " + openErrorText(code));
    // Done once, at opening: with 100 bytes in the file, the first write lands at offset 100.
    if (append)
        lseek(handle, 0, SEEK_END);
    name = fileName;
}

void DFileOutputStream::write(int b)
{
    if (handle == INVALID_HANDLE)
        throwIOException("Invalid file handle in write(" + byteText(b) + ")");
    // Only the low eight bits are written: 321 (0x141) goes out as 65 (0x41).
    const unsigned char byte = static_cast<unsigned char>(b);
    const ssize_t count = systemWrite(handle, &byte, 1);
    if (count < 0)
        throwIOException("System operation faild in write(" + byteText(b) + ")");
    if (count != 1)
        throwIOException("Disc full in write(" + byteText(b) + ")");
}

void DFileOutputStream::write(const DbyteArrayPtr& b, int off, int len)
{
    checkArrayRange(b, off, len);
    if (handle == INVALID_HANDLE)
        throwIOException("Invalid file handle in write" + rangeText(off, len));
    // Stands after both checks, so a write of no bytes still fails on a closed stream.
    if (len < 1)
        return;
    const ssize_t count = systemWrite(handle, b.get()->data + off, static_cast<std::size_t>(len));
    if (count < 0) {
        // Read before the message is built, since that may change errno.
        const int code = errno;
        // The code stands twice: once here, once at the head of the system error text.
        throwIOException("IOError " + lang::DInteger::toString(code) + " " + systemErrorText(code));
    }
    // If the system takes 300 of 512 bytes, those 300 are already written when this is thrown; the
    // rest is not tried again.
    if (count != len)
        throwIOException("Disc full in write" + rangeText(off, len));
}

void DFileOutputStream::close()
{
    if (handle == INVALID_HANDLE)
        return;
    // The stream is marked closed before the system call. If that call fails and throws, a later
    // close or finalize then cannot release the number again, which the system may have given to
    // another file by that time.
    const int closing = handle;
    handle = INVALID_HANDLE;
    if (standardHandle)
        return;
    if (::close(closing) != 0)
        throwIOException("Can't close the file " + systemErrorText(errno));
}

void DFileOutputStream::finalize()
{
    try {
        close();
    } catch (const lang::DExceptionPtr&) {
        // Nobody is left to tell.
    }
}

DClass* DFileOutputStream::getClass()
{
    return classRecord.get();
}

void DFileOutputStream::initStatics(int init, int)
{
    if (init == lang::STATICS_BUILD) {
        classRecord = new DClass("qcl.io.DFileOutputStream", "qcl.io.DOutputStream", nullptr, true);
        // A reader that goes away must surface as a write error, not end the process.
        std::signal(SIGPIPE, SIG_IGN);
    } else {
        // SIGPIPE stays ignored for the process after this.
        classRecord = nullptr;
    }
}

} // namespace io
} // namespace qcl
