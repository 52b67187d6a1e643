/*
 * Forwards each write, flush and close to the wrapped stream, so a subclass overrides only what it
 * wants to change.
 */
#include "io/DFilterOutputStream.h"

namespace qcl {
namespace io {

using lang::DbyteArrayPtr;
using lang::DClass;
using lang::DClassPtr;

DClassPtr DFilterOutputStream::classRecord;

DClass* DFilterOutputStream::getClass()
{
    return classRecord.get();
}

void DFilterOutputStream::write(int b)
{
    out->write(b);
}

void DFilterOutputStream::write(const DbyteArrayPtr& b)
{
    // Does not pass through this object's three-argument write.
    out->write(b);
}

void DFilterOutputStream::write(const DbyteArrayPtr& b, int off, int len)
{
    out->write(b, off, len);
}

void DFilterOutputStream::flush()
{
    out->flush();
}

void DFilterOutputStream::close()
{
    // No flush is called first, so a subclass that holds bytes back must write them out before it
    // comes here.
    out->close();
}

void DFilterOutputStream::initStatics(int init, int)
{
    lang::buildClassRecord(
        classRecord, init, "qcl.io.DFilterOutputStream", "qcl.io.DOutputStream", nullptr, true);
}

} // namespace io
} // namespace qcl
