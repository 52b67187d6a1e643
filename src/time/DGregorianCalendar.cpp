/*
 * Converts between a millisecond time and calendar fields, across the change from the Julian to
 * the Gregorian calendar. computeFields shifts the time into the zone and lets timeToFields split
 * the day count into fields. computeTime goes the other way: computeJulianDay picks the date
 * fields with the newest stamps, fieldsMillisInDay adds the time of day, and the zone offsets come
 * off at the end. Both directions work on the same field and stamp arrays, and computeTime may
 * itself rewrite the date fields while it looks up daylight-saving time.
 */
#include "time/DGregorianCalendar.h"

#include <algorithm>
#include <limits>

#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "lang/DSystem.h"

namespace qcl {
namespace util {

using lang::DClass;
using lang::DClassPtr;
using lang::DIllegalArgumentException;
using lang::DIllegalArgumentExceptionPtr;

namespace {

// A local time, 141427 whole days before 1970-01-01, which makes the first Gregorian day Julian
// day 2440588 - 141427 = 2299161.
const std::int64_t CUTOVER_MILLIS = -12219292800000;
const int CUTOVER_YEAR = 1582;
const int DAYS_IN_400_YEARS = 146097;
const int DAYS_IN_100_YEARS = 36524;
const int DAYS_IN_4_YEARS = 1461;
const int DAYS_IN_YEAR = 365;
// The one day whose milliseconds lie below the int64 range and wrap to a positive value.
const std::int64_t WRAPPING_JULIAN_DAY = -106749550580;

// Sums of times and offsets wrap modulo 2^64 instead of overflowing.
std::int64_t wrappingAdd(std::int64_t a, std::int64_t b)
{
    // Signed overflow is undefined in C++, so the sum is formed in unsigned arithmetic.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

// a + offset, held at the end of the int64 range that the sum ran past.
std::int64_t pinnedAdd(std::int64_t a, int offset)
{
    const std::int64_t sum = wrappingAdd(a, offset);
    // An overflow shows as a flipped sign, but a flip alone proves nothing: 1000 + (-5000) is
    // rightly negative. Hence the offset must also point away from zero.
    if (a > 0 && sum < 0 && offset > 0)
        return std::numeric_limits<std::int64_t>::max();
    if (a < 0 && sum > 0 && offset < 0)
        return std::numeric_limits<std::int64_t>::min();
    return sum;
}

// The remainder of a floor division by a positive denominator, 0 to denominator - 1; unlike
// numerator - quotient * denominator it cannot overflow.
std::int64_t floorRemainder(std::int64_t numerator, std::int64_t denominator)
{
    // The % operator keeps the numerator's sign: -1 % 86400000 is -1, which becomes 86399999, the
    // last millisecond of the day before.
    const std::int64_t remainder = numerator % denominator;
    return remainder < 0 ? remainder + denominator : remainder;
}

bool gregorianLeap(std::int64_t year)
{
    return (year & 3) == 0 && (year % 100 != 0 || year % 400 == 0);
}

} // namespace

const int DGregorianCalendar::NUM_DAYS[12] = { 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334 };
const int DGregorianCalendar::LEAP_NUM_DAYS[12] = { 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335 };
const int DGregorianCalendar::MONTH_LENGTH[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
const int DGregorianCalendar::LEAP_MONTH_LENGTH[12] = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
const int DGregorianCalendar::MIN_VALUES[FIELD_COUNT]
    = { 0, 1, 0, 1, 0, 1, 1, 1, -1, 0, 0, 0, 0, 0, 0, -43200000, 0 };
const int DGregorianCalendar::MAX_VALUES[FIELD_COUNT]
    = { 1, 292278994, 11, 53, 6, 31, 366, 7, 6, 1, 11, 23, 59, 59, 999, 43200000, 3600000 };

DClassPtr DGregorianCalendar::classRecord;

DGregorianCalendar::DGregorianCalendar()
{
    setCutover();
    setTimeInMillis(lang::DSystem::currentTimeMillis());
}

DGregorianCalendar::DGregorianCalendar(const DTimeZonePtr& zone)
    : DCalendar(zone, DLocale::getDefault())
{
    setCutover();
    setTimeInMillis(lang::DSystem::currentTimeMillis());
}

DGregorianCalendar::DGregorianCalendar(const DTimeZonePtr& zone, const DLocalePtr& locale)
    : DCalendar(zone, locale)
{
    setCutover();
    setTimeInMillis(lang::DSystem::currentTimeMillis());
}

DGregorianCalendar::DGregorianCalendar(int year, int month, int date, int hourOfDay, int minute, int second)
{
    setCutover();
    set(ERA, AD);
    set(year, month, date, hourOfDay, minute, second);
}

// Each constructor calls this first, because the three members have no initial value and both
// conversions compare against them.
void DGregorianCalendar::setCutover()
{
    gregorianCutover = CUTOVER_MILLIS;
    normalizedGregorianCutover = CUTOVER_MILLIS;
    gregorianCutoverYear = CUTOVER_YEAR;
}

DClass* DGregorianCalendar::getClass()
{
    return classRecord.get();
}

int DGregorianCalendar::getMinimum(int field)
{
    checkField(field);
    return MIN_VALUES[field];
}

int DGregorianCalendar::getMaximum(int field)
{
    checkField(field);
    return MAX_VALUES[field];
}

bool DGregorianCalendar::isLeapYear(int year)
{
    // The year 1500 is a leap year here and 1700 is not, as only the Gregorian rule drops
    // centuries that 400 doesn't divide.
    if (year >= gregorianCutoverYear)
        return gregorianLeap(year);
    return (year & 3) == 0;
}

bool DGregorianCalendar::inDaylightTime()
{
    // A zone without daylight-saving time is answered without completing the fields; otherwise
    // complete has to run before DST_OFFSET is read.
    if (!zone->useDaylightTime())
        return false;
    complete();
    return fields->data[DST_OFFSET] != 0;
}

int DGregorianCalendar::floorDivide(std::int64_t numerator, int denominator, int& remainder)
{
    remainder = static_cast<int>(floorRemainder(numerator, denominator));
    return static_cast<int>(floorDivide(numerator, static_cast<std::int64_t>(denominator)));
}

int DGregorianCalendar::floorDivide(int numerator, int denominator, int& remainder)
{
    // The numerator is passed by value, so a caller may give one variable as both numerator and
    // remainder, as timeToFields does with rem.
    remainder = static_cast<int>(floorRemainder(numerator, denominator));
    return floorDivide(numerator, denominator);
}

std::int64_t DGregorianCalendar::floorDivide(std::int64_t numerator, std::int64_t denominator)
{
    // Plain division rounds toward zero, so negative numerators are shifted: -4 / 4 gives -3 / 4 -
    // 1 = -1 and -5 / 4 gives -4 / 4 - 1 = -2. Adding 1 to a negative number can't overflow.
    return numerator >= 0 ? numerator / denominator : (numerator + 1) / denominator - 1;
}

int DGregorianCalendar::floorDivide(int numerator, int denominator)
{
    return numerator >= 0 ? numerator / denominator : (numerator + 1) / denominator - 1;
}

std::int64_t DGregorianCalendar::millisToJulianDay(std::int64_t millis)
{
    // Floor division keeps times before 1970 on the right day: -1 ms falls on day 2440587, not
    // 2440588.
    return EPOCH_JULIAN_DAY + floorDivide(millis, ONE_DAY);
}

std::int64_t DGregorianCalendar::julianDayToMillis(std::int64_t julianDay)
{
    const std::uint64_t days
        = static_cast<std::uint64_t>(julianDay) - static_cast<std::uint64_t>(EPOCH_JULIAN_DAY);
    return static_cast<std::int64_t>(days * static_cast<std::uint64_t>(ONE_DAY));
}

int DGregorianCalendar::julianDayToDayOfWeek(std::int64_t julianDay)
{
    // Julian day 0 is a Monday.
    const int d = static_cast<int>((julianDay + 1) % 7);
    return d < 0 ? d + SUNDAY + 7 : d + SUNDAY;
}

int DGregorianCalendar::yearLength(int year)
{
    return isLeapYear(year) ? 366 : 365;
}

int DGregorianCalendar::monthLength(int month, int year)
{
    return isLeapYear(year) ? LEAP_MONTH_LENGTH[month] : MONTH_LENGTH[month];
}

int DGregorianCalendar::monthLength(int month)
{
    // Turns the year of the era into an astronomical one, which isLeapYear expects: 1 BC is 0 and
    // 5 BC is -4, both leap years.
    int year = fields->data[YEAR];
    if (fields->data[ERA] == BC)
        year = 1 - year;
    return monthLength(month, year);
}

int DGregorianCalendar::weekNumber(int dayOfPeriod, int dayOfWeek)
{
    // p is the weekday of the period's first day, counted from the first day of the week. If the
    // 10th is a Wednesday (4) and weeks start on Sunday (1), then 4 - 1 - 10 + 1 = -6, raised to
    // 1: the 1st was a Monday.
    int p = (dayOfWeek - firstDayOfWeek - dayOfPeriod + 1) % 7;
    if (p < 0)
        p += 7;
    int week = (dayOfPeriod + p - 1) / 7;
    // The opening week has 7 - p days in the period and counts as week 1 only if that reaches the
    // minimum; otherwise its days get week 0. In the example above, the 10th gets (10 + 1 - 1) / 7
    // = 1, then 2 with a minimum of 1.
    if (7 - p >= minimalDaysInFirstWeek)
        ++week;
    return week;
}

std::int64_t DGregorianCalendar::relativeDayOfWeek(std::int64_t dayOfWeek)
{
    const std::int64_t relative = dayOfWeek - firstDayOfWeek;
    return relative < 0 ? relative + 7 : relative;
}

void DGregorianCalendar::timeToFields(std::int64_t wallMillis, bool quick)
{
    std::int64_t rawYear;
    int dayOfYear; // 0-based until stored
    int dayOfWeek;
    bool isLeap;
    if (wallMillis >= normalizedGregorianCutover) {
        // Day 0 is Monday 1 January of year 1.
        const std::int64_t g = millisToJulianDay(wallMillis) - JAN_1_1_JULIAN_DAY;
        int rem;
        // Peels off whole cycles, from the longest to the shortest. For 1970-01-01, g is 719162,
        // which gives 4, 3, 17 and 1 with remainder 0: 1600 + 300 + 68 + 1 = 1969 full years, so
        // the year is 1970 and the day 0.
        const int c400 = floorDivide(g, DAYS_IN_400_YEARS, rem);
        const int c100 = floorDivide(rem, DAYS_IN_100_YEARS, rem);
        const int c4 = floorDivide(rem, DAYS_IN_4_YEARS, rem);
        const int c1 = floorDivide(rem, DAYS_IN_YEAR, rem);
        rawYear = 400 * static_cast<std::int64_t>(c400) + 100 * c100 + 4 * c4 + c1;
        // A cycle's final leap day makes a quotient of 4 with remainder 0. For 31 December 2000,
        // c400 and c100 are both 4, so rawYear is already 2000 and must not be raised, while the
        // day has to be put back to 365.
        dayOfYear = rem;
        // The last day of a 400-year or 4-year cycle.
        if (c100 == 4 || c1 == 4)
            dayOfYear = 365;
        else
            ++rawYear;
        isLeap = gregorianLeap(rawYear);
        dayOfWeek = static_cast<int>((g + 1) % 7);
    } else {
        // Day 0 is Saturday 30 December of year 0, which the Julian calendar calls 1 January 1.
        const std::int64_t j = millisToJulianDay(wallMillis) - (JAN_1_1_JULIAN_DAY - 2);
        // Four Julian years make 1461 days, and 1464 places the leap day at the end of the fourth:
        // j = 364 gives 2920 / 1461 = 1 and j = 365 gives 2924 / 1461 = 2. The floor keeps this
        // true for years before 1.
        rawYear = floorDivide(4 * j + 1464, static_cast<std::int64_t>(DAYS_IN_4_YEARS));
        const std::int64_t january1
            = DAYS_IN_YEAR * (rawYear - 1) + floorDivide(rawYear - 1, std::int64_t(4));
        dayOfYear = static_cast<int>(j - january1);
        isLeap = (rawYear & 3) == 0;
        dayOfWeek = static_cast<int>((j - 1) % 7);
    }
    const int march1 = isLeap ? 60 : 59;
    int correction = 0;
    // The month formula below treats February as if it had 30 days, so days from 1 March on are
    // moved up by the 1 or 2 that are lacking. In a common year 1 March is day 59: (12 * 61 + 6) /
    // 367 = 2, while 28 February, day 58, gives 702 / 367 = 1.
    if (dayOfYear >= march1)
        correction = isLeap ? 1 : 2;
    const int month = (12 * (dayOfYear + correction) + 6) / 367;
    const int date = dayOfYear - (isLeap ? LEAP_NUM_DAYS : NUM_DAYS)[month] + 1;
    // A Julian day before day 1 leaves a negative remainder, which the next test lifts by a week:
    // day 0 gives -1, then 0, then 7, a Saturday.
    dayOfWeek += SUNDAY;
    if (dayOfWeek < SUNDAY)
        dayOfWeek += 7;
    int* values = fields->data;
    values[ERA] = rawYear > 0 ? AD : BC;
    // There is no year 0 in the fields: astronomical 0 is stored as 1 BC and -4 as 5 BC.
    values[YEAR] = static_cast<int>(rawYear > 0 ? rawYear : 1 - rawYear);
    values[MONTH] = month + JANUARY;
    values[DATE] = date;
    values[DAY_OF_WEEK] = dayOfWeek;
    ++dayOfYear;
    values[DAY_OF_YEAR] = dayOfYear;
    // computeTime needs just the date and weekday for the zone's rules, so its quick call leaves
    // the week fields as they were.
    if (quick)
        return;
    storeWeekOfYear(static_cast<int>(rawYear), dayOfYear, dayOfWeek);
    values[WEEK_OF_MONTH] = weekNumber(date, dayOfWeek);
    values[DAY_OF_WEEK_IN_MONTH] = (date - 1) / 7 + 1;
}

void DGregorianCalendar::storeWeekOfYear(int rawYear, int dayOfYear, int dayOfWeek)
{
    const int relDow = (dayOfWeek + 7 - firstDayOfWeek) % 7;
    // The weekday of 1 January, counted from the first day of the week. 701 is 7 * 100 + 1: it
    // keeps the dividend positive for day 366 too, and the odd 1 is there because days count from
    // 1. Thursday 1 January with weeks from Sunday gives (5 - 1 + 701 - 1) % 7 = 4.
    const int relDowJan1 = (dayOfWeek - dayOfYear + 701 - firstDayOfWeek) % 7;
    int weekOfYear = (dayOfYear - 1 + relDowJan1) / 7;
    if (7 - relDowJan1 >= minimalDaysInFirstWeek)
        ++weekOfYear;
    if (weekOfYear == 0) {
        // The last week of the previous year.
        weekOfYear = weekNumber(dayOfYear + yearLength(rawYear - 1), dayOfWeek);
    } else {
        // The last days of December may make up week 1 of the next year, whichever way this
        // year's first week was counted; the length is that of the astronomical year.
        const int lastDoy = yearLength(rawYear);
        int lastRelDow = (relDow + lastDoy - dayOfYear) % 7;
        if (lastRelDow < 0)
            lastRelDow += 7;
        // Week 1 needs enough days of this week in the new year, and the week must run past 31
        // December. With weeks from Monday and a minimum of 4, 31 December 2008 is a Wednesday, so
        // 6 - 2 = 4 days suffice. Monday the 29th, day 364, gives 364 + 7 - 0 > 366 and becomes
        // week 1; Sunday the 28th gives 363 + 7 - 6 = 364 and keeps its number.
        if (dayOfYear > 359 && 6 - lastRelDow >= minimalDaysInFirstWeek && dayOfYear + 7 - relDow > lastDoy)
            weekOfYear = 1;
    }
    fields->data[WEEK_OF_YEAR] = weekOfYear;
}

void DGregorianCalendar::computeFields()
{
    const int rawOffset = zone->getRawOffset();
    const std::int64_t localMillis = pinnedAdd(time, rawOffset);
    // This first pass gives the date in standard time, which the zone needs before it can tell
    // whether daylight-saving time applies.
    timeToFields(localMillis, false);
    // The era just computed, not the unset stamp's AD: BC instants stay BC.
    const int* values = fields->data;
    const int era = values[ERA];
    const int year = values[YEAR];
    const int month = values[MONTH];
    const int date = values[DATE];
    const int dayOfWeek = values[DAY_OF_WEEK];
    // Standard time of day.
    std::int64_t millisInDay = floorRemainder(localMillis, ONE_DAY);
    const int dstOffset = zone->getOffset(era, year, month, date, dayOfWeek, static_cast<int>(millisInDay),
                              monthLength(month))
        - rawOffset;
    // At 23:30 standard time with an hour of daylight saving, 84600000 + 3600000 = 88200000
    // exceeds a day: the time becomes 00:30 and the date fields are computed again for the next
    // day. Otherwise the date from the first pass stands.
    millisInDay += dstOffset;
    if (millisInDay >= ONE_DAY) {
        // Daylight-saving time has carried the wall clock past midnight.
        millisInDay -= ONE_DAY;
        timeToFields(pinnedAdd(localMillis, dstOffset), false);
    }
    int* out = fields->data;
    out[MILLISECOND] = static_cast<int>(millisInDay % 1000);
    millisInDay /= 1000;
    out[SECOND] = static_cast<int>(millisInDay % 60);
    millisInDay /= 60;
    out[MINUTE] = static_cast<int>(millisInDay % 60);
    millisInDay /= 60;
    out[HOUR_OF_DAY] = static_cast<int>(millisInDay);
    out[AM_PM] = static_cast<int>(millisInDay / 12);
    out[HOUR] = static_cast<int>(millisInDay % 12);
    out[ZONE_OFFSET] = rawOffset;
    out[DST_OFFSET] = dstOffset;
    // With one stamp for all fields none outranks another, so a computeTime straight after this
    // goes by month, day of the month and HOUR_OF_DAY.
    for (int field = 0; field < FIELD_COUNT; ++field) {
        stamp->data[field] = COMPUTED;
        fieldSet->data[field] = true;
    }
}

int DGregorianCalendar::aggregateStamp(int stampA, int stampB)
{
    return stampA == UNSET || stampB == UNSET ? UNSET : std::max(stampA, stampB);
}

std::int64_t DGregorianCalendar::computeJulianDay(bool isGregorian, std::int64_t year)
{
    const int* stamps = stamp->data;
    const int* values = fields->data;
    const int dowStamp = stamps[DAY_OF_WEEK];
    const int monthStamp = stamps[MONTH];
    const int domStamp = stamps[DAY_OF_MONTH];
    const int doyStamp = stamps[DAY_OF_YEAR];
    // A week number names a day only together with a weekday, so each pair counts only when both
    // are set. Setting just the weekday after computeFields lifts all three pairs to the same
    // stamp, and the week of the month then wins.
    const int womStamp = aggregateStamp(stamps[WEEK_OF_MONTH], dowStamp);
    const int dowimStamp = aggregateStamp(stamps[DAY_OF_WEEK_IN_MONTH], dowStamp);
    const int woyStamp = aggregateStamp(stamps[WEEK_OF_YEAR], dowStamp);
    // The most recent group names the day; on equal stamps the earlier group in this order wins.
    int bestStamp = std::max(domStamp, monthStamp);
    for (const int groupStamp : { womStamp, dowimStamp, doyStamp, woyStamp }) {
        if (groupStamp > bestStamp)
            bestStamp = groupStamp;
    }
    const bool useMonth = bestStamp != UNSET
        && (bestStamp == monthStamp || bestStamp == domStamp || bestStamp == womStamp
            || bestStamp == dowimStamp);
    int month = 0;
    if (useMonth) {
        month = monthStamp != UNSET ? values[MONTH] - JANUARY : 0;
        // Month 14 of 2009 becomes March 2010, and month -1 becomes December of the year before.
        // This must precede the leap-year test and the day count, which use the adjusted year.
        if (month < 0 || month > 11) {
            int rem;
            year += floorDivide(month, 12, rem);
            month = rem;
        }
    }

    bool isLeap = (year & 3) == 0;
    const std::int64_t y = year - 1;
    // For 1970, y is 1969: 718685 + 492 + 1721423 = 2440600 in the Julian calendar. The Gregorian
    // terms below add 4 - 19 + 2 = -13, which gives 2440587, the day before Julian day 2440588.
    std::int64_t julianDay = DAYS_IN_YEAR * y + floorDivide(y, std::int64_t(4)) + (JAN_1_1_JULIAN_DAY - 3);
    if (isGregorian) {
        isLeap = gregorianLeap(year);
        julianDay += floorDivide(y, std::int64_t(400)) - floorDivide(y, std::int64_t(100)) + 2;
    }
    // julianDay is now the day before 1 January of the year.
    const std::int64_t ndow = dowStamp != UNSET ? relativeDayOfWeek(values[DAY_OF_WEEK]) : 0;
    if (useMonth) {
        julianDay += (isLeap ? LEAP_NUM_DAYS : NUM_DAYS)[month];
        std::int64_t date;
        if (bestStamp == domStamp || bestStamp == monthStamp) {
            date = domStamp != UNSET ? values[DAY_OF_MONTH] : 1;
        } else {
            // The wanted weekday in the week that holds the 1st: a day from -5 to 7.
            const std::int64_t fdm = relativeDayOfWeek(julianDayToDayOfWeek(julianDay + 1));
            date = 1 - fdm + ndow;
            if (bestStamp == womStamp) {
                // The month's first partial week is week 0.
                if (7 - fdm < minimalDaysInFirstWeek)
                    date += 7;
                // If the 1st is a Thursday and weeks start on Sunday, fdm is 4 and the Monday of
                // that week is 1 - 4 + 1 = -2. With a minimum of 1, Monday of week 2 is then -2 +
                // 7 = 5.
                date += 7 * (static_cast<std::int64_t>(values[WEEK_OF_MONTH]) - 1);
            } else {
                // Here the count is of weekdays, not weeks, so it starts from the first such
                // weekday inside the month: -2 becomes 5.
                if (date < 1)
                    date += 7;
                // Zero or a positive number counts on from that first weekday, 0 being the week
                // before it. A negative one counts back from the month's end: with 31 days, first
                // Monday the 5th and -1, (26 / 7 - 1 + 1) * 7 = 21 leads to the 26th, the last
                // Monday.
                const std::int64_t dim = values[DAY_OF_WEEK_IN_MONTH];
                if (dim >= 0)
                    date += 7 * (dim - 1);
                else
                    date += ((monthLength(month, static_cast<int>(year)) - date) / 7 + dim + 1) * 7;
            }
        }
        julianDay += date;
    } else if (bestStamp == UNSET) {
        // No date field is set, so the day is 1 January.
        julianDay += 1;
    } else if (bestStamp == doyStamp) {
        julianDay += values[DAY_OF_YEAR];
    } else {
        // Works as for weeks of the month, but from 1 January. Week 1 may start in the old year:
        // with 1 January a Thursday, weeks from Monday and a minimum of 4, its Monday is day 1 - 3
        // + 0 = -2, that is 29 December.
        const std::int64_t fdy = relativeDayOfWeek(julianDayToDayOfWeek(julianDay + 1));
        std::int64_t date = 1 - fdy + ndow;
        if (7 - fdy < minimalDaysInFirstWeek)
            date += 7;
        date += 7 * (static_cast<std::int64_t>(values[WEEK_OF_YEAR]) - 1);
        julianDay += date;
    }
    return julianDay;
}

std::int64_t DGregorianCalendar::fieldsMillisInDay()
{
    const int* stamps = stamp->data;
    const int* values = fields->data;
    // A newer AM_PM turns the half-day hour over, but only an HOUR that has a stamp; AM_PM
    // alone counts only when neither hour field has one. On equal stamps HOUR_OF_DAY wins.
    const int hourOfDayStamp = stamps[HOUR_OF_DAY];
    int hourStamp = stamps[HOUR] != UNSET ? std::max(stamps[HOUR], stamps[AM_PM]) : UNSET;
    if (hourOfDayStamp == UNSET && hourStamp == UNSET)
        hourStamp = stamps[AM_PM];
    std::int64_t hours = 0;
    if (hourOfDayStamp != UNSET && hourOfDayStamp >= hourStamp)
        hours = values[HOUR_OF_DAY];
    else if (hourStamp != UNSET)
        hours = static_cast<std::int64_t>(values[HOUR]) + 12 * static_cast<std::int64_t>(values[AM_PM]);
    // Minutes, seconds and milliseconds are added whatever their stamps, so an unset one has to
    // hold 0. Hours are 64 bits wide, which keeps large lenient values from overflowing, and 25
    // hours simply run into the next day.
    return ((hours * 60 + values[MINUTE]) * 60 + values[SECOND]) * 1000 + values[MILLISECOND];
}

void DGregorianCalendar::computeTime()
{
    const int* stamps = stamp->data;
    const int* values = fields->data;
    // Without a year the fields count from 1970; an era of BC then turns the year into an
    // astronomical one, 1 BC being 0.
    std::int64_t year = stamps[YEAR] != UNSET ? values[YEAR] : EPOCH_YEAR;
    if (stamps[ERA] != UNSET) {
        const int era = values[ERA];
        if (era == BC)
            year = 1 - year;
        else if (era != AD)
            throw DIllegalArgumentExceptionPtr(new DIllegalArgumentException("Invalid era"));
    }

    // A first guess by year alone, so all of 1582 starts out as Gregorian; the resulting time then
    // shows whether the guess holds.
    const bool isGregorian = year >= gregorianCutoverYear;
    std::int64_t julianDay = computeJulianDay(isGregorian, year);
    std::int64_t millis = julianDayToMillis(julianDay);
    // A date that lies on the other side of the cut-over is counted in the other calendar.
    if (isGregorian != (millis >= normalizedGregorianCutover) && julianDay != WRAPPING_JULIAN_DAY) {
        // 4 October 1582, counted as Gregorian, falls before the cut-over and is counted again as
        // Julian, which gives day 2299160, right before the change. The skipped 5 October becomes
        // day 2299161, so it reads back as 15 October. The wrapping day is exempt because its
        // positive millisecond value would pass for a Gregorian time.
        julianDay = computeJulianDay(!isGregorian, year);
        millis = julianDayToMillis(julianDay);
    }

    const std::int64_t millisInDay = fieldsMillisInDay();
    // The caller's own offsets count only when ZONE_OFFSET was set; DST_OFFSET alone is ignored.
    const bool callerOffsets = stamps[ZONE_OFFSET] >= MINIMUM_USER_STAMP;
    const int zoneOffset = callerOffsets ? values[ZONE_OFFSET] : zone->getRawOffset();
    millis = wrappingAdd(millis, millisInDay);
    int dstOffset;
    if (callerOffsets) {
        dstOffset = values[DST_OFFSET];
    } else {
        const int normalizedMillisInDay = static_cast<int>(floorRemainder(millis, ONE_DAY));
        // Rolls over fields that are out of range, so that 32 January reaches the zone as 1
        // February. It writes into the array that values points to, so the reads below see the
        // normalized date.
        timeToFields(millis, true);
        // The zone is asked with the wall-clock time of the normalized date.
        const int month = values[MONTH];
        dstOffset = zone->getOffset(values[ERA], values[YEAR], month, values[DATE], values[DAY_OF_WEEK],
                        normalizedMillisInDay, monthLength(month))
            - zoneOffset;
    }
    // The fields name local time, so both offsets are subtracted. Widening zoneOffset before the
    // minus sign keeps the negation from overflowing.
    time = wrappingAdd(millis, -static_cast<std::int64_t>(zoneOffset) - dstOffset);
}

void DGregorianCalendar::initStatics(int init, int)
{
    lang::buildClassRecord(
        classRecord, init, "qcl.util.DGregorianCalendar", "qcl.util.DCalendar", nullptr, true);
}

} // namespace util
} // namespace qcl
