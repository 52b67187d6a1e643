/*
 * Builds the array reads of a byte source on the single-byte read() that a subclass supplies. The
 * one-argument form passes the whole array to the three-argument form, which checks the range and
 * then loops. That call is virtual, so overriding the three-argument form changes both.
 */
#include "io/DInputStream.h"

#include <cstdint>

#include "lang/DExceptions.h"

namespace qcl {
namespace io {

using lang::DbyteArrayPtr;
using lang::DClass;
using lang::DClassPtr;

void checkArrayRange(const DbyteArrayPtr& b, int off, int len)
{
    if (b == nullptr)
        throw lang::DNullPointerExceptionPtr(new lang::DNullPointerException());
    const std::int64_t end = static_cast<std::int64_t>(off) + len;
    if (off < 0 || len < 0 || end > b.get()->length)
        throw lang::DIndexOutOfBoundsExceptionPtr(new lang::DIndexOutOfBoundsException());
}

DClassPtr DInputStream::classRecord;

DClass* DInputStream::getClass()
{
    return classRecord.get();
}

int DInputStream::read(const DbyteArrayPtr& b)
{
    if (b == nullptr)
        checkArrayRange(b, 0, 0); // refuses the null array as the three-argument form does
    return read(b, 0, b.get()->length);
}

int DInputStream::read(const DbyteArrayPtr& b, int off, int len)
{
    checkArrayRange(b, off, len);
    for (int i = 0; i < len; ++i) {
        const int c = read();
        // With 3 bytes left and len 5, the fourth read() gives -1 at i = 3 and the result is 3.
        if (c == -1)
            return i > 0 ? i : -1;
        b.get()->data[off + i] = static_cast<std::int8_t>(c & 0xFF);
    }
    return len;
}

void DInputStream::close() { }

void DInputStream::reset() { }

void DInputStream::initStatics(int init, int)
{
    lang::buildClassRecord(classRecord, init, "qcl.io.DInputStream", "qcl.lang.DObject", nullptr, true);
}

} // namespace io
} // namespace qcl
