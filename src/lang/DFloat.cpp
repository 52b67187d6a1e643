/*
 * Boxes a float and converts it to and from other forms. Text goes through DDouble in both
 * directions, numeric conversions go through shared truncation and narrowing helpers, and the bit
 * conversions copy the raw bytes.
 */
#include "lang/DFloat.h"

#include <cmath>
#include <cstring>

#include "lang/DDouble.h"

namespace qcl {
namespace lang {

DClassPtr DFloat::classRecord;

std::int32_t DFloat::hashCode()
{
    return floatToIntBits(value);
}

bool DFloat::equals(const DObjectPtr& other)
{
    return boxedEquals(this, other, [](float a, float b) { return a == b; });
}

DStringPtr DFloat::toString()
{
    return toString(value);
}

DClass* DFloat::getClass()
{
    return classRecord.get();
}

std::int32_t DFloat::intValue()
{
    return truncateToInt(value);
}

std::int64_t DFloat::longValue()
{
    return truncateToLong(value);
}

float DFloat::floatValue()
{
    return value;
}

double DFloat::doubleValue()
{
    return value;
}

std::int8_t DFloat::byteValue()
{
    // Narrows in two steps: 300.7 truncates to 300, whose low 8 bits are 300 - 256 = 44.
    return lowByte(truncateToShort(value));
}

std::int16_t DFloat::shortValue()
{
    return truncateToShort(value);
}

bool DFloat::isNaN() const
{
    return isNaN(value);
}

bool DFloat::isInfinite() const
{
    return isInfinite(value);
}

DStringPtr DFloat::toString(float number)
{
    // Widening is exact but exposes the float's rounding error, about 0.100000001 for 0.1f; the
    // six significant digits of the double text round it away again.
    return DDouble::toString(static_cast<double>(number));
}

float DFloat::parseFloat(const DStringPtr& text)
{
    // Malformed or empty text leaves here as the DNumberFormatException of parseDouble, before any
    // narrowing.
    return narrowToFloat(DDouble::parseDouble(text));
}

DFloatPtr DFloat::valueOf(const DStringPtr& text)
{
    return DFloatPtr(new DFloat(parseFloat(text)));
}

bool DFloat::isNaN(float number)
{
    return std::isnan(number);
}

bool DFloat::isInfinite(float number)
{
    return std::isinf(number);
}

std::int32_t DFloat::floatToRawIntBits(float number)
{
    std::int32_t bits;
    // Copying the bytes avoids reading a float through an integer pointer, which the aliasing
    // rules leave undefined.
    std::memcpy(&bits, &number, sizeof bits);
    return bits;
}

std::int32_t DFloat::floatToIntBits(float number)
{
    // NaN has many bit patterns; folding them into one gives every NaN the same hash code.
    return isNaN(number) ? CANONICAL_NAN_BITS : floatToRawIntBits(number);
}

float DFloat::intBitsToFloat(std::int32_t bits)
{
    float number;
    std::memcpy(&number, &bits, sizeof number);
    return number;
}

int DFloat::compare(float first, float second)
{
    if (first > second)
        return 1;
    if (first == second)
        return 0;
    return -1;
}

void DFloat::initStatics(int init, int)
{
    // The record names DObject as base, so DNumber's record does not take DFloat instances.
    buildClassRecord(classRecord, init, "qcl.lang.DFloat", "qcl.lang.DObject", nullptr, true);
}

} // namespace lang
} // namespace qcl
