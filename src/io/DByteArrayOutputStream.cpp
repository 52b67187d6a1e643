/*
 * Gathers written bytes in a string buffer, one character per byte, and hands them out as a string
 * or as a byte array. The array form of write passes each byte to the single-byte form, so the
 * sign extension happens in one place, and toByteArray undoes it by keeping the low 8 bits.
 */
#include "io/DByteArrayOutputStream.h"

namespace qcl {
namespace io {

using lang::DbyteArray;
using lang::DbyteArrayPtr;
using lang::DClass;
using lang::DClassPtr;
using lang::DStringPtr;

DClassPtr DByteArrayOutputStream::classRecord;

DByteArrayOutputStream::DByteArrayOutputStream()
    : DByteArrayOutputStream(DEFAULT_SIZE)
{
}

DByteArrayOutputStream::DByteArrayOutputStream(int size)
    : buffer(new lang::DStringBuffer(size))
{
}

DStringPtr DByteArrayOutputStream::toString()
{
    return buffer->toString();
}

DClass* DByteArrayOutputStream::getClass()
{
    return classRecord.get();
}

void DByteArrayOutputStream::write(int b)
{
    buffer->append(static_cast<int>(static_cast<std::int8_t>(b & 0xFF)));
}

void DByteArrayOutputStream::write(const DbyteArrayPtr& b, int off, int len)
{
    // The range is checked before the loop, so a refused call adds no bytes.
    checkArrayRange(b, off, len);
    for (int i = 0; i < len; ++i)
        write(static_cast<int>(b->data[off + i]));
}

void DByteArrayOutputStream::close() { }

DbyteArrayPtr DByteArrayOutputStream::toByteArray() const
{
    const int n = buffer->length();
    DbyteArrayPtr bytes(new DbyteArray(n));
    // A byte 0x80, kept as U+FF80, is masked back to 0x80 and stored as -128.
    for (int i = 0; i < n; ++i)
        bytes->data[i] = static_cast<std::int8_t>(buffer->chars[i] & 0xFF);
    return bytes;
}

lang::DObject* DByteArrayOutputStream::newInstance()
{
    return new DByteArrayOutputStream();
}

void DByteArrayOutputStream::initStatics(int init, int)
{
    lang::buildClassRecord(
        classRecord, init, "qcl.io.DByteArrayOutputStream", "qcl.io.DOutputStream", newInstance, true);
}

} // namespace io
} // namespace qcl
