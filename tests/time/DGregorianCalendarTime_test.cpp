/*
 * Checks how DGregorianCalendar turns fields into a time and back, mostly from tables of fields
 * and the time they must give. Each table row runs on a cleared calendar of its own, and its
 * fields are set in the order written, because the newest of competing fields decides. The later
 * tests cover the change from the Julian to the Gregorian calendar, the eras, zone offsets and a
 * round trip of 4000 instants. Their expected days come from the counting helpers in calendartest,
 * which do not use the calendar, so a mistake in it cannot hide on both sides of a comparison.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "lang/DExceptions.h"
#include "support/ExceptionHelpers.h"
#include "time/CalendarTestSupport.h"
#include "time/DGregorianCalendar.h"

using namespace qcl::lang;
using namespace qcl::util;
using namespace calendartest;

namespace {

using FieldValues = std::vector<std::pair<int, int>>;

// Fields set in this order on a cleared calendar, and the time they name.
struct TimeCase {
    const char* name;
    // The order is part of the case: the same pairs in another order can name another day.
    FieldValues sets;
    std::int64_t millis;
};

void setAll(DGregorianCalendar& calendar, const FieldValues& fields)
{
    for (const auto& field : fields)
        calendar.set(field.first, field.second);
}

// A fresh calendar for each case keeps stamps and values of one row from deciding the next. The
// first day of the week is set after the clear, while the minimum of four days for week 1 stays as
// the constructor left it.
void expectTimes(const TimeCase* cases, std::size_t count, int firstDayOfWeek = DCalendar::SUNDAY)
{
    for (std::size_t i = 0; i < count; ++i) {
        DGregorianCalendarPtr calendar = clearedCalendar(fixedZone(0));
        calendar->setFirstDayOfWeek(firstDayOfWeek);
        setAll(*calendar, cases[i].sets);
        EXPECT_EQ(calendar->getTimeInMillis(), cases[i].millis) << cases[i].name;
    }
}

const int YEAR = DCalendar::YEAR;
const int MONTH = DCalendar::MONTH;
const int DATE = DCalendar::DATE;
const int DOW = DCalendar::DAY_OF_WEEK;

} // namespace

TEST(DGregorianCalendarTime, EachGroupOfDateFieldsNamesTheDay)
{
    // Fields not given fall back to 1 January 1970, 00:00. Weeks start on Sunday here, so week 1
    // of 2009 begins on 4 January and week 53 begins 52 * 7 = 364 days later, on 3 January 2010. A
    // negative DAY_OF_WEEK_IN_MONTH counts from the end of the month: the Tuesdays of February
    // 2008 end with the 19th and the 26th, so -2 names the 19th. Day of year 60 is 1 March in 2009
    // but 29 February in 2008.
    const TimeCase cases[] = {
        { "nothing set", {}, 0 },
        { "six fields",
            { { YEAR, 2009 }, { MONTH, 7 }, { DATE, 5 }, { DCalendar::HOUR_OF_DAY, 13 },
                { DCalendar::MINUTE, 45 }, { DCalendar::SECOND, 30 } },
            utc(2009, 7, 5, 13, 45, 30) },
        { "year alone", { { YEAR, 2009 } }, utc(2009, 0, 1) },
        { "month alone", { { MONTH, 5 } }, utc(1970, 5, 1) },
        // 1 to 3 January 2009 are only three days: week 1 is 4 to 10 January.
        { "week of year", { { YEAR, 2009 }, { DCalendar::WEEK_OF_YEAR, 1 }, { DOW, DCalendar::MONDAY } },
            utc(2009, 0, 5) },
        { "week of year 53 rolls into the next year",
            { { YEAR, 2009 }, { DCalendar::WEEK_OF_YEAR, 53 }, { DOW, DCalendar::SUNDAY } },
            utc(2010, 0, 3) },
        { "week of month",
            { { YEAR, 2009 }, { MONTH, 0 }, { DCalendar::WEEK_OF_MONTH, 2 }, { DOW, DCalendar::WEDNESDAY } },
            utc(2009, 0, 14) },
        { "week of month 0 is the partial first week",
            { { YEAR, 2009 }, { MONTH, 0 }, { DCalendar::WEEK_OF_MONTH, 0 }, { DOW, DCalendar::FRIDAY } },
            utc(2009, 0, 2) },
        { "day of week in month",
            { { YEAR, 2009 }, { MONTH, 0 }, { DOW, DCalendar::TUESDAY },
                { DCalendar::DAY_OF_WEEK_IN_MONTH, 2 } },
            utc(2009, 0, 13) },
        { "last Sunday of March",
            { { YEAR, 2009 }, { MONTH, 2 }, { DOW, DCalendar::SUNDAY },
                { DCalendar::DAY_OF_WEEK_IN_MONTH, -1 } },
            utc(2009, 2, 29) },
        { "second last Tuesday of February in a leap year",
            { { YEAR, 2008 }, { MONTH, 1 }, { DOW, DCalendar::TUESDAY },
                { DCalendar::DAY_OF_WEEK_IN_MONTH, -2 } },
            utc(2008, 1, 19) },
        { "day of year", { { YEAR, 2009 }, { DCalendar::DAY_OF_YEAR, 60 } }, utc(2009, 2, 1) },
        { "day of year in a leap year", { { YEAR, 2008 }, { DCalendar::DAY_OF_YEAR, 60 } },
            utc(2008, 1, 29) },
        { "leap day", { { YEAR, 2000 }, { MONTH, 1 }, { DATE, 29 } }, utc(2000, 1, 29) },
        { "no leap day in 1900", { { YEAR, 1900 }, { MONTH, 1 }, { DATE, 29 } }, utc(1900, 2, 1) },
        // A week field without a day of the week does not count.
        { "week without weekday", { { YEAR, 2009 }, { MONTH, 3 }, { DCalendar::WEEK_OF_MONTH, 3 } },
            utc(2009, 3, 1) },
    };
    expectTimes(cases, sizeof cases / sizeof cases[0]);
}

TEST(DGregorianCalendarTime, WeeksCountFromTheFirstDayOfTheWeek)
{
    // With Monday as the first day, 1 to 4 January 2009 are four days and already make week 1,
    // whereas the Sunday count leaves only three days before its first full week. Week 53 then
    // runs from 28 December 2009 to 3 January 2010, and its Sunday is the last day.
    const TimeCase cases[] = {
        // Monday 5 to Sunday 11 January is the second week of January 2009.
        { "week of month",
            { { YEAR, 2009 }, { MONTH, 0 }, { DCalendar::WEEK_OF_MONTH, 2 }, { DOW, DCalendar::SUNDAY } },
            utc(2009, 0, 11) },
        // ISO week 1 of 2009 starts on Monday 29 December 2008.
        { "week of year", { { YEAR, 2009 }, { DCalendar::WEEK_OF_YEAR, 1 }, { DOW, DCalendar::MONDAY } },
            utc(2008, 11, 29) },
        { "week of year 53", { { YEAR, 2009 }, { DCalendar::WEEK_OF_YEAR, 53 }, { DOW, DCalendar::SUNDAY } },
            utc(2010, 0, 3) },
    };
    expectTimes(cases, sizeof cases / sizeof cases[0], DCalendar::MONDAY);
}

TEST(DGregorianCalendarTime, TheMostRecentGroupWins)
{
    // The first two rows hold the same five fields and differ only in order: Friday of week 3
    // gives the 23rd, a day of month set last gives the 10th. In the last row the week number is
    // older than month and date, but the later weekday lifts the whole group, so Saturday of week
    // 2, 17 January, beats 10 June.
    const TimeCase cases[] = {
        { "week group set last",
            { { YEAR, 2009 }, { MONTH, 0 }, { DATE, 10 }, { DCalendar::WEEK_OF_MONTH, 3 },
                { DOW, DCalendar::FRIDAY } },
            utc(2009, 0, 23) },
        { "day of month set last",
            { { YEAR, 2009 }, { MONTH, 0 }, { DCalendar::WEEK_OF_MONTH, 3 }, { DOW, DCalendar::FRIDAY },
                { DATE, 10 } },
            utc(2009, 0, 10) },
        { "day of year set last",
            { { YEAR, 2009 }, { MONTH, 5 }, { DATE, 10 }, { DCalendar::DAY_OF_YEAR, 32 } }, utc(2009, 1, 1) },
        // The week group's stamp is the newer of its two fields.
        { "weekday renews the week group",
            { { YEAR, 2009 }, { DCalendar::WEEK_OF_YEAR, 2 }, { MONTH, 5 }, { DATE, 10 },
                { DOW, DCalendar::SATURDAY } },
            utc(2009, 0, 17) },
    };
    expectTimes(cases, sizeof cases / sizeof cases[0]);

    // After a read every field is computed: only what is set again is the caller's own.
    DGregorianCalendarPtr calendar = clearedCalendar(fixedZone(0));
    calendar->set(2009, 7, 5, 13, 45, 30);
    calendar->get(DCalendar::DAY_OF_WEEK);
    // The day of year replaces month and date, while the year and the time of day still come from
    // the computed fields. Ignoring computed fields altogether would lose 2009 and 13:45:30.
    calendar->set(DCalendar::DAY_OF_YEAR, 1);
    EXPECT_EQ(calendar->getTimeInMillis(), utc(2009, 0, 1, 13, 45, 30));
}

TEST(DGregorianCalendarTime, OutOfRangeValuesRollOver)
{
    // Months divide downwards into years: -25 is -3 * 12 + 11, so 2009 becomes 2006 and the month
    // December. Day 400 from January 2009 lies 34 days after day 366, which is 1 January 2010, and
    // so gives 4 February. In the last rows 40000000 minutes are 2400000000000 ms, far beyond an
    // int, so a product formed in 32 bits would fail there.
    const TimeCase cases[] = {
        { "month 12", { { YEAR, 2009 }, { MONTH, 12 }, { DATE, 1 } }, utc(2010, 0, 1) },
        { "month -1", { { YEAR, 2009 }, { MONTH, -1 }, { DATE, 1 } }, utc(2008, 11, 1) },
        { "month -25", { { YEAR, 2009 }, { MONTH, -25 }, { DATE, 1 } }, utc(2006, 11, 1) },
        { "day 0", { { YEAR, 2009 }, { MONTH, 2 }, { DATE, 0 } }, utc(2009, 1, 28) },
        { "day 400", { { YEAR, 2009 }, { MONTH, 0 }, { DATE, 400 } }, utc(2010, 1, 4) },
        { "hour 25",
            { { YEAR, 2009 }, { MONTH, 0 }, { DATE, 1 }, { DCalendar::HOUR_OF_DAY, 25 },
                { DCalendar::MINUTE, 0 }, { DCalendar::SECOND, 0 } },
            utc(2009, 0, 2, 1) },
        { "minute -1",
            { { YEAR, 2009 }, { MONTH, 0 }, { DATE, 1 }, { DCalendar::HOUR_OF_DAY, 0 },
                { DCalendar::MINUTE, -1 }, { DCalendar::SECOND, 0 } },
            utc(2008, 11, 31, 23, 59) },
        { "millisecond 1500", { { DCalendar::MILLISECOND, 1500 } }, 1500 },
        // The time of day is summed in 64 bits: these overflow 32.
        { "minutes past 32 bits", { { DCalendar::MINUTE, 40000000 } }, 40000000LL * 60000 },
        { "largest second", { { DCalendar::SECOND, INT_MAX } }, INT_MAX * 1000LL },
        { "smallest hour", { { DCalendar::HOUR_OF_DAY, INT_MIN } }, INT_MIN * MILLIS_PER_HOUR },
    };
    expectTimes(cases, sizeof cases / sizeof cases[0]);
}

TEST(DGregorianCalendarTime, HourFieldsAndHalfOfTheDay)
{
    // No date is set, so the expected value is the hour of 1 January 1970 in milliseconds. HOUR
    // counts within the half day, and 3 with PM is 3 + 12 = 15; PM alone takes HOUR as 0 and gives
    // 12. HOUR_OF_DAY and the pair of HOUR and AM_PM compete, and the newer side decides.
    const TimeCase cases[] = {
        { "hour and PM", { { DCalendar::HOUR, 3 }, { DCalendar::AM_PM, DCalendar::PM } },
            15 * MILLIS_PER_HOUR },
        { "PM alone", { { DCalendar::AM_PM, DCalendar::PM } }, 12 * MILLIS_PER_HOUR },
        { "hour of day newer",
            { { DCalendar::HOUR, 3 }, { DCalendar::AM_PM, DCalendar::PM }, { DCalendar::HOUR_OF_DAY, 9 } },
            9 * MILLIS_PER_HOUR },
        { "PM newer than hour of day",
            { { DCalendar::HOUR_OF_DAY, 9 }, { DCalendar::HOUR, 4 }, { DCalendar::AM_PM, DCalendar::PM } },
            16 * MILLIS_PER_HOUR },
        // Without a set HOUR, a later AM_PM leaves HOUR_OF_DAY as it is.
        { "PM after hour of day alone",
            { { DCalendar::HOUR_OF_DAY, 9 }, { DCalendar::AM_PM, DCalendar::PM } }, 9 * MILLIS_PER_HOUR },
        { "PM before hour of day", { { DCalendar::AM_PM, DCalendar::PM }, { DCalendar::HOUR_OF_DAY, 7 } },
            7 * MILLIS_PER_HOUR },
        { "hour after PM", { { DCalendar::AM_PM, DCalendar::PM }, { DCalendar::HOUR, 5 } },
            17 * MILLIS_PER_HOUR },
    };
    expectTimes(cases, sizeof cases / sizeof cases[0]);

    DGregorianCalendarPtr afternoon = clearedCalendar(fixedZone(0));
    // AM is the newest field and contradicts hour 14, but HOUR was never set, so the hour of day
    // has to stand.
    setAll(*afternoon,
        { { YEAR, 2009 }, { MONTH, 7 }, { DATE, 5 }, { DCalendar::HOUR_OF_DAY, 14 },
            { DCalendar::AM_PM, DCalendar::AM } });
    // The number is 14461 days of 86400000 ms plus 14 hours: 5 August 2009, 14:00 UTC.
    EXPECT_EQ(afternoon->getTimeInMillis(), 1249480800000);
    EXPECT_EQ(afternoon->get(DCalendar::HOUR_OF_DAY), 14);

    // Switching a read calendar to the afternoon.
    DGregorianCalendarPtr calendar = clearedCalendar(fixedZone(0));
    calendar->set(2009, 7, 5, 9, 30, 0);
    // This read is needed for what follows: it computes HOUR as 9, so the PM set next has an hour
    // to join and gives 9 + 12 = 21. Without it HOUR would be unset and the PM would leave 9
    // o'clock in place.
    EXPECT_EQ(calendar->get(DCalendar::AM_PM), DCalendar::AM);
    calendar->set(DCalendar::AM_PM, DCalendar::PM);
    EXPECT_EQ(calendar->get(DCalendar::HOUR_OF_DAY), 21);
    EXPECT_EQ(calendar->getTimeInMillis(), utc(2009, 7, 5, 21, 30));
}

TEST(DGregorianCalendarTime, TheCutOverAndTheEras)
{
    struct Case {
        const char* name;
        int era; // -1: not set
        int year, month, date;
        std::int64_t millis;
        // What the fields read after normalizing; it differs from what was set for a day in the
        // gap, for year 0 and for day 0.
        int readEra, readYear, readMonth, readDate;
    };
    // Midnight UTC at the start of 15 October 1582, the first Gregorian day; the day before it is
    // 4 October in the Julian calendar.
    const std::int64_t cutover = -12219292800000;
    // Julian 5 October is the same day as Gregorian 15 October, so 10 October, taken as Julian,
    // lies five days after the cut-over and reads back as 20 October. For julianUtc the years
    // before 1 are astronomical: 1 BC is 0 and 500 BC is -499. The year 1500 has a leap day
    // because the Julian rule makes each fourth year a leap year.
    const Case cases[] = {
        { "last Julian day", -1, 1582, 9, 4, cutover - MILLIS_PER_DAY, 1, 1582, 9, 4 },
        { "first Gregorian day", -1, 1582, 9, 15, cutover, 1, 1582, 9, 15 },
        // The days that no calendar names are read as Julian dates.
        { "inside the gap", -1, 1582, 9, 10, cutover + 5 * MILLIS_PER_DAY, 1, 1582, 9, 20 },
        { "Julian leap day", -1, 1500, 1, 29, julianUtc(1500, 1, 29), 1, 1500, 1, 29 },
        { "year 1", 1, 1, 0, 1, julianUtc(1, 0, 1), 1, 1, 0, 1 },
        { "1 BC", 0, 1, 0, 1, julianUtc(0, 0, 1), 0, 1, 0, 1 },
        { "leap day of 1 BC", 0, 1, 1, 29, julianUtc(0, 1, 29), 0, 1, 1, 29 },
        { "500 BC", 0, 500, 5, 15, julianUtc(-499, 5, 15), 0, 500, 5, 15 },
        // Year 0 of era AD is 1 BC.
        { "year 0", -1, 0, 11, 31, julianUtc(0, 11, 31), 0, 1, 11, 31 },
        { "day before year 1", 1, 1, 0, 0, julianUtc(0, 11, 31), 0, 1, 11, 31 },
    };
    for (const Case& c : cases) {
        DGregorianCalendarPtr calendar = clearedCalendar(fixedZone(0));
        // An era of -1 must not be passed on, since the conversion would refuse it; left unset,
        // the era counts as AD.
        if (c.era >= 0)
            calendar->set(DCalendar::ERA, c.era);
        setAll(*calendar, { { YEAR, c.year }, { MONTH, c.month }, { DATE, c.date } });
        EXPECT_EQ(calendar->getTimeInMillis(), c.millis) << c.name;
        EXPECT_EQ(calendar->get(DCalendar::ERA), c.readEra) << c.name;
        EXPECT_EQ(calendar->get(YEAR), c.readYear) << c.name;
        EXPECT_EQ(calendar->get(MONTH), c.readMonth) << c.name;
        EXPECT_EQ(calendar->get(DATE), c.readDate) << c.name;
    }
}

TEST(DGregorianCalendarTime, InvalidEraIsRefusedAndChangesNothing)
{
    DGregorianCalendarPtr calendar = clearedCalendar(fixedZone(0));
    calendar->set(DCalendar::ERA, 2);
    // set takes the era without complaint, and the value is checked when the time is computed from
    // the fields.
    EXPECT_EQ(
        thrownMessage<DIllegalArgumentExceptionPtr>([&] { calendar->getTimeInMillis(); }), "Invalid era");
    // The failed conversion must not mark the time as valid, or the next read would return a time
    // that was never computed.
    EXPECT_FALSE(calendar->isTimeSet);
    calendar->set(DCalendar::ERA, -1);
    // Reading a field first needs the time, so a get meets the same refusal, even for a field
    // other than the era.
    EXPECT_EQ(
        thrownMessage<DIllegalArgumentExceptionPtr>([&] { calendar->get(DCalendar::YEAR); }), "Invalid era");
}

TEST(DGregorianCalendarTime, ZoneAndCallerOffsets)
{
    DGregorianCalendarPtr east = clearedCalendar(fixedZone(3600000));
    east->set(1970, 0, 1, 0, 0, 0);
    // Wall time minus offset gives UTC: midnight one hour east is 23:00 UTC of the day before.
    EXPECT_EQ(east->getTimeInMillis(), -3600000);

    DGregorianCalendarPtr west = clearedCalendar(fixedZone(-28800000));
    west->set(2009, 7, 5, 13, 45, 30);
    EXPECT_EQ(west->getTimeInMillis(), utc(2009, 7, 5, 21, 45, 30));

    // The caller's ZONE_OFFSET replaces the zone and brings DST_OFFSET with it.
    DGregorianCalendarPtr own = clearedCalendar(fixedZone(-28800000));
    own->set(2009, 7, 5, 13, 45, 30);
    own->set(DCalendar::ZONE_OFFSET, 3600000);
    own->set(DCalendar::DST_OFFSET, 1800000);
    // The two offsets add up to one and a half hours, so 13:45:30 becomes 12:15:30 UTC. The zone's
    // own eight hours west play no part.
    EXPECT_EQ(own->getTimeInMillis(), utc(2009, 7, 5, 12, 15, 30));

    // DST_OFFSET alone is ignored.
    DGregorianCalendarPtr dstOnly = clearedCalendar(fixedZone(0));
    dstOnly->set(2009, 7, 5, 13, 45, 30);
    dstOnly->set(DCalendar::DST_OFFSET, 1800000);
    // If DST_OFFSET counted without ZONE_OFFSET, the result would be 13:15:30.
    EXPECT_EQ(dstOnly->getTimeInMillis(), utc(2009, 7, 5, 13, 45, 30));
}

using DGregorianCalendarDefaultZone = DefaultZoneTest;

TEST_F(DGregorianCalendarDefaultZone, SixFieldConstructorSetsTheEraAndLeavesTheTime)
{
    DGregorianCalendarPtr calendar(new DGregorianCalendar(2009, 7, 5, 13, 45, 30));
    // The constructor stores the fields and leaves the conversion to the first read, so a caller
    // can still set more fields before the time is computed.
    EXPECT_FALSE(calendar->isTimeSet);
    EXPECT_TRUE(calendar->isSet(DCalendar::ERA));
    EXPECT_FALSE(calendar->isSet(DCalendar::MILLISECOND));
    const int* stamps = calendar->stamp->data;
    // The era is stamped before the year, and the other fields follow as if they had been set one
    // after another.
    EXPECT_LT(stamps[DCalendar::ERA], stamps[YEAR]);
    EXPECT_LT(stamps[DCalendar::MINUTE], stamps[DCalendar::SECOND]);
    EXPECT_EQ(calendar->get(DCalendar::DAY_OF_WEEK), DCalendar::WEDNESDAY);
}

TEST(DGregorianCalendarTime, InstantsRoundTripThroughTheirFields)
{
    const std::int64_t cutover = -12219292800000;
    // Instants spread over 10000 BC to 10000 AD by a fixed linear congruential sequence.
    std::uint64_t state = 12345;
    for (int i = 0; i < 4000; ++i) {
        // The unsigned product wraps modulo 2^64 by the rules of the language. With the fixed
        // start value each run tests the same instants, so a failure can be repeated.
        state = state * 6364136223846793005u + 1442695040888963407u;
        const std::int64_t span = 20000 * 366 * MILLIS_PER_DAY;
        // The remainder lies between 0 and span - 1; taking off half the span spreads the instants
        // about evenly before and after 1970.
        const std::int64_t millis
            = static_cast<std::int64_t>(state % static_cast<std::uint64_t>(span)) - span / 2;
        // Odd rounds use a zone five and a half hours east, so that local and UTC dates often
        // differ and the minutes shift as well.
        const int rawOffset = i % 2 == 0 ? 0 : 19800000;
        DGregorianCalendarPtr from(new DGregorianCalendar(fixedZone(rawOffset)));
        from->setTimeInMillis(millis);
        const int era = from->get(DCalendar::ERA);
        const int year = from->get(YEAR);
        const int month = from->get(MONTH);
        const int date = from->get(DATE);

        // The day agrees with an independent count in the calendar of that side of the cut-over.
        const std::int64_t wall = millis + rawOffset;
        // Division in C++ cuts towards zero, so negative times are moved down first. For a wall
        // time of -1 this gives (-1 - 86400000 + 1) / 86400000 = -1, the last day of 1969, where a
        // plain division would give 0.
        const std::int64_t day = (wall >= 0 ? wall : wall - MILLIS_PER_DAY + 1) / MILLIS_PER_DAY;
        // The helpers need years without a gap between the eras: 1 BC becomes 0 and 2 BC becomes
        // -1.
        const std::int64_t astronomicalYear = era == DGregorianCalendar::AD ? year : 1 - year;
        // The cut-over is compared with wall time, so the change of calendar falls on local
        // midnight in both zones. The helpers count months from 1, hence month + 1.
        const std::int64_t expectedDay = wall >= cutover ? gregorianDays(astronomicalYear, month + 1, date)
                                                         : julianDays(astronomicalYear, month + 1, date);
        // An ASSERT ends the test at the first wrong instant, which keeps one mistake from
        // printing thousands of failures.
        ASSERT_EQ(day, expectedDay) << millis;

        DGregorianCalendarPtr to = clearedCalendar(fixedZone(rawOffset));
        // The era has to go along: without it a year BC would be taken as AD. Together with the
        // zone these eight fields fix the instant to the millisecond.
        setAll(*to,
            { { DCalendar::ERA, era }, { YEAR, year }, { MONTH, month }, { DATE, date },
                { DCalendar::HOUR_OF_DAY, from->get(DCalendar::HOUR_OF_DAY) },
                { DCalendar::MINUTE, from->get(DCalendar::MINUTE) },
                { DCalendar::SECOND, from->get(DCalendar::SECOND) },
                { DCalendar::MILLISECOND, from->get(DCalendar::MILLISECOND) } });
        ASSERT_EQ(to->getTimeInMillis(), millis) << "offset " << rawOffset;
        // Day of year and weekday were not among the fields set, so they show that the second
        // calendar derives them again from the rebuilt time.
        ASSERT_EQ(to->get(DCalendar::DAY_OF_YEAR), from->get(DCalendar::DAY_OF_YEAR)) << millis;
        ASSERT_EQ(to->get(DCalendar::DAY_OF_WEEK), from->get(DCalendar::DAY_OF_WEEK)) << millis;
    }
}
