/*
 * Boxes a 64-bit integer and converts between such integers and text in radix 2 to 36. Formatting
 * fills a local buffer from its end; the hexadecimal, octal and binary forms and DInteger's use
 * the same routine. Parsing is strict: it takes the whole text or throws, and it checks the range
 * before each step that could overflow.
 */
#include "lang/DLong.h"

#include "lang/DCharacter.h"
#include "lang/DExceptions.h"

namespace qcl {
namespace lang {

DClassPtr DLong::classRecord;

namespace {

const char DIGITS[] = "0123456789abcdefghijklmnopqrstuvwxyz";

[[noreturn]] void throwFormat(const DStringPtr& message)
{
    throw DNumberFormatExceptionPtr(new DNumberFormatException(message));
}

[[noreturn]] void throwForInput(const DStringPtr& text)
{
    throw DNumberFormatException::forInputString(text);
}

} // namespace

std::int32_t DLong::hashCode()
{
    // Unsigned, so that the shift brings in zeros: -1 hashes to 0, and 2^32 to 1.
    const auto bits = static_cast<std::uint64_t>(value);
    return lowInt(static_cast<std::int64_t>(bits ^ (bits >> 32)));
}

bool DLong::equals(const DObjectPtr& other)
{
    return boxedEquals(this, other, [](std::int64_t a, std::int64_t b) { return a == b; });
}

DStringPtr DLong::toString()
{
    return toString(value);
}

DClass* DLong::getClass()
{
    return classRecord.get();
}

std::int32_t DLong::intValue()
{
    // Keeps the low 32 bits without clamping: 4294967297 gives 1.
    return lowInt(value);
}

std::int64_t DLong::longValue()
{
    return value;
}

float DLong::floatValue()
{
    return static_cast<float>(value);
}

double DLong::doubleValue()
{
    return static_cast<double>(value);
}

std::int8_t DLong::byteValue()
{
    return lowByte(value);
}

std::int16_t DLong::shortValue()
{
    return lowShort(value);
}

DStringPtr DLong::toString(std::int64_t number, int radix)
{
    if (radix < DCharacter::MIN_RADIX || radix > DCharacter::MAX_RADIX)
        radix = 10;
    // The magnitude in unsigned arithmetic, so that the smallest value has one too.
    const bool negative = number < 0;
    std::uint64_t magnitude = static_cast<std::uint64_t>(number);
    if (negative)
        magnitude = 0 - magnitude;
    // The longest text is MIN_VALUE in radix 2: 64 digits, the sign and the terminator make 66.
    char text[66];
    char* end = text + sizeof text;
    char* start = end;
    *--start = 0;
    // Digits come out lowest first, hence the backward fill. The body runs once even for 0, which
    // gives "0".
    do {
        *--start = DIGITS[magnitude % static_cast<unsigned>(radix)];
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude > 0);
    if (negative)
        *--start = '-';
    return DStringPtr(start);
}

DStringPtr DLong::toString(std::int64_t number)
{
    return toString(number, 10);
}

DStringPtr DLong::toHexString(std::int64_t number)
{
    return toString(number, 16);
}

DStringPtr DLong::toOctalString(std::int64_t number)
{
    return toString(number, 8);
}

DStringPtr DLong::toBinaryString(std::int64_t number)
{
    return toString(number, 2);
}

std::int64_t DLong::parseLong(const DStringPtr& text, int radix)
{
    // A null text counts as a format error here and does not reach the null guard of the pointer.
    if (text == nullptr)
        throwFormat("null");
    // The radix must be checked before the division by it below.
    if (radix < DCharacter::MIN_RADIX)
        throwFormat("radix " + DLong::toString(radix) + " less than DCharacter::MIN_RADIX");
    if (radix > DCharacter::MAX_RADIX)
        throwFormat("radix " + DLong::toString(radix) + " greater than DCharacter::MAX_RADIX");
    const int count = text->length();
    if (count == 0)
        throwForInput(text);
    const wchar* chars = text->getChars();
    // The result accumulates negatively, where the smallest value has room.
    const bool negative = chars[0] == u'-';
    // In radix 10 without a sign, limit is -9223372036854775807 and bound is -922337203685477580.
    const std::int64_t limit = negative ? MIN_VALUE : -MAX_VALUE;
    const std::int64_t bound = limit / radix;
    int i = negative ? 1 : 0;
    // A lone "-" has no digits.
    if (i == count)
        throwForInput(text);
    std::int64_t result = 0;
    for (int first = i; i < count; ++i) {
        // Characters beyond 8 bits are no digits, whatever their low byte reads.
        const int digit = chars[i] > 0xFF ? -1 : DCharacter::digit(static_cast<char>(chars[i]), radix);
        if (digit < 0)
            throwForInput(text);
        // The first digit needs no range check, since 0 minus at most 35 always fits.
        if (i > first) {
            // This test keeps the multiplication in range, the next one the subtraction. For
            // "9223372036854775808" the first 18 digits equal bound and pass; times 10 gives
            // -9223372036854775800, which is below limit + 8, so it throws. With a leading "-"
            // limit is one lower and the same digits give MIN_VALUE.
            if (result < bound)
                throwForInput(text);
            result *= radix;
            if (result < limit + digit)
                throwForInput(text);
        }
        result -= digit;
    }
    // Without a sign the result is never below -MAX_VALUE, so negating it cannot overflow.
    return negative ? result : -result;
}

std::int64_t DLong::parseLong(const DStringPtr& text)
{
    return parseLong(text, 10);
}

DLongPtr DLong::valueOf(const DStringPtr& text, int radix)
{
    return DLongPtr(new DLong(parseLong(text, radix)));
}

DLongPtr DLong::valueOf(const DStringPtr& text)
{
    return valueOf(text, 10);
}

void DLong::initStatics(int init, int)
{
    buildClassRecord(classRecord, init, "qcl.lang.DLong", "qcl.lang.DNumber", nullptr, true);
}

} // namespace lang
} // namespace qcl
