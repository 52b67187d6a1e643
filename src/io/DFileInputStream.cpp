#include "io/DFileInputStream.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "io/DFileSystem.h"
#include "io/DIOException.h"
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
{
    open(fileName);
}

DFileInputStream::DFileInputStream(const DFilePtr& file)
    : handle(INVALID_HANDLE)
{
    open(file->fullPath);
}

DFileInputStream::DFileInputStream(const DFileDescriptorPtr& descriptor)
    : handle(descriptor->handle)
{
}

void DFileInputStream::open(const DStringPtr& fileName)
{
    int code = 0;
    handle = openFile(systemPath(fileName), O_RDONLY, &code);
    if (handle != INVALID_HANDLE)
        return;
    // Whatever the reason, the file counts as not found.
    throw DFileNotFoundExceptionPtr(new DFileNotFoundException("File: " + fileName + " not found."));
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
    unsigned char byte = 0;
    const ssize_t count = systemRead(handle, &byte, 1);
    if (count < 0)
        throwReadError(errno);
    return count == 0 ? -1 : byte;
}

int DFileInputStream::read(const DbyteArrayPtr& b, int off, int len)
{
    checkArrayRange(b, off, len);
    requireOpen();
    const ssize_t count = systemRead(handle, b.get()->data + off, static_cast<std::size_t>(len));
    if (count < 0)
        throwReadError(errno);
    return count == 0 ? -1 : static_cast<int>(count);
}

void DFileInputStream::close()
{
    const DFileDescriptorPtr& standardInput = DFileDescriptor::in;
    if (handle != INVALID_HANDLE && (standardInput == nullptr || handle != standardInput.get()->handle))
        ::close(handle);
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
    if (init == lang::STATICS_BUILD)
        classRecord = new DClass("qcl.io.DFileInputStream", "qcl.io.DInputStream", nullptr, true);
    else
        classRecord = nullptr;
}

} // namespace io
} // namespace qcl
