/*
 * Checks how a moment in UTC milliseconds plus an offset becomes local calendar fields, over both
 * calendars and both eras, and what happens where the sum would leave the 64-bit range.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "time/ZoneFields.h"

using namespace qcl::util;

TEST(ZoneFields, DatesOfMoments)
{
    struct Case {
        const char* what;
        std::int64_t moment;
        std::int32_t offset;
        ZoneFields expected;
    };
    // Months count from 0 and days of the week from 1 for Sunday. Division has to round down:
    // moment -1 is day -1 with 86399999 ms, 31 December 1969. In October 1582 the 4th is followed
    // by the 15th, yet the month length stays 31.
    const Case cases[] = {
        { "the epoch", 0, 0, { 1, 1970, 0, 1, 5, 0, 31 } },
        { "just before the epoch", -1, 0, { 1, 1969, 11, 31, 4, 86399999, 31 } },
        { "with a western offset", 1238925600000, -28800000, { 1, 2009, 3, 5, 1, 7200000, 30 } },
        { "with an eastern offset across midnight", 1256400000000, 36000000,
            { 1, 2009, 9, 25, 1, 7200000, 31 } },
        { "a leap day", 951830055000, 0, { 1, 2000, 1, 29, 3, 47655000, 29 } },
        { "February of a common century", -2206310400000, 0, { 1, 1900, 1, 1, 5, 0, 28 } },
        { "the first Gregorian day", -12219292800000, 0, { 1, 1582, 9, 15, 6, 0, 31 } },
        { "the last Julian day", -12219292800000 - 1, 0, { 1, 1582, 9, 4, 5, 86399999, 31 } },
        { "a Julian leap year", -17855424000000, 0, { 1, 1404, 1, 29, 6, 0, 29 } },
        { "the first of the common era", -62135596800000 - 2 * 86400000LL, 0, { 1, 1, 0, 1, 7, 0, 31 } },
        { "the last day before it", -62135596800000 - 3 * 86400000LL, 0, { 0, 1, 11, 31, 6, 0, 31 } },
    };
    for (const Case& c : cases) {
        ZoneFields fields;
        ASSERT_TRUE(localFields(c.moment, c.offset, &fields)) << c.what;
        EXPECT_EQ(fields.era, c.expected.era) << c.what;
        EXPECT_EQ(fields.year, c.expected.year) << c.what;
        EXPECT_EQ(fields.month, c.expected.month) << c.what;
        EXPECT_EQ(fields.day, c.expected.day) << c.what;
        EXPECT_EQ(fields.dayOfWeek, c.expected.dayOfWeek) << c.what;
        EXPECT_EQ(fields.millis, c.expected.millis) << c.what;
        EXPECT_EQ(fields.monthLength, c.expected.monthLength) << c.what;
    }
}

TEST(ZoneFields, EndsOfTheRangeAreHeld)
{
    ZoneFields fields;
    ASSERT_TRUE(localFields(INT64_MAX, 3600000, &fields));
    EXPECT_EQ(fields.era, 1);
    // INT64_MAX + 3600000 would overflow, so the sum is held at INT64_MAX and the time of day is
    // that of the unshifted maximum.
    EXPECT_EQ(fields.millis, INT64_MAX % 86400000);
    ASSERT_TRUE(localFields(INT64_MIN, -3600000, &fields));
    EXPECT_EQ(fields.era, 0);
}
