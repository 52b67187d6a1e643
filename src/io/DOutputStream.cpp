/*
 * Reduces array writes to the single-byte write(int) that a subclass supplies. The one-argument
 * form goes through the virtual three-argument form, so one override serves both.
 */
#include "io/DOutputStream.h"

namespace qcl {
namespace io {

using lang::DbyteArrayPtr;
using lang::DClass;
using lang::DClassPtr;

DClassPtr DOutputStream::classRecord;

DClass* DOutputStream::getClass()
{
    return classRecord.get();
}

void DOutputStream::write(const DbyteArrayPtr& b)
{
    if (b == nullptr)
        checkArrayRange(b, 0, 0); // refuses the null array as the three-argument form does
    write(b, 0, b.get()->length);
}

void DOutputStream::write(const DbyteArrayPtr& b, int off, int len)
{
    // Checked before the first byte goes out: a bad range writes nothing, while a throw from
    // write(int) leaves the earlier bytes written.
    checkArrayRange(b, off, len);
    for (int i = 0; i < len; ++i)
        write(static_cast<int>(b.get()->data[off + i]));
}

void DOutputStream::flush() { }

void DOutputStream::close() { }

void DOutputStream::initStatics(int init, int)
{
    lang::buildClassRecord(classRecord, init, "qcl.io.DOutputStream", "qcl.lang.DObject", nullptr, true);
}

} // namespace io
} // namespace qcl
