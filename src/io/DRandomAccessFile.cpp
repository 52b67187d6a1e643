/*
 * Reads and writes a file through one system handle, whose file pointer is shared by reads, writes
 * and seeks. Both constructors go through open(), which settles the mode and either stores a
 * handle or throws. Reads, writes, seeks and length calls first test for INVALID_HANDLE, then make
 * the system call and turn its failure into a DIOException. close() puts INVALID_HANDLE back, so
 * later calls fail here and never reach a handle number the system has reused.
 */
#include "io/DRandomAccessFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/DIOException.h"
#include "io/FileSystem.h"
#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "nio/DFileChannel.h"
#include "nio/RegionLocks.h"

namespace qcl {
namespace io {

using lang::DbyteArrayPtr;
using lang::DClass;
using lang::DClassPtr;
using lang::DStringPtr;

DClassPtr DRandomAccessFile::classRecord;

namespace {

void requireRange(const DbyteArrayPtr& b, int off, int len)
{
    if (outsideArray(b->length, off, len))
        throw lang::DIndexOutOfBoundsExceptionPtr(new lang::DIndexOutOfBoundsException());
}

} // namespace

DRandomAccessFile::DRandomAccessFile(const DFilePtr& file, const DStringPtr& mode)
    : readWrite(false)
    , handle(INVALID_HANDLE)
{
    open(file->fullPath, mode);
}

DRandomAccessFile::DRandomAccessFile(const DStringPtr& fileName, const DStringPtr& mode)
    : readWrite(false)
    , handle(INVALID_HANDLE)
{
    open(fileName, mode);
}

// Does not close the handle; that is the work of close(), which finalize() calls.
DRandomAccessFile::~DRandomAccessFile() = default;

void DRandomAccessFile::open(const DStringPtr& fileName, const DStringPtr& mode)
{
    // Only "r" must match exactly. Whatever follows "rw" is ignored, so "rws" opens just as "rw"
    // does.
    if (mode->equals("r"))
        readWrite = false;
    else if (mode->startsWith(DStringPtr("rw")))
        readWrite = true;
    else
        throw lang::DIllegalArgumentExceptionPtr(
            new lang::DIllegalArgumentException("Illegal mode \"" + mode + "\""));
    int code = 0;
    handle = openFile(systemPath(fileName), readWrite ? (O_RDWR | O_CREAT) : O_RDONLY, &code);
    if (handle != INVALID_HANDLE)
        return;
    // In read-write mode O_CREAT makes a missing file, so ENOENT there has another cause, such as
    // a missing folder, and gets the general message.
    if (code == ENOENT && !readWrite)
        throw DFileNotFoundExceptionPtr(new DFileNotFoundException("File: " + fileName + " not found."));
    throwIOException("Can't open file: " + fileName + ". " + openErrorText(code));
}

void DRandomAccessFile::requireOpen() const
{
    if (handle == INVALID_HANDLE)
        throw DIOExceptionPtr(new DIOException());
}

// Also passed to readByte and readSome as their failure callback, which relies on it never
// returning.
void DRandomAccessFile::throwSystemError(int code)
{
    throwIOException(systemErrorText(code));
}

int DRandomAccessFile::read()
{
    requireOpen();
    return readByte(handle, throwSystemError);
}

int DRandomAccessFile::read(const DbyteArrayPtr& b, int off, int len)
{
    requireOpen();
    requireRange(b, off, len);
    // May store fewer than len bytes even before the end of the file, so a caller that needs them
    // all must loop.
    return readSome(handle, b->data + off, len, throwSystemError);
}

int DRandomAccessFile::read(const DbyteArrayPtr& b)
{
    return read(b, 0, b->length);
}

void DRandomAccessFile::write(int v)
{
    if (handle == INVALID_HANDLE)
        throwIOException("Invalid file handle");
    const unsigned char byte = static_cast<unsigned char>(v);
    const ssize_t count = systemWrite(handle, &byte, 1);
    if (count < 0)
        throwSystemError(errno);
    if (count < 1)
        throwIOException("Disc full");
}

void DRandomAccessFile::write(const DbyteArrayPtr& b, int off, int len)
{
    if (handle == INVALID_HANDLE)
        throwIOException("Invalid file handle");
    requireRange(b, off, len);
    if (len == 0)
        return;
    const ssize_t count = systemWrite(handle, b->data + off, static_cast<std::size_t>(len));
    if (count < 0)
        throwSystemError(errno);
    // systemWrite has already continued after partial writes, so a short count means that the
    // system took no more. The bytes before that point stay in the file.
    if (count < len)
        throwIOException("Disc full");
}

void DRandomAccessFile::write(const DbyteArrayPtr& b)
{
    write(b, 0, b->length);
}

// A position beyond the end is accepted and does not lengthen the file by itself; a later write
// there does. A negative position is refused by the system and throws.
void DRandomAccessFile::seek(std::int64_t position)
{
    requireOpen();
    if (lseek(handle, static_cast<off_t>(position), SEEK_SET) < 0)
        throwSystemError(errno);
}

std::int64_t DRandomAccessFile::length()
{
    requireOpen();
    struct stat info;
    if (fstat(handle, &info) != 0)
        throwSystemError(errno);
    return static_cast<std::int64_t>(info.st_size);
}

void DRandomAccessFile::setLength(std::int64_t n)
{
    requireOpen();
    if (ftruncate(handle, static_cast<off_t>(n)) != 0)
        throwSystemError(errno);
    // ftruncate leaves the file pointer where it was. With n = 10 a pointer at 25 moves back to 10
    // and one at 4 stays; without the move, the next write would leave a gap of zero bytes from 10
    // to 25.
    const off_t position = lseek(handle, 0, SEEK_CUR);
    if (position > n)
        lseek(handle, static_cast<off_t>(n), SEEK_SET);
}

void DRandomAccessFile::close()
{
    if (handle == INVALID_HANDLE)
        return;
    // The handle is gone whatever close answers: trying again could close a handle that
    // another file has been given meanwhile.
    const int closing = handle;
    handle = INVALID_HANDLE;
    // Done before the system close, so it happens even when that close fails and throws.
    nio::channels::forgetRegions(this);
    if (::close(closing) != 0)
        throwIOException("Can't close a file " + systemErrorText(errno));
}

nio::channels::DFileChannelPtr DRandomAccessFile::getChannel()
{
    return nio::channels::DFileChannelPtr(new nio::channels::DFileChannel(DRandomAccessFilePtr(this)));
}

bool DRandomAccessFile::lockRegion(std::int64_t position, std::int64_t size, bool)
{
    if (handle == INVALID_HANDLE)
        return false;
    return nio::channels::lockRegion(this, handle, readWrite, position, size);
}

void DRandomAccessFile::unlockRegion(std::int64_t position, std::int64_t size)
{
    if (handle != INVALID_HANDLE)
        nio::channels::unlockRegion(this, handle, position, size);
}

void DRandomAccessFile::finalize()
{
    // close() has already given up the handle when it throws, so dropping the exception leaves
    // nothing to retry.
    try {
        close();
    } catch (const lang::DExceptionPtr&) {
        // Nobody is left to tell.
    }
}

DClass* DRandomAccessFile::getClass()
{
    return classRecord.get();
}

void DRandomAccessFile::initStatics(int init, int)
{
    lang::buildClassRecord(classRecord, init, "qcl.io.DRandomAccessFile", "qcl.lang.DObject", nullptr, true);
}

} // namespace io
} // namespace qcl
