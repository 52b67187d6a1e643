/*
 * Reads bytes straight from a system handle, either opened here by name or borrowed from a
 * descriptor. Both read methods refuse a closed stream before they touch the system, and
 * INVALID_HANDLE is the one mark of that state. System failures come back through throwReadError,
 * which the read methods hand to the shared read helpers as their way to report an error.
 */
#include "io/DFileInputStream.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "io/DIOException.h"
#include "io/FileSystem.h"
#include "lang/DInteger.h"

namespace qcl {
namespace io {

using lang::DbyteArrayPtr;
using lang::DClass;
using lang::DClassPtr;
using lang::DStringPtr;

DClassPtr DFileInputStream::classRecord;

DFileInputStream::DFileInputStream(const DStringPtr& fileName)
    : handle(INVALID_HANDLE)
    , standardHandle(false)
{
    open(fileName);
}

DFileInputStream::DFileInputStream(const DFilePtr& file)
    : handle(INVALID_HANDLE)
    , standardHandle(false)
{
    open(file->fullPath);
}

// The handle member is declared before standardHandle and so is already set when isStandardHandle
// looks at it; swapping the two declarations would break this.
DFileInputStream::DFileInputStream(const DFileDescriptorPtr& descriptor)
    : handle(descriptor->handle)
    , standardHandle(isStandardHandle(handle, DFileDescriptor::in))
{
}

void DFileInputStream::open(const DStringPtr& fileName)
{
    int code = 0;
    handle = openFile(systemPath(fileName), O_RDONLY, &code);
    if (handle != INVALID_HANDLE)
        return;
    // Only a file that is not there is "not found": a file that is there but cannot be read
    // must not be taken for a missing one.
    if (code == ENOENT)
        throw DFileNotFoundExceptionPtr(new DFileNotFoundException("File: " + fileName + " not found."));
    throwIOException("Can't open file: " + fileName + ". " + openErrorText(code));
}

void DFileInputStream::requireOpen() const
{
    if (handle == INVALID_HANDLE)
        throw DIOExceptionPtr(new DIOException());
}

void DFileInputStream::throwReadError(int code)
{
    throw DIOExceptionPtr(
        new DIOException("IOError " + lang::DInteger::toString(code) + " " + systemMessage(code)));
}

int DFileInputStream::read()
{
    requireOpen();
    return readByte(handle, throwReadError);
}

int DFileInputStream::read(const DbyteArrayPtr& b, int off, int len)
{
    // The range is tested first, so a bad range is reported as such even on a closed stream.
    checkArrayRange(b, off, len);
    requireOpen();
    return readSome(handle, b.get()->data + off, len, throwReadError);
}

void DFileInputStream::close()
{
    if (handle != INVALID_HANDLE && !standardHandle)
        ::close(handle);
    // Set for the standard input too: its handle stays open, but this stream can no longer read
    // from it. A second close finds the mark and releases nothing.
    handle = INVALID_HANDLE;
}

void DFileInputStream::reset()
{
    requireOpen();
    lseek(handle, 0, SEEK_SET);
}

void DFileInputStream::finalize()
{
    close();
}

DClass* DFileInputStream::getClass()
{
    return classRecord.get();
}

void DFileInputStream::initStatics(int init, int)
{
    lang::buildClassRecord(
        classRecord, init, "qcl.io.DFileInputStream", "qcl.io.DInputStream", nullptr, true);
}

} // namespace io
} // namespace qcl
