/*
 * Checks how a calendar keeps its fields and its millisecond time in step, by driving a
 * DGregorianCalendar and looking into its stamp arrays as well as at its results. A set stores the
 * value and stamps it from nextStamp, getTimeInMillis turns the stamped fields into a time, and
 * get turns a time back into fields marked COMPUTED. The order of calls therefore matters: a get
 * between two sets replaces the stamps of the earlier ones. The calendars that are built run on a
 * zone of offset 0, so utc gives the expected times directly.
 */
#include <gtest/gtest.h>

#include <climits>

#include "lang/DExceptions.h"
#include "support/NullGuards.h"
#include "time/CalendarTestSupport.h"
#include "time/DDate.h"
#include "time/DGregorianCalendar.h"

using namespace qcl::lang;
using namespace qcl::util;
using namespace calendartest;

TEST(DCalendar, NewCalendarCountsWeeksFromSundayWithFourDaysWhateverTheLocale)
{
    // German weeks start on Monday, so a calendar that took its settings from the locale would
    // report MONDAY here instead of 1.
    const DLocalePtr locale(new DLocale("de", "DE"));
    const DTimeZonePtr zone = fixedZone(0);
    DGregorianCalendarPtr calendar(new DGregorianCalendar(zone, locale));
    EXPECT_EQ(calendar->getFirstDayOfWeek(), 1);
    EXPECT_EQ(calendar->getMinimalDaysInFirstWeek(), 4);
    EXPECT_TRUE(calendar->isLenient());
    EXPECT_EQ(calendar->getTimeZone(), zone);
    // Building the calendar spends no user stamp, so a caller's first set receives the lowest one.
    EXPECT_EQ(calendar->nextStamp, DCalendar::MINIMUM_USER_STAMP);
    calendar->setFirstDayOfWeek(DCalendar::MONDAY);
    calendar->setMinimalDaysInFirstWeek(1);
    EXPECT_EQ(calendar->getFirstDayOfWeek(), DCalendar::MONDAY);
    EXPECT_EQ(calendar->getMinimalDaysInFirstWeek(), 1);
}

TEST(DCalendar, LaterSetOfAFieldWinsWithTheLargerStamp)
{
    DGregorianCalendarPtr calendar = clearedCalendar(fixedZone(0));
    calendar->set(DCalendar::DATE, 3);
    const int first = calendar->stamp->data[DCalendar::DATE];
    calendar->set(DCalendar::DATE, 7);
    EXPECT_GT(calendar->stamp->data[DCalendar::DATE], first);
    EXPECT_TRUE(calendar->fieldSet->data[DCalendar::DATE]);
    EXPECT_EQ(calendar->get(DCalendar::DATE), 7);
}

TEST(DCalendar, ReadingTheTimeLeavesFieldsStaleUntilAFieldIsRead)
{
    DGregorianCalendarPtr calendar = clearedCalendar(fixedZone(0));
    calendar->set(2009, DCalendar::AUGUST, 5, 13, 45, 30);
    EXPECT_FALSE(calendar->isTimeSet);
    // The read turns the six fields into a time and stops there: areFieldsSet stays false, and a
    // field that nobody set keeps UNSET until a get.
    EXPECT_EQ(calendar->getTimeInMillis(), utc(2009, 7, 5, 13, 45, 30));
    EXPECT_TRUE(calendar->isTimeSet);
    EXPECT_FALSE(calendar->areFieldsSet);
    EXPECT_EQ(calendar->stamp->data[DCalendar::DAY_OF_WEEK], DCalendar::UNSET);

    EXPECT_EQ(calendar->get(DCalendar::DAY_OF_WEEK), DCalendar::WEDNESDAY);
    EXPECT_TRUE(calendar->areFieldsSet);
    EXPECT_TRUE(calendar->areAllFieldsSet);
    // The values that the caller set are marked COMPUTED too, so that a later set of a competing
    // field outranks them.
    for (int field = 0; field < DCalendar::FIELD_COUNT; ++field) {
        EXPECT_EQ(calendar->stamp->data[field], DCalendar::COMPUTED) << "field " << field;
        EXPECT_TRUE(calendar->isSet(field)) << "field " << field;
    }
    // The millisecond was never set and reads 0.
    EXPECT_EQ(calendar->get(DCalendar::MILLISECOND), 0);
}

TEST(DCalendar, OutOfRangeFieldsReadBackNormalized)
{
    DGregorianCalendarPtr calendar = clearedCalendar(fixedZone(0));
    calendar->set(DCalendar::YEAR, 2009);
    calendar->set(DCalendar::MONTH, DCalendar::JANUARY);
    calendar->set(DCalendar::DAY_OF_MONTH, 32);
    EXPECT_EQ(calendar->get(DCalendar::DAY_OF_MONTH), 1);
    EXPECT_EQ(calendar->get(DCalendar::MONTH), DCalendar::FEBRUARY);
    // A field set after a read makes the calendar recompute from that field.
    calendar->set(DCalendar::MINUTE, -1);
    // Minute -1 counts back from 1 February 00:00, the date computed by the earlier read, to 31
    // January 23:59.
    EXPECT_EQ(calendar->get(DCalendar::DAY_OF_MONTH), 31);
    EXPECT_EQ(calendar->get(DCalendar::MONTH), DCalendar::JANUARY);
    EXPECT_EQ(calendar->get(DCalendar::HOUR_OF_DAY), 23);
    EXPECT_EQ(calendar->get(DCalendar::MINUTE), 59);
}

