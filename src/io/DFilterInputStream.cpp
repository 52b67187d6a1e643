/*
 * Forwards each read, close and reset to the wrapped stream, so a subclass overrides only what it
 * wants to change.
 */
#include "io/DFilterInputStream.h"

namespace qcl {
namespace io {

using lang::DbyteArrayPtr;
using lang::DClass;
using lang::DClassPtr;

DClassPtr DFilterInputStream::classRecord;

DClass* DFilterInputStream::getClass()
{
    return classRecord.get();
}

int DFilterInputStream::read()
{
    return in->read();
}

int DFilterInputStream::read(const DbyteArrayPtr& b)
{
    // Goes past this object's own three-argument read: a subclass that overrides only that one
    // does not see these calls.
    return in->read(b);
}

int DFilterInputStream::read(const DbyteArrayPtr& b, int off, int len)
{
    return in->read(b, off, len);
}

void DFilterInputStream::close()
{
    in->close();
}

void DFilterInputStream::reset()
{
    in->reset();
}

void DFilterInputStream::initStatics(int init, int)
{
    lang::buildClassRecord(
        classRecord, init, "qcl.io.DFilterInputStream", "qcl.io.DInputStream", nullptr, true);
}

} // namespace io
} // namespace qcl
