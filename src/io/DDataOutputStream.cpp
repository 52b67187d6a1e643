/*
 * Breaks typed values into bytes for the wrapped stream. writeLong is built on writeInt and
 * writeInt on writeShort, so the byte order within 16 bits is set in writeShort alone; a change
 * there alters the numbers and the text counts together.
 */
#include "io/DDataOutputStream.h"

#include <cstring>

#include "io/DIOException.h"

namespace qcl {
namespace io {

using lang::DbyteArray;
using lang::DbyteArrayPtr;
using lang::DClass;
using lang::DClassPtr;
using lang::DStringPtr;

DClassPtr DDataOutputStream::classRecord;

DClass* DDataOutputStream::getClass()
{
    return classRecord.get();
}

void DDataOutputStream::writeShort(int v)
{
    const std::uint32_t bits = static_cast<std::uint32_t>(v);
    out->write(static_cast<int>((bits >> 8) & 0xFF));
    out->write(static_cast<int>(bits & 0xFF));
}

void DDataOutputStream::writeInt(std::int32_t v)
{
    const std::uint32_t bits = static_cast<std::uint32_t>(v);
    // The order of these two calls is part of the stored format, and DDataInputStream::readInt
    // expects the low half first.
    writeShort(static_cast<int>(bits & 0xFFFF));
    writeShort(static_cast<int>(bits >> 16));
}

void DDataOutputStream::writeLong(std::int64_t v)
{
    // For -2 the low word is 0xFFFFFFFE, so the bytes FF FE FF FF are written twice.
    const std::int32_t low = static_cast<std::int32_t>(static_cast<std::uint64_t>(v) & 0xFFFFFFFFu);
    writeInt(low);
    writeInt(low);
}

void DDataOutputStream::writeBoolean(bool flag)
{
    out->write(flag ? 1 : 0);
}

void DDataOutputStream::writeUTF(const DStringPtr& s)
{
    const char* text = s->toCString();
    const std::size_t count = text == nullptr ? 0 : std::strlen(text);
    // Checked before the count goes out, because writeShort keeps only 16 bits: 65536 would be
    // stored as 0.
    if (count > static_cast<std::size_t>(MAX_UTF_BYTES))
        throw DIOExceptionPtr(new DIOException(DStringPtr("encoded text longer than 65535 bytes")));
    const int n = static_cast<int>(count);
    DbyteArrayPtr bytes(new DbyteArray(n));
    if (n > 0)
        std::memcpy(bytes->data, text, count);
    writeShort(n);
    out->write(bytes);
}

void DDataOutputStream::writeChars(const DStringPtr& s)
{
    out->write(s->getBytes());
}

void DDataOutputStream::initStatics(int init, int)
{
    lang::buildClassRecord(
        classRecord, init, "qcl.io.DDataOutputStream", "qcl.io.DFilterOutputStream", nullptr, true);
}

} // namespace io
} // namespace qcl