TEST(DCalendar, ClearForgetsFieldsAndTimeButKeepsTheStampCounter)
{
    DGregorianCalendarPtr calendar(new DGregorianCalendar(fixedZone(0)));
    calendar->setTimeInMillis(utc(2009, 7, 5, 13, 45, 30));
    calendar->setFirstDayOfWeek(DCalendar::MONDAY);
    calendar->set(DCalendar::YEAR, 2010);
    calendar->set(DCalendar::MONTH, 3);
    const int counter = calendar->nextStamp;

    calendar->clear();
    for (int field = 0; field < DCalendar::FIELD_COUNT; ++field) {
        EXPECT_FALSE(calendar->isSet(field)) << "field " << field;
        EXPECT_FALSE(calendar->fieldSet->data[field]) << "field " << field;
        EXPECT_EQ(calendar->fields->data[field], 0) << "field " << field;
    }
    EXPECT_FALSE(calendar->isTimeSet);
    EXPECT_FALSE(calendar->areFieldsSet);
    // Clearing does not start the numbering again: the next set takes exactly this saved value as
    // its stamp.
    EXPECT_EQ(calendar->nextStamp, counter);
    EXPECT_EQ(calendar->getFirstDayOfWeek(), DCalendar::MONDAY);
    calendar->set(DCalendar::SECOND, 1);
    EXPECT_EQ(calendar->stamp->data[DCalendar::SECOND], counter);
    // Only the second is set: 1970-01-01 00:00:01 in the zone.
    EXPECT_EQ(calendar->getTimeInMillis(), 1000);
}

TEST(DCalendar, SetTimeTakesTheDateAndRefusesNull)
{
    DGregorianCalendarPtr calendar(new DGregorianCalendar(fixedZone(0)));
    calendar->setTime(DDatePtr(new DDate(utc(2000, 1, 29))));
    EXPECT_EQ(calendar->get(DCalendar::DATE), 29);
    expectNullGuards({ [&] { calendar->setTime(nullptr); } }, "null DDate pointer");
    // The refused null leaves the instant and the computed fields at 29 February 2000.
    EXPECT_EQ(calendar->getTimeInMillis(), utc(2000, 1, 29));
    EXPECT_TRUE(calendar->areFieldsSet);
}

TEST(DCalendar, FieldNumbersOutsideTheRangeAreRefused)
{
    DGregorianCalendarPtr calendar(new DGregorianCalendar(fixedZone(0)));
    // A valid time at the start lets the checks after the loop show that the refused calls did not
    // mark it stale.
    calendar->setTimeInMillis(0);
    for (const int field : { -1, DCalendar::FIELD_COUNT, INT_MAX, INT_MIN }) {
        EXPECT_THROW(calendar->set(field, 1), DArrayIndexOutOfBoundsExceptionPtr) << field;
        EXPECT_THROW(calendar->get(field), DArrayIndexOutOfBoundsExceptionPtr) << field;
        EXPECT_THROW(calendar->isSet(field), DArrayIndexOutOfBoundsExceptionPtr) << field;
        EXPECT_THROW(calendar->getMinimum(field), DArrayIndexOutOfBoundsExceptionPtr) << field;
        EXPECT_THROW(calendar->getMaximum(field), DArrayIndexOutOfBoundsExceptionPtr) << field;
    }
    // A refused set changes nothing.
    EXPECT_TRUE(calendar->isTimeSet);
    EXPECT_TRUE(calendar->areFieldsSet);
    EXPECT_EQ(calendar->nextStamp, DCalendar::MINIMUM_USER_STAMP);
}

TEST(DCalendar, StampCounterAtItsLimitKeepsTheOrderOfSets)
{
    DGregorianCalendarPtr calendar = clearedCalendar(fixedZone(0));
    calendar->set(DCalendar::YEAR, 2009);
    calendar->set(DCalendar::MONTH, DCalendar::JANUARY);
    // Writing the counter directly saves some two billion sets. The next set gets INT_MAX - 1,
    // which leaves a single value before an int would overflow.
    calendar->nextStamp = INT_MAX - 1;
    calendar->set(DCalendar::DAY_OF_MONTH, 10);
    // These two sets pass the limit: the week group must still count as the most recent.
    calendar->set(DCalendar::WEEK_OF_MONTH, 3);
    calendar->set(DCalendar::DAY_OF_WEEK, DCalendar::FRIDAY);
    // Week 3 of January 2009 is 18 to 24 January, since 1 to 3 January are too few days for a week
    // 1, and its Friday is the 23rd. If the day of month still counted as newer, the result would
    // be the 10th.
    EXPECT_EQ(calendar->getTimeInMillis(), utc(2009, 0, 23));
    // The stamps in use have been numbered afresh from the bottom in their old order, and a field
    // without a stamp stays UNSET.
    EXPECT_LT(calendar->nextStamp, 10);
    const int* stamps = calendar->stamp->data;
    EXPECT_LT(stamps[DCalendar::YEAR], stamps[DCalendar::MONTH]);
    EXPECT_LT(stamps[DCalendar::MONTH], stamps[DCalendar::DAY_OF_MONTH]);
    EXPECT_LT(stamps[DCalendar::DAY_OF_MONTH], stamps[DCalendar::WEEK_OF_MONTH]);
    EXPECT_LT(stamps[DCalendar::WEEK_OF_MONTH], stamps[DCalendar::DAY_OF_WEEK]);
    EXPECT_EQ(stamps[DCalendar::MINUTE], DCalendar::UNSET);
}

TEST(DCalendar, CalendarWithoutZoneFailsInTheConversions)
{
    expectNullGuards({ [] { DGregorianCalendarPtr calendar(new DGregorianCalendar(DTimeZonePtr())); } },
        "null DTimeZone pointer");
}
