/*
 * Splits a local time into era, year, month, day, weekday and milliseconds after midnight, by
 * integer arithmetic alone. localFields adds the offset without overflow, floors the sum to a day
 * count and turns that count into a date under the Julian or the Gregorian rule. The month length
 * then follows from the leap rule that goes with the year. The functions share nothing but
 * constants.
 */
#include "time/ZoneFields.h"

#include <limits>

namespace qcl {
namespace util {

namespace {

constexpr std::int64_t MILLIS_PER_DAY = 86400000;
// 1582-10-15 00:00, the first Gregorian day, in milliseconds since 1970-01-01.
constexpr std::int64_t GREGORIAN_CUTOVER = -12219292800000;
// Julian day number of 1970-01-01.
constexpr std::int64_t EPOCH_JULIAN_DAY = 2440588;
// 1970-01-01 was a Thursday.
constexpr std::int64_t EPOCH_DAY_OF_WEEK_INDEX = 4;

const std::int32_t MONTH_LENGTH[2][12] = {
    { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 },
    { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 },
};

// The denominator must be positive. Plain division truncates toward zero, which would put a moment
// just before 1970 on the wrong day: -1 would give day 0, while this gives day -1, and floorModulo
// matches it with 86399999 milliseconds.
std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t quotient = numerator / denominator;
    return (numerator % denominator < 0) ? quotient - 1 : quotient;
}

std::int64_t floorModulo(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t remainder = numerator % denominator;
    return remainder < 0 ? remainder + denominator : remainder;
}

std::int64_t pinnedSum(std::int64_t moment, std::int32_t offset)
{
    // The limit is tested by subtraction before adding, since overflow of a signed sum is
    // undefined.
    if (offset > 0 && moment > std::numeric_limits<std::int64_t>::max() - offset)
        return std::numeric_limits<std::int64_t>::max();
    if (offset < 0 && moment < std::numeric_limits<std::int64_t>::min() - offset)
        return std::numeric_limits<std::int64_t>::min();
    return moment + offset;
}

struct CivilDate {
    std::int64_t year; // astronomical: 0 is 1 BC
    std::int32_t month; // 0 to 11
    std::int32_t day;
};

// Converts a Julian day number by the Gregorian or the Julian rule.
CivilDate civilDate(std::int64_t julianDay, bool gregorian)
{
    std::int64_t centuries = 0;
    std::int64_t c = julianDay + 32082;
    if (gregorian) {
        const std::int64_t a = julianDay + 32044;
        centuries = floorDivide(4 * a + 3, 146097);
        c = a - floorDivide(146097 * centuries, 4);
    }
    const std::int64_t d = floorDivide(4 * c + 3, 1461);
    const std::int64_t e = c - floorDivide(1461 * d, 4);
    // Months count from March here, so a leap day comes last in the counted year. An m of 10 or 11
    // is January or February, which the lines below move into the next year: Julian day 2440588
    // gives e = 306 and m = 10, hence 1 January 1970.
    const std::int64_t m = floorDivide(5 * e + 2, 153);
    CivilDate date;
    date.day = static_cast<std::int32_t>(e - floorDivide(153 * m + 2, 5) + 1);
    date.month = static_cast<std::int32_t>(m + 2 - 12 * floorDivide(m, 10));
    date.year = 100 * centuries + d - 4800 + floorDivide(m, 10);
    return date;
}

bool isLeapYear(std::int64_t year)
{
    const bool divisibleBy4 = (year & 3) == 0;
    if (year < GREGORIAN_CUTOVER_YEAR)
        return divisibleBy4;
    return divisibleBy4 && (year % 100 != 0 || year % 400 == 0);
}

} // namespace

bool localFields(std::int64_t moment, std::int32_t offset, ZoneFields* fields)
{
    const std::int64_t local = pinnedSum(moment, offset);
    const std::int64_t days = floorDivide(local, MILLIS_PER_DAY);
    const CivilDate date = civilDate(days + EPOCH_JULIAN_DAY, local >= GREGORIAN_CUTOVER);
    if (date.year > std::numeric_limits<std::int32_t>::max()
        || date.year <= std::numeric_limits<std::int32_t>::min())
        return false;
    fields->era = date.year > 0 ? 1 : 0;
    // Year 0 becomes year 1 of era 0, and year -1 becomes year 2.
    fields->year = static_cast<std::int32_t>(date.year > 0 ? date.year : 1 - date.year);
    fields->month = date.month;
    fields->day = date.day;
    fields->dayOfWeek = static_cast<std::int32_t>(floorModulo(days + EPOCH_DAY_OF_WEEK_INDEX, 7) + 1);
    fields->millis = static_cast<std::int32_t>(floorModulo(local, MILLIS_PER_DAY));
    fields->monthLength = MONTH_LENGTH[isLeapYear(date.year) ? 1 : 0][date.month];
    return true;
}

} // namespace util
} // namespace qcl
