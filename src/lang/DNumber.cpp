#include "lang/DNumber.h"

#include <cmath>
#include <limits>

namespace qcl {
namespace lang {

DClassPtr DNumber::classRecord;

namespace {

// 2^63 and 2^31 are exact doubles; the largest values of the types are not, so the upper bound
// is exclusive.
constexpr double TWO_TO_63 = 9223372036854775808.0;
constexpr double TWO_TO_31 = 2147483648.0;
constexpr double TWO_TO_15 = 32768.0;

// True when the truncation of value lies in [-limit, limit).
bool truncationFits(double value, double limit)
{
    if (std::isnan(value))
        return false;
    const double whole = std::trunc(value);
    return whole >= -limit && whole < limit;
}

// Halfway between the largest float and 2^128: from here on rounding to nearest gives infinity.
constexpr double FLOAT_OVERFLOW = 340282356779733661637539395458142568448.0;

} // namespace

std::int64_t truncateToLong(double value)
{
    if (!truncationFits(value, TWO_TO_63))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int32_t truncateToInt(double value)
{
    if (!truncationFits(value, TWO_TO_31))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int16_t truncateToShort(double value)
{
    if (!truncationFits(value, TWO_TO_15))
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(value);
}

float narrowToFloat(double value)
{
    if (value >= FLOAT_OVERFLOW)
        return std::numeric_limits<float>::infinity();
    if (value <= -FLOAT_OVERFLOW)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

DClass* DNumber::getClass()
{
    return classRecord.get();
}

void DNumber::initStatics(int init, int)
{
    buildClassRecord(classRecord, init, "qcl.lang.DNumber", "qcl.lang.DObject", nullptr, true);
}

} // namespace lang
} // namespace qcl
