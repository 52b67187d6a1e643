#include "lang/DDouble.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lang/DExceptions.h"

namespace qcl {
namespace lang {

DClassPtr DDouble::classRecord;

namespace {

bool isAsciiDigit(wchar c)
{
    return c >= u'0' && c <= u'9';
}

// The length of the decimal number at the start of chars: sign, digits with an optional point
// (at least one digit), then an exponent only when it has a digit. 0 when there is no number.
int decimalNumberLength(const wchar* chars, int count)
{
    int i = 0;
    if (i < count && (chars[i] == u'+' || chars[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < count && isAsciiDigit(chars[i])) {
        ++i;
        ++digits;
    }
    if (i < count && chars[i] == u'.') {
        ++i;
        while (i < count && isAsciiDigit(chars[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    int end = i;
    if (i < count && (chars[i] == u'e' || chars[i] == u'E')) {
        ++i;
        if (i < count && (chars[i] == u'+' || chars[i] == u'-'))
            ++i;
        if (i < count && isAsciiDigit(chars[i])) {
            while (i < count && isAsciiDigit(chars[i]))
                ++i;
            end = i;
        }
    }
    return end;
}

// Drops up to two leading zeros of the exponent digits, keeping at least one digit.
void trimExponent(std::string& text)
{
    const std::size_t e = text.find('E');
    if (e == std::string::npos)
        return;
    const std::size_t digits = e + 2; // after the sign
    if (text.size() >= digits + 2 && text[digits] == '0' && text[digits + 1] != '0')
        text.erase(digits, 1);
    else if (text.size() >= digits + 3 && text[digits] == '0' && text[digits + 1] == '0'
        && text[digits + 2] != '0')
        text.erase(digits, 2);
}

} // namespace

std::int32_t DDouble::hashCode()
{
    const auto bits = static_cast<std::uint64_t>(doubleToLongBits(value));
    return lowInt(static_cast<std::int64_t>(bits ^ (bits >> 32)));
}

bool DDouble::equals(const DObjectPtr& other)
{
    return boxedEquals(this, other, [](double a, double b) { return a == b; });
}

DStringPtr DDouble::toString()
{
    return toString(value);
}

DClass* DDouble::getClass()
{
    return classRecord.get();
}

std::int32_t DDouble::intValue()
{
    return truncateToInt(value);
}

std::int64_t DDouble::longValue()
{
    return truncateToLong(value);
}

float DDouble::floatValue()
{
    return narrowToFloat(value);
}

double DDouble::doubleValue()
{
    return value;
}

std::int8_t DDouble::byteValue()
{
    return lowByte(truncateToShort(value));
}

std::int16_t DDouble::shortValue()
{
    return truncateToShort(value);
}

bool DDouble::isNaN() const
{
    return isNaN(value);
}

bool DDouble::isInfinite() const
{
    return isInfinite(value);
}

DStringPtr DDouble::toString(double number)
{
    if (isNaN(number))
        return DStringPtr("NaN");
    if (isInfinite(number))
        return DStringPtr(number <= 0 ? "-Infinity" : "Infinity");
    char formatted[32];
    std::snprintf(formatted, sizeof formatted, "%G", number);
    std::string text(formatted);
    if (text.find('.') == std::string::npos) {
        const std::size_t e = text.find('E');
        text.insert(e == std::string::npos ? text.size() : e, ".0");
    }
    trimExponent(text);
    return DStringPtr(text.c_str());
}

double DDouble::parseDouble(const DStringPtr& text)
{
    const DStringPtr trimmed = text->trim();
    const int count = trimmed->length();
    if (count == 0)
        throw DNumberFormatExceptionPtr(new DNumberFormatException("empty String"));
    const wchar* chars = trimmed->getChars();
    const int length = decimalNumberLength(chars, count);
    if (length != count)
        throw DNumberFormatExceptionPtr(new DNumberFormatException(trimmed));
    // The number is ASCII; strtod does the correctly rounded conversion, infinities and 0 for
    // values beyond the range included.
    const std::string ascii(chars, chars + length);
    return std::strtod(ascii.c_str(), nullptr);
}

DDoublePtr DDouble::valueOf(const DStringPtr& text)
{
    return DDoublePtr(new DDouble(parseDouble(text)));
}

bool DDouble::isNaN(double number)
{
    return std::isnan(number);
}

bool DDouble::isInfinite(double number)
{
    return std::isinf(number);
}

std::int64_t DDouble::doubleToRawLongBits(double number)
{
    std::int64_t bits;
    std::memcpy(&bits, &number, sizeof bits);
    return bits;
}

std::int64_t DDouble::doubleToLongBits(double number)
{
    return isNaN(number) ? CANONICAL_NAN_BITS : doubleToRawLongBits(number);
}

double DDouble::longBitsToDouble(std::int64_t bits)
{
    double number;
    std::memcpy(&number, &bits, sizeof number);
    return number;
}

void DDouble::initStatics(int init, int)
{
    // The record names DObject as base, so DNumber's record does not take DDouble instances.
    buildClassRecord(classRecord, init, "qcl.lang.DDouble", "qcl.lang.DObject", nullptr, true);
}

} // namespace lang
} // namespace qcl
