/*
 * Sets DGregorianCalendar to fixed instants and checks the fields it derives: era and date on both
 * sides of the change from Julian to Gregorian, week numbers, time of day and daylight time. Many
 * tests go through calendarAt(), which builds a calendar in a given zone and then sets its time,
 * so the expected values do not depend on the clock or the zone of the machine. Instants come from
 * utc() for Gregorian dates and julianUtc() for Julian ones, with months counted from 0 and year 0
 * standing for 1 BC. Table rows pair an input with the values expected for it, and a failed check
 * prints that input.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

#include "lang/DExceptions.h"
#include "time/CalendarTestSupport.h"
#include "time/DGregorianCalendar.h"

using namespace qcl::lang;
using namespace qcl::util;
using namespace calendartest;

namespace {

// Midnight UTC of 15 October 1582, the first Gregorian day, which is -141427 days of 86400000 ms
// from the epoch. One millisecond earlier is still 4 October in the Julian calendar.
const std::int64_t CUTOVER = -12219292800000;

// The time is set after construction, so the zone is already in place when the fields are worked
// out. The default zone has no offset, which makes the local fields equal to the UTC ones.
DGregorianCalendarPtr calendarAt(std::int64_t millis, const DTimeZonePtr& zone = fixedZone(0))
{
    DGregorianCalendarPtr calendar(new DGregorianCalendar(zone));
    calendar->setTimeInMillis(millis);
    return calendar;
}

} // namespace

TEST(DGregorianCalendar, DateFieldsOfInstants)
{
    struct Case {
        std::int64_t millis;
        // month counts from 0 and dayOfWeek from Sunday = 1, so the epoch, a Thursday, is month 0,
        // date 1, day of week 5. year is the year within its era: Julian year -499 is expected as
        // era 0 and year 1 - (-499) = 500.
        int era, year, month, date, dayOfWeek, dayOfYear;
    };
    // At the cut-over the weekday runs on from 5 to 6, but the day of the year jumps from 277 to
    // 288. It follows from month and date, 273 days to the end of September plus 4 or 15, so the
    // ten dropped dates still count.
    const Case cases[] = {
        { 0, 1, 1970, 0, 1, 5, 1 },
        { -1, 1, 1969, 11, 31, 4, 365 },
        { utc(2009, 7, 5), 1, 2009, 7, 5, 4, 217 },
        // Leap days and the days around them; 1900 is no leap year, 2000 is.
        { utc(2000, 1, 29), 1, 2000, 1, 29, 3, 60 },
        { utc(2000, 2, 1), 1, 2000, 2, 1, 4, 61 },
        { utc(1900, 1, 28), 1, 1900, 1, 28, 4, 59 },
        { utc(1900, 2, 1), 1, 1900, 2, 1, 5, 60 },
        // The last day of a 400-year and of a 4-year cycle.
        { utc(2000, 11, 31), 1, 2000, 11, 31, 1, 366 },
        { utc(2008, 11, 31), 1, 2008, 11, 31, 4, 366 },
        // The cut-over: 4 October (Julian) is followed by 15 October (Gregorian).
        { CUTOVER, 1, 1582, 9, 15, 6, 288 },
        { CUTOVER - 1, 1, 1582, 9, 4, 5, 277 },
        { julianUtc(1582, 9, 4), 1, 1582, 9, 4, 5, 277 },
        { julianUtc(1000, 2, 1), 1, 1000, 2, 1, 6, 61 },
        { julianUtc(1, 0, 1), 1, 1, 0, 1, 7, 1 },
        // Year 0 is 1 BC, a Julian leap year.
        { julianUtc(1, 0, 1) - 1, 0, 1, 11, 31, 6, 366 },
        { julianUtc(0, 1, 29), 0, 1, 1, 29, 1, 60 },
        { julianUtc(-499, 5, 15), 0, 500, 5, 15, 2, 166 },
        // The ends of the int64 range.
        { std::numeric_limits<std::int64_t>::max(), 1, 292278994, 7, 17, 1, 229 },
        { std::numeric_limits<std::int64_t>::min(), 0, 292269055, 11, 2, 1, 336 },
    };
    for (const Case& c : cases) {
        DGregorianCalendarPtr calendar = calendarAt(c.millis);
        // Reads the array directly and not through get(), so the fields must already be filled in
        // when setTimeInMillis() returns.
        const int* fields = calendar->fields->data;
        const int got[] = { fields[DCalendar::ERA], fields[DCalendar::YEAR], fields[DCalendar::MONTH],
            fields[DCalendar::DATE], fields[DCalendar::DAY_OF_WEEK], fields[DCalendar::DAY_OF_YEAR] };
        const int want[] = { c.era, c.year, c.month, c.date, c.dayOfWeek, c.dayOfYear };
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(got[i], want[i]) << "millis " << c.millis << " column " << i;
    }
}

TEST(DGregorianCalendar, FirstConversionAfterClearKeepsTheEraItComputed)
{
    // 29 February 1 BC: the era of the fields, not an unset era's AD, decides the month length.
    DGregorianCalendarPtr calendar(new DGregorianCalendar(fixedZone(0)));
    // After clear() no era from an earlier conversion is left to lean on; the conversion below has
    // only the era it works out itself.
    calendar->clear();
    calendar->setTimeInMillis(julianUtc(0, 1, 29));
    EXPECT_EQ(calendar->get(DCalendar::ERA), DGregorianCalendar::BC);
    EXPECT_EQ(calendar->get(DCalendar::DATE), 29);

    // A BC summer instant is not in daylight time, even on the first conversion.
    DGregorianCalendarPtr daylight(new DGregorianCalendar(northernZone()));
    daylight->clear();
    // Noon UTC on 1 July 100 BC is 04:00 at eight hours west. Daylight time would have made it
    // 05:00.
    daylight->setTimeInMillis(julianUtc(-99, 6, 1) + 12 * MILLIS_PER_HOUR);
    EXPECT_EQ(daylight->get(DCalendar::ERA), DGregorianCalendar::BC);
    EXPECT_EQ(daylight->get(DCalendar::DST_OFFSET), 0);
    EXPECT_EQ(daylight->get(DCalendar::HOUR_OF_DAY), 4);
}

TEST(DGregorianCalendar, WeekFieldsUnderBothWeekSettings)
{
    struct Case {
        std::int64_t millis;
        int firstDayOfWeek, minimalDays;
        // dayOfWeekInMonth is (date - 1) / 7 + 1 and ignores the week settings: the 31st gives 30
        // / 7 + 1 = 5 for whatever minimalDays a row uses.
        int weekOfYear, weekOfMonth, dayOfWeekInMonth;
    };
    const int SUN = DCalendar::SUNDAY;
    const int MON = DCalendar::MONDAY;
    // Week 0 of a month holds the days before its first full enough week. December 2000 starts on
    // a Friday, so its first Sunday week has two days: with minimalDays 1 or 2 that is week 1 and
    // the 31st falls in week 6, with 4 or more it is week 0 and the 31st falls in week 5.
    const Case cases[] = {
        // The week of 1970-01-01 has only three days of 1970: the last week of 1969.
        { 0, SUN, 4, 53, 0, 1 },
        { -1, SUN, 4, 53, 5, 5 },
        { utc(2009, 7, 5), SUN, 4, 31, 1, 1 },
        { utc(2009, 11, 31), SUN, 4, 52, 5, 5 },
        { utc(2010, 0, 1), SUN, 4, 52, 0, 1 },
        { utc(2010, 0, 3), SUN, 4, 1, 1, 1 },
        { utc(2008, 11, 28), SUN, 4, 53, 5, 4 },
        // Monday weeks of four days: 2008-12-29 opens week 1 of 2009, 2010-01-03 closes week 53.
        { utc(2008, 11, 29), MON, 4, 1, 5, 5 },
        { utc(2009, 0, 11), MON, 4, 2, 2, 2 },
        { utc(2010, 0, 3), MON, 4, 53, 0, 1 },
        // 2000-12-31 is a Sunday whose week has six days of 2001: week 1 unless the first week
        // needs all seven days, whichever way the first week of 2000 was counted.
        { utc(2000, 11, 31), SUN, 1, 1, 6, 5 },
        { utc(2000, 11, 31), SUN, 2, 1, 6, 5 },
        { utc(2000, 11, 31), SUN, 4, 1, 5, 5 },
        { utc(2000, 11, 31), SUN, 6, 1, 5, 5 },
        { utc(2000, 11, 31), SUN, 7, 53, 5, 5 },
        { utc(2000, 11, 30), SUN, 6, 52, 4, 5 },
        // 1 BC (year 0) has 366 days and ends on a Friday: with two days needed, its last week
        // stays in it.
        { julianUtc(0, 11, 26), SUN, 2, 53, 5, 4 },
        { julianUtc(0, 11, 26), SUN, 1, 1, 5, 4 },
    };
    for (const Case& c : cases) {
        DGregorianCalendarPtr calendar(new DGregorianCalendar(fixedZone(0)));
        // Both week settings come before the time, so the conversion in setTimeInMillis() already
        // counts weeks by them.
        calendar->setFirstDayOfWeek(c.firstDayOfWeek);
        calendar->setMinimalDaysInFirstWeek(c.minimalDays);
        calendar->setTimeInMillis(c.millis);
        const std::string label = "millis " + std::to_string(c.millis) + " first day "
            + std::to_string(c.firstDayOfWeek) + " minimal " + std::to_string(c.minimalDays);
        EXPECT_EQ(calendar->get(DCalendar::WEEK_OF_YEAR), c.weekOfYear) << label;
        EXPECT_EQ(calendar->get(DCalendar::WEEK_OF_MONTH), c.weekOfMonth) << label;
        EXPECT_EQ(calendar->get(DCalendar::DAY_OF_WEEK_IN_MONTH), c.dayOfWeekInMonth) << label;
    }
}

TEST(DGregorianCalendar, TimeOfDayAndZoneFields)
{
    struct Case {
        std::int64_t millis;
        int rawOffset;
        // hour is the 12-hour value from 0 to 11 and needs amPm beside it: noon is hour 0 with
        // amPm 1, and 23:00 is hour 11 with amPm 1.
        int date, hourOfDay, minute, second, millisecond, amPm, hour;
    };
    // The offset can move the date as well as the hour: the epoch seen 28800000 ms west is 16:00
    // on the 31st. An instant before the epoch must still give parts that are not negative, so -1
    // is 23:59:59.999 of the day before.
    const Case cases[] = {
        { -1, 0, 31, 23, 59, 59, 999, 1, 11 },
        { utc(2009, 7, 5, 11, 59, 59, 999), 0, 5, 11, 59, 59, 999, 0, 11 },
        { utc(2009, 7, 5, 12), 0, 5, 12, 0, 0, 0, 1, 0 },
        { 0, 3600000, 1, 1, 0, 0, 0, 0, 1 },
        { 0, -28800000, 31, 16, 0, 0, 0, 1, 4 },
        { 0, 19800000, 1, 5, 30, 0, 0, 0, 5 },
    };
    for (const Case& c : cases) {
        DGregorianCalendarPtr calendar = calendarAt(c.millis, fixedZone(c.rawOffset));
        const int got[] = { calendar->get(DCalendar::DATE), calendar->get(DCalendar::HOUR_OF_DAY),
            calendar->get(DCalendar::MINUTE), calendar->get(DCalendar::SECOND),
            calendar->get(DCalendar::MILLISECOND), calendar->get(DCalendar::AM_PM),
            calendar->get(DCalendar::HOUR) };
        const int want[] = { c.date, c.hourOfDay, c.minute, c.second, c.millisecond, c.amPm, c.hour };
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(got[i], want[i])
                << "millis " << c.millis << " offset " << c.rawOffset << " column " << i;
        EXPECT_EQ(calendar->get(DCalendar::ZONE_OFFSET), c.rawOffset);
        EXPECT_EQ(calendar->get(DCalendar::DST_OFFSET), 0);
    }
}

TEST(DGregorianCalendar, OffsetsPastTheEndsOfTheRangeArePinned)
{
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    // The latest instant is 07:12:55.807 UTC, and one more hour would not fit into int64. The
    // local time stays at the limit, so the hour reads 7 and not 8, while ZONE_OFFSET still
    // reports the full hour.
    DGregorianCalendarPtr east = calendarAt(max, fixedZone(3600000));
    EXPECT_EQ(east->get(DCalendar::ERA), DGregorianCalendar::AD);
    EXPECT_EQ(east->get(DCalendar::YEAR), 292278994);
    EXPECT_EQ(east->get(DCalendar::HOUR_OF_DAY), 7);
    EXPECT_EQ(east->get(DCalendar::ZONE_OFFSET), 3600000);
    // The same at the other end: the earliest instant is 16:47 UTC, and taking off an hour must
    // not wrap round into the AD era.
    DGregorianCalendarPtr west = calendarAt(min, fixedZone(-3600000));
    EXPECT_EQ(west->get(DCalendar::ERA), DGregorianCalendar::BC);
    EXPECT_EQ(west->get(DCalendar::YEAR), 292269055);
    EXPECT_EQ(west->get(DCalendar::HOUR_OF_DAY), 16);
}

TEST(DGregorianCalendar, DaylightTransitions)
{
    struct Case {
        std::int64_t millis;
        int date, hourOfDay, minute, dstOffset;
    };
    // 2009: daylight time from 5 April 02:00 standard time to 25 October 02:00 daylight time.
    const Case cases[] = {
        { utc(2009, 3, 5, 9, 59), 5, 1, 59, 0 },
        { utc(2009, 3, 5, 10), 5, 3, 0, 3600000 },
        { utc(2009, 6, 1, 19, 30), 1, 12, 30, 3600000 },
        { utc(2009, 9, 25, 8, 59), 25, 1, 59, 3600000 },
        { utc(2009, 9, 25, 9), 25, 1, 0, 0 },
        { utc(2009, 0, 15, 20), 15, 12, 0, 0 },
    };
    // 10:00 UTC on 5 April is 02:00 standard time and reads 03:00, so the hour from 02:00 is
    // missing that day. On 25 October the hour from 01:00 comes twice, and DST_OFFSET tells the
    // two apart: 08:59 UTC is 01:59 with the daylight hour, 09:00 UTC is 01:00 without it.
    for (const Case& c : cases) {
        DGregorianCalendarPtr calendar = calendarAt(c.millis, northernZone());
        EXPECT_EQ(calendar->get(DCalendar::DATE), c.date) << c.millis;
        EXPECT_EQ(calendar->get(DCalendar::HOUR_OF_DAY), c.hourOfDay) << c.millis;
        EXPECT_EQ(calendar->get(DCalendar::MINUTE), c.minute) << c.millis;
        EXPECT_EQ(calendar->get(DCalendar::DST_OFFSET), c.dstOffset) << c.millis;
        // ZONE_OFFSET keeps the standard offset in summer too. The wall clock is UTC plus both
        // offsets.
        EXPECT_EQ(calendar->get(DCalendar::ZONE_OFFSET), -28800000) << c.millis;
        EXPECT_EQ(calendar->inDaylightTime(), c.dstOffset != 0) << c.millis;
    }
}

TEST(DGregorianCalendar, DaylightTimeCarriesTheWallClockPastMidnight)
{
    // Daylight time in the southern summer, eight hours west: 07:30 UTC on 1970-01-01 is 23:30
    // standard time the day before and 00:30 on the wall clock.
    const DTimeZonePtr zone(new DSimpleTimeZone(-28800000, "South", DCalendar::OCTOBER, 1, DCalendar::SUNDAY,
        7200000, DCalendar::MARCH, -1, DCalendar::SUNDAY, 7200000));
    // The daylight hour crosses midnight and a year's end, so all the date fields have to move
    // together. Taken from standard time alone they would read Wednesday, 31 December 1969, day
    // 365.
    DGregorianCalendarPtr calendar = calendarAt(7 * MILLIS_PER_HOUR + 1800000, zone);
    EXPECT_EQ(calendar->get(DCalendar::YEAR), 1970);
    EXPECT_EQ(calendar->get(DCalendar::MONTH), DCalendar::JANUARY);
    EXPECT_EQ(calendar->get(DCalendar::DATE), 1);
    EXPECT_EQ(calendar->get(DCalendar::DAY_OF_WEEK), DCalendar::THURSDAY);
    EXPECT_EQ(calendar->get(DCalendar::DAY_OF_YEAR), 1);
    EXPECT_EQ(calendar->get(DCalendar::HOUR_OF_DAY), 0);
    EXPECT_EQ(calendar->get(DCalendar::MINUTE), 30);
    EXPECT_EQ(calendar->get(DCalendar::DST_OFFSET), 3600000);
}

TEST(DGregorianCalendar, ZoneWithoutDaylightTimeIsNeverInIt)
{
    DGregorianCalendarPtr calendar = calendarAt(utc(2009, 6, 1), fixedZone(0));
    // The set leaves the time out of date. If isTimeSet is still false at the end,
    // inDaylightTime() has not converted the fields to find its answer.
    calendar->set(DCalendar::HOUR_OF_DAY, 5);
    EXPECT_FALSE(calendar->inDaylightTime());
    // Answered from the zone alone: the set field is still pending.
    EXPECT_FALSE(calendar->isTimeSet);
}

TEST(DGregorianCalendar, LeapYearsAndFieldLimits)
{
    DGregorianCalendarPtr calendar(new DGregorianCalendar(fixedZone(0)));
    struct Case {
        int year;
        bool leap;
    };
    // Before the cut-over year divisibility by 4 is enough, so 1500 and -100 are leap years; after
    // it the century rule applies and 1900 is not. Years up to 0 are counted without a gap, so 0
    // is 1 BC and -4 is 5 BC.
    const Case cases[] = { { 2000, true }, { 1500, true }, { 1900, false }, { 1582, false }, { 2008, true },
        { 2009, false }, { 0, true }, { -4, true }, { -1, false }, { -100, true } };
    for (const Case& c : cases)
        EXPECT_EQ(calendar->isLeapYear(c.year), c.leap) << c.year;

    EXPECT_EQ(calendar->getMinimum(DCalendar::DAY_OF_WEEK_IN_MONTH), -1);
    EXPECT_EQ(calendar->getMaximum(DCalendar::YEAR), 292278994);
    EXPECT_EQ(calendar->getMinimum(DCalendar::ZONE_OFFSET), -43200000);
    EXPECT_EQ(calendar->getMaximum(DCalendar::DST_OFFSET), 3600000);
    // The two cut-over values agree because CUTOVER is a whole number of days and so already lies
    // on a UTC midnight.
    EXPECT_EQ(calendar->gregorianCutover, CUTOVER);
    EXPECT_EQ(calendar->normalizedGregorianCutover, CUTOVER);
    EXPECT_EQ(calendar->gregorianCutoverYear, 1582);
}

// Plain C++ division rounds towards zero, giving -7 / 3 = -2 with remainder -1. Floor division
// gives -3 with remainder 2, since -3 * 3 + 2 = -7, and so keeps the remainder from 0 to
// denominator - 1 for instants before the epoch.
TEST(DGregorianCalendar, FloorDivisionRoundsDown)
{
    struct Case {
        std::int64_t numerator;
        int denominator, quotient, remainder;
    };
    const Case cases[]
        = { { 7, 3, 2, 1 }, { -7, 3, -3, 2 }, { -1, 7, -1, 6 }, { -7, 7, -1, 0 }, { 0, 5, 0, 0 } };
    for (const Case& c : cases) {
        // No row expects -1, so a call that did not write its remainder would be noticed.
        int remainder = -1;
        EXPECT_EQ(DGregorianCalendar::floorDivide(c.numerator, c.denominator, remainder), c.quotient);
        EXPECT_EQ(remainder, c.remainder);
        // The same division with an int numerator has to agree with the 64-bit one.
        EXPECT_EQ(DGregorianCalendar::floorDivide(static_cast<int>(c.numerator), c.denominator, remainder),
            c.quotient);
        EXPECT_EQ(remainder, c.remainder);
    }
    int remainder = -1;
    // The smallest int must not overflow on the way: -178956971 * 12 = -2147483652, and adding 4
    // gives INT_MIN.
    EXPECT_EQ(DGregorianCalendar::floorDivide(INT_MIN, 12, remainder), -178956971);
    EXPECT_EQ(remainder, 4);
}
