/*
 * Boxes a 32-bit int and converts between ints and text. Formatting is handed to DLong::toString
 * with the number widened to 64 bits, while parsing runs here in one pass from left to right:
 * white space, sign, hexadecimal prefix, digits. Parsing is lenient: it ignores trailing text and
 * clamps large numbers, where DLong::parseLong throws.
 */
#include "lang/DInteger.h"

#include <limits>

#include "lang/DCharacter.h"
#include "lang/DExceptions.h"
#include "lang/DLong.h"

namespace qcl {
namespace lang {

DClassPtr DInteger::classRecord;

namespace {

bool isCSpace(wchar c)
{
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The digit of a character in the radix, or -1; characters beyond 8 bits are no digits.
int digitOf(wchar c, int radix)
{
    // The cast below keeps only the low byte, so without this test U+0131 would read as 0x31, the
    // digit 1.
    if (c > 0xFF)
        return -1;
    return DCharacter::digit(static_cast<char>(c), radix);
}

[[noreturn]] void throwNoNumber()
{
    throw DNumberFormatExceptionPtr(new DNumberFormatException());
}

} // namespace

std::int32_t DInteger::hashCode()
{
    return value;
}

bool DInteger::equals(const DObjectPtr& other)
{
    return boxedEquals(this, other, [](std::int32_t a, std::int32_t b) { return a == b; });
}

DStringPtr DInteger::toString()
{
    return toString(value);
}

DClass* DInteger::getClass()
{
    return classRecord.get();
}

std::int32_t DInteger::intValue()
{
    return value;
}

std::int64_t DInteger::longValue()
{
    return value;
}

float DInteger::floatValue()
{
    return static_cast<float>(value);
}

double DInteger::doubleValue()
{
    return value;
}

std::int8_t DInteger::byteValue()
{
    return lowByte(value);
}

std::int16_t DInteger::shortValue()
{
    return lowShort(value);
}

DStringPtr DInteger::toString(std::int32_t number, int radix)
{
    // The sign survives the widening, so -255 in radix 16 gives "-ff", not a two's complement
    // pattern.
    return DLong::toString(number, radix);
}

DStringPtr DInteger::toString(std::int32_t number)
{
    return toString(number, 10);
}

DStringPtr DInteger::toHexString(std::int32_t number)
{
    return toString(number, 16);
}

std::int32_t DInteger::parseInt(const DStringPtr& text, int radix)
{
    const int count = text->length();
    // A bad radix throws here, whereas toString falls back to 10.
    if (count == 0 || radix < DCharacter::MIN_RADIX || radix > DCharacter::MAX_RADIX)
        throwNoNumber();
    const wchar* chars = text->getChars();
    int i = 0;
    while (i < count && isCSpace(chars[i]))
        ++i;
    bool negative = false;
    if (i < count && (chars[i] == u'+' || chars[i] == u'-')) {
        negative = chars[i] == u'-';
        ++i;
    }
    // "0x" belongs to the number only when a hexadecimal digit follows; otherwise the "0" is
    // the whole number.
    if (radix == 16 && i + 2 < count && chars[i] == u'0' && (chars[i + 1] == u'x' || chars[i + 1] == u'X')
        && digitOf(chars[i + 2], 16) >= 0)
        i += 2;
    // The magnitude saturates just beyond the int range, which is all the result needs.
    constexpr std::int64_t SATURATED = std::int64_t(1) << 32;
    // A step starts from at most 2^32 and so yields at most 36 * 2^32 + 35, which fits 64 bits
    // however long the text is.
    std::int64_t magnitude = 0;
    bool anyDigit = false;
    for (; i < count; ++i) {
        const int digit = digitOf(chars[i], radix);
        if (digit < 0)
            break;
        anyDigit = true;
        magnitude = magnitude * radix + digit;
        if (magnitude > SATURATED)
            magnitude = SATURATED;
    }
    // The flag tells "-", which throws, from "0", which also leaves the magnitude at 0.
    if (!anyDigit)
        throwNoNumber();
    const std::int64_t result = negative ? -magnitude : magnitude;
    // "4294967297" was capped at 4294967296 and comes out as 2147483647; "-2147483648" passes both
    // tests unchanged.
    if (result > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (result < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(result);
}

std::int32_t DInteger::parseInt(const DStringPtr& text)
{
    return parseInt(text, 10);
}

void DInteger::initStatics(int init, int)
{
    buildClassRecord(classRecord, init, "qcl.lang.DInteger", "qcl.lang.DNumber", nullptr, true);
}

} // namespace lang
} // namespace qcl
