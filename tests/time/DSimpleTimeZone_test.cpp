/*
 * Checks how DSimpleTimeZone decodes a pair of daylight rules and applies them to a local date.
 * zoneWith() builds a zone from a Rule, expectOffsets() asks it for the offset at a list of
 * standard-time moments, and the tables place rows just before and exactly at the transitions.
 * getOffset() answers the raw offset, plus the savings when the moment lies in daylight time.
 * Further tests cover the arguments that are refused, the decoded rule modes, cloning and the
 * class record. Months count from 0, days of the week from Sunday = 1, and times and offsets are
 * in milliseconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "lang/DSystem.h"
#include "support/ThrowHelpers.h"
#include "time/DSimpleTimeZone.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

constexpr std::int32_t HOUR = 3600000;
constexpr std::int32_t SUNDAY = 1;
constexpr std::int32_t THURSDAY = 5;
constexpr std::int32_t FRIDAY = 6;
constexpr std::int32_t SATURDAY = 7;

// The eight rule arguments in constructor order.
struct Rule {
    // The signs choose the kind of rule. With day of week 0, day is a day of the month. With a
    // positive day of week, day is its occurrence in the month, counted from the end if negative.
    // With a negative day of week, a positive day means on or after that date and a negative one
    // on or before it. A day of 0 switches daylight time off.
    std::int32_t startMonth, startDay, startDayOfWeek, startTime, endMonth, endDay, endDayOfWeek, endTime;
};

// The constructor checks its arguments, so a bad rule or savings value throws out of this call;
// the constructor test relies on that.
DSimpleTimeZonePtr zoneWith(std::int32_t raw, const Rule& r, std::int32_t savings = HOUR)
{
    return new DSimpleTimeZone(raw, "Test", r.startMonth, r.startDay, r.startDayOfWeek, r.startTime,
        r.endMonth, r.endDay, r.endDayOfWeek, r.endTime, savings);
}

// First Sunday of April to last Sunday of October, both at 02:00 on the wall clock.
const Rule US_RULE = { 3, 1, 1, 7200000, 9, -1, 1, 7200000 };
// Last Sunday of October to last Sunday of March. The start month lies after the end month, so
// daylight time runs across the new year.
const Rule SYDNEY_RULE = { 9, -1, 1, 7200000, 2, -1, 1, 7200000 };

// A local standard date and time with the offset the zone must answer for it.
struct OffsetCase {
    const char* what;
    // millis is standard time of day even in summer, so a transition given in daylight time
    // appears here earlier by the savings.
    std::int32_t year, month, day, dayOfWeek, millis;
    std::int32_t expected;
};

void expectOffsets(DSimpleTimeZone& zone, const OffsetCase* cases, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const OffsetCase& c = cases[i];
        // The era is fixed at 1. This form of getOffset() takes no month length and works it out
        // from year and month.
        EXPECT_EQ(zone.getOffset(1, c.year, c.month, c.day, c.dayOfWeek, c.millis), c.expected) << c.what;
    }
}

} // namespace

TEST(DSimpleTimeZone, NorthernRuleAroundItsTransitions)
{
    DSimpleTimeZonePtr pst = zoneWith(-28800000, US_RULE);
    // In daylight time the answer is -28800000 + 3600000 = -25200000. The start is inclusive and
    // the end exclusive, each tested to the millisecond. The row for 18 October shows that -1
    // picks the last Sunday and not an earlier one.
    const OffsetCase cases[] = {
        { "before the first Sunday of April", 2009, 3, 5, SUNDAY, 7199999, -28800000 },
        { "at the start time", 2009, 3, 5, SUNDAY, 7200000, -25200000 },
        { "the day before", 2009, 3, 4, SATURDAY, 43200000, -28800000 },
        { "summer", 2009, 6, 15, 4, 0, -25200000 },
        // The end time is a daylight time: 01:00 standard is 02:00 daylight.
        { "just before the end", 2009, 9, 25, SUNDAY, 3599999, -25200000 },
        { "at the end", 2009, 9, 25, SUNDAY, 3600000, -28800000 },
        { "the Sunday before the last", 2009, 9, 18, SUNDAY, 3600000, -25200000 },
        { "winter", 2009, 0, 15, FRIDAY, 0, -28800000 },
    };
    expectOffsets(*pst, cases, sizeof cases / sizeof cases[0]);
}

TEST(DSimpleTimeZone, SouthernRuleSpansTheNewYear)
{
    DSimpleTimeZonePtr sydney = zoneWith(36000000, SYDNEY_RULE);
    // With the start after the end in the year, a moment is in daylight time if it is past the
    // start or before the end. January and December therefore both answer 36000000 + 3600000 =
    // 39600000, and June the raw offset.
    const OffsetCase cases[] = {
        { "January", 2009, 0, 15, THURSDAY, 0, 39600000 },
        { "June", 2009, 5, 15, 2, 0, 36000000 },
        { "just before the end, last Sunday of March", 2009, 2, 29, SUNDAY, 3599999, 39600000 },
        { "at the end", 2009, 2, 29, SUNDAY, 3600000, 36000000 },
        { "before the start, last Sunday of October", 2009, 9, 25, SUNDAY, 7199999, 36000000 },
        { "at the start", 2009, 9, 25, SUNDAY, 7200000, 39600000 },
        { "December", 2009, 11, 31, THURSDAY, 86399999, 39600000 },
    };
    expectOffsets(*sydney, cases, sizeof cases / sizeof cases[0]);
}

TEST(DSimpleTimeZone, EndTimeLateInTheDayCarriesIntoTheNextDay)
{
    // Last Friday of April 00:00 to last Thursday of September 23:00; September 24 2009 is
    // that Thursday.
    DSimpleTimeZonePtr cairo = zoneWith(7200000, { 3, -1, 6, 0, 8, -1, 5, 82800000 });
    // The end at 82800000 daylight time is 79200000 standard time. At 84600000 the added hour
    // gives 88200000, past the 86400000 of a day, so the comparison has to move on to Friday;
    // without that, 00:30 would seem to lie before 23:00. On 30 September the carry even leaves
    // the month.
    const OffsetCase cases[] = {
        { "21:59:59.999 standard", 2009, 8, 24, THURSDAY, 79199999, 10800000 },
        { "22:00 standard", 2009, 8, 24, THURSDAY, 79200000, 7200000 },
        { "23:30 standard, after midnight in daylight time", 2009, 8, 24, THURSDAY, 84600000, 7200000 },
        { "last day of September", 2009, 8, 30, 4, 86399999, 7200000 },
        { "before the last Friday of April", 2009, 3, 23, THURSDAY, 86399999, 7200000 },
        { "the last Friday of April", 2009, 3, 24, FRIDAY, 0, 10800000 },
    };
    expectOffsets(*cairo, cases, sizeof cases / sizeof cases[0]);
}

TEST(DSimpleTimeZone, RuleModes)
{
    // The zones have a raw offset of 0, so before must answer 0 and first must answer HOUR. March
    // 2009 begins on a Sunday, which puts the second Sunday on the 8th; its Fridays are the 6th,
    // 13th, 20th and 27th, so -2 picks the 20th.
    struct Case {
        const char* what;
        Rule rule;
        OffsetCase before;
        OffsetCase first;
    };
    // Each rule starts at local midnight; the first day is the first in daylight time.
    const Case cases[] = {
        { "day of month, April 1", { 3, 1, 0, 0, 9, 1, 0, 0 }, { "", 2009, 2, 31, 3, 86399999, 0 },
            { "", 2009, 3, 1, 4, 0, HOUR } },
        { "second Sunday of March", { 2, 2, SUNDAY, 0, 9, 1, 0, 0 },
            { "", 2009, 2, 7, SATURDAY, 86399999, 0 }, { "", 2009, 2, 8, SUNDAY, 0, HOUR } },
        { "last Sunday of March", { 2, -1, SUNDAY, 0, 9, 1, 0, 0 }, { "", 2009, 2, 22, SUNDAY, 0, 0 },
            { "", 2009, 2, 29, SUNDAY, 0, HOUR } },
        { "second to last Friday of March", { 2, -2, FRIDAY, 0, 9, 1, 0, 0 },
            { "", 2009, 2, 19, THURSDAY, 86399999, 0 }, { "", 2009, 2, 20, FRIDAY, 0, HOUR } },
        { "first Sunday on or after March 9", { 2, 9, -SUNDAY, 0, 9, 1, 0, 0 },
            { "", 2009, 2, 14, SATURDAY, 86399999, 0 }, { "", 2009, 2, 15, SUNDAY, 0, HOUR } },
        { "on or after a day that is a Sunday", { 2, 8, -SUNDAY, 0, 9, 1, 0, 0 },
            { "", 2009, 2, 7, SATURDAY, 86399999, 0 }, { "", 2009, 2, 8, SUNDAY, 0, HOUR } },
        { "last Sunday on or before March 21", { 2, -21, -SUNDAY, 0, 9, 1, 0, 0 },
            { "", 2009, 2, 14, SATURDAY, 86399999, 0 }, { "", 2009, 2, 15, SUNDAY, 0, HOUR } },
    };
    for (const Case& c : cases) {
        DSimpleTimeZonePtr zone = zoneWith(0, c.rule);
        expectOffsets(*zone, &c.before, 1);
        expectOffsets(*zone, &c.first, 1);
        // The offset rows here have empty labels, so the rule is named at this point. HasFailure()
        // covers the whole test and stays true after a failure, so the first name reported is the
        // one to look at.
        if (HasFailure())
            ADD_FAILURE() << c.what;
    }
}

TEST(DSimpleTimeZone, RuleDaysOutsideTheRuleMonthKeepTheirRealDate)
{
    // First Saturday on or after March 30 at 22:00: in 2009 that is April 4, not April 1.
    DSimpleTimeZonePtr godthab = zoneWith(-10800000, { 2, 30, -7, 79200000, 9, 30, -7, 79200000 });
    // The rule day may run past its month: 30 March 2009 is a Monday, so the Saturday is 30 + 5 =
    // 35 March, or 4 April. 30 October 2011 is a Sunday, so the end falls on 36 October, or 5
    // November. Dates in the following month must be compared with that day, not taken as past the
    // rule.
    const OffsetCase godthabCases[] = {
        { "April 1 2009", 2009, 3, 1, 4, 0, -10800000 },
        { "April 4 2009 before 22:00", 2009, 3, 4, SATURDAY, 79199999, -10800000 },
        { "April 4 2009 at 22:00", 2009, 3, 4, SATURDAY, 79200000, -7200000 },
        // First Saturday on or after October 30 2011 is November 5; 21:00 standard is 22:00
        // daylight.
        { "November 1 2011", 2011, 10, 1, 3, 0, -7200000 },
        { "November 5 2011 before the end", 2011, 10, 5, SATURDAY, 75599999, -7200000 },
        { "November 5 2011 at the end", 2011, 10, 5, SATURDAY, 75600000, -10800000 },
    };
    expectOffsets(*godthab, godthabCases, sizeof godthabCases / sizeof godthabCases[0]);

    // Last Sunday on or before April 2: in 2009 that is March 29.
    DSimpleTimeZonePtr early = zoneWith(0, { 3, -2, -1, 0, 9, 1, 0, 0 });
    // The opposite case: 2 April 2009 is a Thursday, and four days back leads into March. Daylight
    // time thus begins in the month before the rule's own month.
    const OffsetCase earlyCases[] = {
        { "March 28 2009", 2009, 2, 28, SATURDAY, 86399999, 0 },
        { "March 29 2009", 2009, 2, 29, SUNDAY, 0, HOUR },
        { "April 1 2009", 2009, 3, 1, 4, 0, HOUR },
    };
    expectOffsets(*early, earlyCases, sizeof earlyCases / sizeof earlyCases[0]);
}

TEST(DSimpleTimeZone, OwnSavingsInDaylightTime)
{
    DSimpleTimeZonePtr lordHowe = zoneWith(37800000, SYDNEY_RULE, 1800000);
    // The zone's own savings are added and not a fixed hour: 37800000 + 1800000 = 39600000.
    EXPECT_EQ(lordHowe->getOffset(1, 2009, 0, 15, THURSDAY, 0), 39600000);
    EXPECT_EQ(lordHowe->getOffset(1, 2009, 5, 15, 2, 0), 37800000);
    EXPECT_EQ(lordHowe->getDSTSavings(), 1800000);
    // The end time is compared in daylight time, 30 minutes ahead here.
    EXPECT_EQ(lordHowe->getOffset(1, 2009, 2, 29, SUNDAY, 5399999), 39600000);
    // 7200000 - 1800000 = 5400000 is the first millisecond after the end. With an hour of savings
    // it would have been 3600000.
    EXPECT_EQ(lordHowe->getOffset(1, 2009, 2, 29, SUNDAY, 5400000), 37800000);
}

TEST(DSimpleTimeZone, NoDaylightBeforeTheCommonEraOrForAFixedZone)
{
    DSimpleTimeZonePtr pst = zoneWith(-28800000, US_RULE);
    // 15 July would be daylight time under this rule. Era 0 rules it out, and so does a negative
    // year in era 1 below.
    EXPECT_EQ(pst->getOffset(0, 2009, 6, 15, 4, 0), -28800000);
    EXPECT_EQ(pst->getOffset(1, -5, 6, 15, 4, 0), -28800000);

    // Without rule arguments the zone has no daylight time and reports savings of 0.
    DSimpleTimeZonePtr fixed(new DSimpleTimeZone(19800000, "Fixed"));
    EXPECT_FALSE(fixed->useDaylightTime());
    EXPECT_EQ(fixed->getDSTSavings(), 0);
    for (std::int32_t month = 0; month < 12; ++month)
        EXPECT_EQ(fixed->getOffset(1, 2009, month, 1, SUNDAY, 0), 19800000) << month;
    fixed->setRawOffset(-3600000);
    EXPECT_EQ(fixed->getRawOffset(), -3600000);
    // A changed raw offset shows in the next answer. This form takes the month length, 31, as its
    // last argument.
    EXPECT_EQ(fixed->getOffset(0, 44, 2, 15, 2, 43200000, 31), -3600000);
}

TEST(DSimpleTimeZone, OffsetArgumentChecks)
{
    DSimpleTimeZonePtr zone = zoneWith(0, US_RULE);
    // February 29 is valid where the year is a leap year by the zone's rule.
    struct LeapCase {
        std::int32_t year;
        bool accepted;
    };
    const LeapCase leapCases[] = { { 1500, true }, { 2000, true }, { 1700, false }, { 1900, false } };
    // 1500 passes because years before the Gregorian change follow the Julian rule, while 1700 and
    // 1900 do not. The weekday is not checked against the date: SUNDAY is accepted for 29 February
    // 2000, which was a Tuesday. "<null>" stands for an exception without a message.
    for (const LeapCase& c : leapCases) {
        const std::string message = thrownMessage<DIllegalArgumentExceptionPtr>(
            [&] { zone->getOffset(1, c.year, 1, 29, SUNDAY, 0); });
        EXPECT_EQ(message, c.accepted ? "<no exception>" : "<null>") << c.year;
    }
    EXPECT_EQ(
        thrownMessage<DIllegalArgumentExceptionPtr>([&] { zone->getOffset(1, 2009, 12, 1, SUNDAY, 0); }),
        "Illegal month 12");
    EXPECT_EQ(
        thrownMessage<DIllegalArgumentExceptionPtr>([&] { zone->getOffset(1, 2009, -1, 1, SUNDAY, 0); }),
        "Illegal month -1");

    struct Case {
        std::int32_t era, month, day, dayOfWeek, millis, monthLength;
    };
    // The rows step just outside the ranges: era 0 to 1, month 0 to 11, day of week 1 to 7, millis
    // below 86400000 and month length 28 to 31. The day is measured against the length passed in,
    // so 31 with a length of 30 is refused even for January. A bad month gives no message in this
    // form, unlike the shorter one above.
    const Case refused[] = {
        { 2, 0, 1, 1, 0, 31 },
        { -1, 0, 1, 1, 0, 31 },
        { 1, 12, 1, 1, 0, 31 },
        { 1, 0, 0, 1, 0, 31 },
        { 1, 0, 31, 1, 0, 30 },
        { 1, 0, 1, 0, 0, 31 },
        { 1, 0, 1, 8, 0, 31 },
        { 1, 0, 1, 1, -1, 31 },
        { 1, 0, 1, 1, 86400000, 31 },
        { 1, 0, 1, 1, 0, 27 },
        { 1, 0, 1, 1, 0, 32 },
    };
    for (const Case& c : refused) {
        EXPECT_EQ(thrownMessage<DIllegalArgumentExceptionPtr>([&] {
            zone->getOffset(c.era, 2009, c.month, c.day, c.dayOfWeek, c.millis, c.monthLength);
        }),
            "<null>")
            << c.era << " " << c.month << " " << c.day << " " << c.dayOfWeek << " " << c.millis << " "
            << c.monthLength;
    }
    // The upper limits themselves are accepted: the last day of the month, day of week 7 and the
    // last millisecond of the day.
    EXPECT_EQ(zone->getOffset(1, 2009, 0, 31, SATURDAY, 86399999, 31), 0);
}

TEST(DSimpleTimeZone, ConstructorChecksWithTheirMessages)
{
    struct Case {
        Rule rule;
        std::int32_t savings;
        const char* message;
    };
    // Messages give the value after decoding, so -8 as a day of week is reported as 8 and day -30
    // as 30, but an occurrence in the month keeps its sign. A time of 86400000, the end of the
    // day, is allowed. February takes days up to 28. The rules are checked before the savings: the
    // last row has both wrong and reports the month.
    const Case cases[] = {
        { { 12, 1, 1, 0, 9, -1, 1, 0 }, HOUR, "Illegal start month 12" },
        { { -1, 1, 1, 0, 9, -1, 1, 0 }, HOUR, "Illegal start month -1" },
        { { 3, 1, 1, 86400000, 9, -1, 1, 0 }, HOUR, "<no exception>" },
        { { 3, 1, 1, 86400001, 9, -1, 1, 0 }, HOUR, "Illegal start time 86400001" },
        { { 3, 1, 1, -1, 9, -1, 1, 0 }, HOUR, "Illegal start time -1" },
        { { 3, 1, -8, 0, 9, -1, 1, 0 }, HOUR, "Illegal start day of week 8" },
        { { 3, 1, 8, 0, 9, -1, 1, 0 }, HOUR, "Illegal start day of week 8" },
        { { 3, 6, 1, 0, 9, -1, 1, 0 }, HOUR, "Illegal start day of week in month 6" },
        { { 3, -6, 1, 0, 9, -1, 1, 0 }, HOUR, "Illegal start day of week in month -6" },
        { { 1, 29, 0, 0, 9, -1, 1, 0 }, HOUR, "Illegal start day 29" },
        { { 1, -30, -1, 0, 9, -1, 1, 0 }, HOUR, "Illegal start day 30" },
        { { 3, -3, 0, 0, 9, -1, 1, 0 }, HOUR, "<no exception>" },
        { { 3, 1, 1, 0, 12, -1, 1, 0 }, HOUR, "Illegal end month 12" },
        { { 3, 1, 1, 0, 9, -1, 1, 86400001 }, HOUR, "Illegal end time 86400001" },
        { { 3, 1, 1, 0, 9, 1, -9, 0 }, HOUR, "Illegal end day of week 9" },
        { { 3, 1, 1, 0, 9, 7, 1, 0 }, HOUR, "Illegal end day of week in month 7" },
        { { 3, 1, 1, 0, 8, 31, 0, 0 }, HOUR, "Illegal end day 31" },
        // A start day of 0 leaves the start rule out unchecked; the end rule is still checked.
        { { 99, 0, 99, -5, 9, -1, 1, 0 }, HOUR, "<no exception>" },
        { { 99, 0, 99, -5, 12, -1, 1, 0 }, HOUR, "Illegal end month 12" },
        { { 3, 1, 1, 0, 9, -1, 1, 0 }, 0, "Illegal DST savings" },
        { { 3, 1, 1, 0, 9, -1, 1, 0 }, -1, "Illegal DST savings" },
        { { 12, 1, 1, 0, 9, -1, 1, 0 }, 0, "Illegal start month 12" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            thrownMessage<DIllegalArgumentExceptionPtr>([&] { zoneWith(0, c.rule, c.savings); }), c.message)
            << c.rule.startMonth << " " << c.rule.startDay << " " << c.rule.startDayOfWeek << " "
            << c.rule.startTime << " " << c.rule.endMonth << " " << c.rule.endDay << " "
            << c.rule.endDayOfWeek << " " << c.rule.endTime << " " << c.savings;
}

TEST(DSimpleTimeZone, RulesAreDecodedIntoModes)
{
    // Decoding moves the signs into the mode and stores plain numbers: 9 with -1 becomes "on or
    // after" with day 9 and weekday 1, and -21 with -7 becomes "on or before" with day 21 and
    // weekday 7.
    DSimpleTimeZonePtr zone = zoneWith(0, { 2, 9, -1, 0, 3, -21, -7, 0 });
    EXPECT_TRUE(zone->useDaylightTime());
    EXPECT_EQ(zone->startMode, DSimpleTimeZone::DOW_GE_DOM_MODE);
    EXPECT_EQ(zone->startDay, 9);
    EXPECT_EQ(zone->startDayOfWeek, 1);
    EXPECT_EQ(zone->endMode, DSimpleTimeZone::DOW_LE_DOM_MODE);
    EXPECT_EQ(zone->endDay, 21);
    EXPECT_EQ(zone->endDayOfWeek, 7);
    EXPECT_EQ(zoneWith(0, US_RULE)->endMode, DSimpleTimeZone::DOW_IN_MONTH_MODE);
    EXPECT_EQ(zoneWith(0, { 3, 1, 0, 0, 9, 1, 0, 0 })->startMode, DSimpleTimeZone::DOM_MODE);
    // An end day of 0 is enough to switch daylight time off, even with a complete start rule.
    EXPECT_FALSE(zoneWith(0, { 3, 1, 1, 0, 9, 0, 1, 0 })->useDaylightTime());
}

TEST(DSimpleTimeZone, CloneAnswersLikeTheOriginal)
{
    DSimpleTimeZonePtr original = zoneWith(37800000, SYDNEY_RULE, 1800000);
    // The cast checks the type of the clone; a null result stops the test before the copy is used.
    DSimpleTimeZonePtr copy = ptrCast<DSimpleTimeZonePtr>(original->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->ID, original->ID);
    EXPECT_EQ(copy->getClass(), DSimpleTimeZone::classRecord.get());
    EXPECT_EQ(copy->getDSTSavings(), 1800000);
    for (std::int32_t month = 0; month < 12; ++month) {
        for (std::int32_t day = 1; day <= 28; day += 3) {
            // Gives a value from 1 to 7 that need not be the real weekday: 1 January 2010 gets 2
            // but was a Friday. That is enough here, since both zones are asked the same question.
            const std::int32_t dayOfWeek = (day + month * 3) % 7 + 1;
            // 5400000 and 7200000 are the end and start times of this rule in standard time, so
            // the samples include the edges of the transitions.
            for (std::int32_t millis : { 0, 5400000, 7200000, 86399999 })
                EXPECT_EQ(copy->getOffset(1, 2010, month, day, dayOfWeek, millis),
                    original->getOffset(1, 2010, month, day, dayOfWeek, millis));
        }
    }
    // Changing the copy must leave the original alone, so the two share no raw offset.
    copy->setRawOffset(0);
    EXPECT_EQ(original->getRawOffset(), 37800000);
}

TEST(DSimpleTimeZone, ClassRecord)
{
    DSystem::initialize(0); // the base record is found by name
    DSimpleTimeZonePtr zone(new DSimpleTimeZone(0, "Z"));
    EXPECT_EQ(utf8(zone->getClass()->getName()), "qcl.util.DSimpleTimeZone");
    EXPECT_EQ(utf8(DTimeZone::classRecord->getName()), "qcl.util.DTimeZone");
    // The superclass must be the very object held in DTimeZone::classRecord, not just a record
    // with the same name.
    DClassPtr base = zone->getClass()->getSuperclass();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(utf8(base->getName()), "qcl.util.DTimeZone");
    EXPECT_EQ(base.get(), DTimeZone::classRecord.get());
}
