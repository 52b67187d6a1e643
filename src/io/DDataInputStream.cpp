/*
 * Rebuilds numbers, flags and text from the bytes of a wrapped stream. The data carries no type
 * marks, so values must be read in the order and with the types they were written. Bytes arrive by
 * two paths: the read forms, readBoolean and readLine look at pushBack first, while the other
 * readers go straight to the wrapped stream. Only readLine fills pushBack, when it has to look one
 * byte past a CR.
 */
#include "io/DDataInputStream.h"

#include <vector>

#include "io/DIOException.h"
#include "lang/DExceptions.h"

namespace qcl {
namespace io {

using lang::DbyteArray;
using lang::DbyteArrayPtr;
using lang::DClass;
using lang::DClassPtr;
using lang::DStringPtr;

namespace {

constexpr int NO_BYTE = -1;
constexpr int CARRIAGE_RETURN = 13;
constexpr int LINE_FEED = 10;

[[noreturn]] void throwEndOfData()
{
    throw DEOFExceptionPtr(new DEOFException());
}

} // namespace

DClassPtr DDataInputStream::classRecord;

DDataInputStream::DDataInputStream(const DInputStreamPtr& input)
    : DFilterInputStream(input)
    , pushBack(NO_BYTE)
    , lineBuffer(new lang::DStringBuffer(LINE_BUFFER_SIZE))
{
}

DClass* DDataInputStream::getClass()
{
    return classRecord.get();
}

int DDataInputStream::read()
{
    if (pushBack != NO_BYTE) {
        // The slot is emptied before the byte is returned, so a held byte is delivered once.
        const int held = pushBack;
        pushBack = NO_BYTE;
        return held;
    }
    return in->read();
}

int DDataInputStream::read(const DbyteArrayPtr& b)
{
    if (b == nullptr)
        checkArrayRange(b, 0, 0); // refuses the null array as the three-argument form does
    if (b->length == 0)
        return 0;
    if (pushBack == NO_BYTE)
        return in->read(b);
    return readAfterHeldByte(b, 0, b->length);
}

int DDataInputStream::read(const DbyteArrayPtr& b, int off, int len)
{
    checkArrayRange(b, off, len);
    if (len == 0)
        return 0;
    if (pushBack == NO_BYTE)
        return in->read(b, off, len);
    return readAfterHeldByte(b, off, len);
}

// Callers make sure that a byte is held and that len is at least 1, since b[off] is written
// without a test.
int DDataInputStream::readAfterHeldByte(const DbyteArrayPtr& b, int off, int len)
{
    b->data[off] = static_cast<std::int8_t>(pushBack);
    pushBack = NO_BYTE;
    if (len == 1)
        return 1;
    const int more = in->read(b, off + 1, len - 1);
    // An end met here is not reported yet: the held byte counts as 1, and the -1 comes with the
    // next call.
    return more > 0 ? 1 + more : 1;
}

int DDataInputStream::readUnsignedShort()
{
    const int high = in->read();
    const int low = in->read();
    if (high < 0 || low < 0)
        throwEndOfData();
    return (high << 8) | low;
}

int DDataInputStream::readShort()
{
    // At the end the -1 values take part: a missing second byte gives -1.
    const std::uint32_t high = static_cast<std::uint32_t>(in->read());
    const std::uint32_t low = static_cast<std::uint32_t>(in->read());
    // Cutting to 16 bits before the signed cast gives the sign: bytes FF FE become 0xFFFE, which
    // is -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((high << 8) | low));
}

std::int32_t DDataInputStream::readInt()
{
    // The low 16-bit half comes first, each half high byte first.
    const std::uint32_t bits8 = static_cast<std::uint32_t>(in->read()) & 0xFF;
    // Each byte has its own statement because the operands of | have no fixed order of evaluation.
    // Bytes 03 04 01 02 give 0x01020304.
    const std::uint32_t bits0 = static_cast<std::uint32_t>(in->read()) & 0xFF;
    const std::uint32_t bits24 = static_cast<std::uint32_t>(in->read()) & 0xFF;
    const std::uint32_t bits16 = static_cast<std::uint32_t>(in->read()) & 0xFF;
    return static_cast<std::int32_t>(bits24 << 24 | bits16 << 16 | bits8 << 8 | bits0);
}

std::int64_t DDataInputStream::readLong()
{
    // The writer stores the low 32 bits twice; the first copy becomes the high word, widened by
    // the sign of the second, so values from -2^31 to 0 come back unchanged.
    const std::int32_t high = readInt();
    const std::int32_t low = readInt();
    const std::uint32_t signBits = low < 0 ? 0xFFFFFFFFu : 0u;
    // For -2 both copies are 0xFFFFFFFE; the sign bits turn the high word into 0xFFFFFFFF, and the
    // joined value is -2 again.
    const std::uint64_t highWord = static_cast<std::uint32_t>(high) | signBits;
    return static_cast<std::int64_t>(highWord << 32 | static_cast<std::uint32_t>(low));
}

bool DDataInputStream::readBoolean()
{
    const int c = read();
    return c != NO_BYTE && c != 0;
}

int DDataInputStream::readByte()
{
    return static_cast<std::int8_t>(in->read() & 0xFF);
}

int DDataInputStream::readUnsignedByte()
{
    const int c = in->read();
    if (c < 0)
        throwEndOfData();
    return c;
}

void DDataInputStream::readFully(const DbyteArrayPtr& b)
{
    if (b == nullptr)
        throw lang::DNullPointerExceptionPtr(new lang::DNullPointerException());
    const int length = b->length;
    int n = 0;
    while (n < length) {
        // A stream may deliver less than was asked for, so each round requests only the rest,
        // placed after the n bytes already stored.
        const int r = in->read(b, n, length - n);
        if (r < 0)
            throwEndOfData();
        n += r;
    }
}

DStringPtr DDataInputStream::readUTF()
{
    const int count = readUnsignedShort();
    DbyteArrayPtr bytes(new DbyteArray(count));
    readFully(bytes);
    // The extra element stays 0 and ends the text for the DString constructor, even when count is
    // 0.
    std::vector<char> text(static_cast<std::size_t>(count) + 1, 0);
    for (int i = 0; i < count; ++i)
        text[i] = static_cast<char>(bytes->data[i]);
    return DStringPtr(new lang::DString(text.data()));
}

DStringPtr DDataInputStream::readLine()
{
    lineBuffer->setLength(0);
    int c = read();
    while (c != NO_BYTE && c != CARRIAGE_RETURN && c != LINE_FEED) {
        lineBuffer->append(c);
        c = read();
    }
    // Only an end with nothing collected gives null. An empty line gives an empty string, and a
    // last line without a line break is still returned.
    if (c == NO_BYTE && lineBuffer->length() == 0)
        return DStringPtr();
    if (c == CARRIAGE_RETURN) {
        // In "A", CR, LF, "B" the LF is dropped here; in "A", CR, "B" the 66 is held and starts
        // the next line. The slot is free at this point, since the read just made emptied it.
        const int next = read();
        if (next != LINE_FEED)
            pushBack = next; // NO_BYTE at the end: nothing held
    }
    return lineBuffer->toString();
}

void DDataInputStream::initStatics(int init, int)
{
    lang::buildClassRecord(
        classRecord, init, "qcl.io.DDataInputStream", "qcl.io.DFilterInputStream", nullptr, true);
}

} // namespace io
} // namespace qcl
