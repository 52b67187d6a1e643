/*
 * Checks dates built from fields or from milliseconds, their getters, their comparison and their
 * text. The fixture makes a GMT zone the default before each test and puts the old one back
 * afterwards, so a test may change the default freely. Field work goes through a calendar shared
 * by the dates, which is why leftovers in it and a changed default zone have tests of their own.
 */
#include <gtest/gtest.h>

#include "lang/DExceptions.h"
#include "support/NullGuards.h"
#include "support/TextHelpers.h"
#include "time/CalendarTestSupport.h"
#include "time/DDate.h"

using namespace qcl::lang;
using namespace qcl::util;
using namespace calendartest;

using DDateTest = DefaultZoneTest;

TEST_F(DDateTest, FieldsOfADateBuiltFromFields)
{
    struct Case {
        int year, month, date, hours, minutes, seconds;
        std::int64_t millis;
        int readYear, readMonth, readDate, readHours;
    };
    // The read columns hold the normalized values, not the arguments. Month 12 of year 109 becomes
    // month 0 of year 110, and hour -1 on 1 January 1970 gives -3600000 ms, read back as 31
    // December 1969, 23 o'clock. getYear does not tell the eras apart: 1 BC gives 1 - 1900 =
    // -1899.
    const Case cases[] = {
        { 109, 7, 5, 13, 45, 30, utc(2009, 7, 5, 13, 45, 30), 109, 7, 5, 13 },
        { 109, 0, 32, 0, 0, 0, utc(2009, 1, 1), 109, 1, 1, 0 },
        { 109, 12, 1, 0, 0, 0, utc(2010, 0, 1), 110, 0, 1, 0 },
        { 109, 2, 0, 0, 0, 0, utc(2009, 1, 28), 109, 1, 28, 0 },
        { 70, 0, 1, -1, 0, 0, -MILLIS_PER_HOUR, 69, 11, 31, 23 },
        { 100, 1, 29, 12, 0, 0, utc(2000, 1, 29, 12), 100, 1, 29, 12 },
        // The year counts from 1900: year -1900 is 1 BC, read back as the era's year 1.
        { -1900, 0, 1, 0, 0, 0, julianUtc(0, 0, 1), -1899, 0, 1, 0 },
    };
    for (const Case& c : cases) {
        DDatePtr date(new DDate(c.year, c.month, c.date, c.hours, c.minutes, c.seconds));
        EXPECT_EQ(date->getTime(), c.millis) << c.year << "-" << c.month << "-" << c.date;
        EXPECT_EQ(date->getYear(), c.readYear) << c.millis;
        EXPECT_EQ(date->getMonth(), c.readMonth) << c.millis;
        EXPECT_EQ(date->getDate(), c.readDate) << c.millis;
        EXPECT_EQ(date->getHours(), c.readHours) << c.millis;
    }
    DDatePtr date(new DDate(109, 7, 5, 13, 45, 30));
    EXPECT_EQ(date->getMinutes(), 45);
    EXPECT_EQ(date->getSeconds(), 30);
    DDatePtr midnight(new DDate(109, 7, 5));
    EXPECT_EQ(midnight->getTime(), utc(2009, 7, 5));
}

TEST_F(DDateTest, BuildingFromFieldsIgnoresWhatTheSharedCalendarHolds)
{
    DDatePtr(new DDate(109, 7, 5, 13, 45, 30))->getYear();
    // Leave fields behind that would outrank the date fields if they survived.
    DDate::calendar->set(DCalendar::DAY_OF_YEAR, 100);
    // If these survived, 999 ms would be added and midnight would be taken at one hour east, which
    // is 23:00 UTC of the day before. Day of year 100 would turn 10 January into 10 April.
    DDate::calendar->set(DCalendar::MILLISECOND, 999);
    DDate::calendar->set(DCalendar::ZONE_OFFSET, 3600000);
    DDatePtr date(new DDate(109, 0, 10));
    EXPECT_EQ(date->getTime(), utc(2009, 0, 10));
}

TEST_F(DDateTest, MillisecondDatesAndComparison)
{
    DDatePtr epoch(new DDate(std::int64_t(0)));
    EXPECT_EQ(epoch->getYear(), 70);
    EXPECT_EQ(epoch->getMonth(), 0);
    EXPECT_EQ(epoch->getDate(), 1);
    DDatePtr same(new DDate(std::int64_t(0)));
    DDatePtr later(new DDate(std::int64_t(1)));
    EXPECT_FALSE(epoch->after(same));
    EXPECT_TRUE(later->after(epoch));
    EXPECT_FALSE(epoch->after(later));
    // Two separate objects are not equal even when they hold the same millisecond, so this call
    // cannot be used to compare instants.
    EXPECT_FALSE(epoch->equals(DObjectPtr(same)));
    expectNullGuards({ [&] { epoch->after(nullptr); } }, "null DDate pointer");
    DDatePtr now(new DDate());
    // The clock's exact value is unknown to the test, so a lower bound stands in for it; the
    // machine's clock must be past 1 January 2020.
    EXPECT_GT(now->getTime(), utc(2020, 0, 1));
    EXPECT_EQ(utf8(now->getClass()->getName()), "qcl.util.DDate");
}

TEST_F(DDateTest, TextFormInTheDefaultZone)
{
    struct Case {
        std::int64_t millis;
        const char* text;
    };
    // The row with -1 shows that seconds round down: cutting towards zero would print 00:00:00 of
    // 1 January 1970. The text drops the milliseconds and pads day and time to two digits.
    const Case cases[] = {
        { utc(2009, 7, 5, 13, 45, 30), "Wed Aug 05 13:45:30 GMT 2009" },
        { 0, "Thu Jan 01 00:00:00 GMT 1970" },
        { -1, "Wed Dec 31 23:59:59 GMT 1969" },
        { utc(2000, 1, 29, 7, 8, 9), "Tue Feb 29 07:08:09 GMT 2000" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(DDatePtr(new DDate(c.millis))->toString()), c.text) << c.millis;
}

TEST_F(DDateTest, FieldsAndTextFollowANewDefaultZone)
{
    DDatePtr epoch(new DDate(std::int64_t(0)));
    EXPECT_EQ(epoch->getHours(), 0);
    DTimeZone::setDefault(fixedZone(2 * MILLIS_PER_HOUR, "GMT+02:00"));
    // The date was built under the old default, yet it reads two hours later: it holds an instant,
    // and the zone is applied when a field is read.
    EXPECT_EQ(epoch->getHours(), 2);
    EXPECT_EQ(utf8(epoch->toString()), "Thu Jan 01 02:00:00 GMT+02:00 1970");
    DDatePtr fromFields(new DDate(70, 0, 1, 2, 0, 0));
    EXPECT_EQ(fromFields->getTime(), 0);
}

TEST_F(DDateTest, DaylightTimeOfTheDefaultZone)
{
    DTimeZone::setDefault(northernZone());
    DDatePtr summer(new DDate(109, 6, 1, 12, 0, 0));
    // Daylight time puts the zone seven hours west in July, so noon is 19:00 UTC; in January it is
    // eight hours and noon is 20:00 UTC.
    EXPECT_EQ(summer->getTime(), utc(2009, 6, 1, 19));
    EXPECT_EQ(summer->getHours(), 12);
    // The text shows the zone's identifier, which stays PST during daylight time.
    EXPECT_EQ(utf8(summer->toString()), "Wed Jul 01 12:00:00 PST 2009");
    DDatePtr winter(new DDate(109, 0, 15, 12, 0, 0));
    EXPECT_EQ(winter->getTime(), utc(2009, 0, 15, 20));
}
