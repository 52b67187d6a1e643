#ifndef TESTS_TIME_CALENDARTESTSUPPORT_H
#define TESTS_TIME_CALENDARTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>

#include "lang/DString.h"
#include "lang/DSystem.h"
#include "time/DGregorianCalendar.h"
#include "time/DSimpleTimeZone.h"

namespace calendartest {

const std::int64_t MILLIS_PER_DAY = 86400000;
const std::int64_t MILLIS_PER_HOUR = 3600000;

// Days from 1970-01-01 to a proleptic Gregorian date (month 1 to 12), counted independently of
// the calendar under test.
inline std::int64_t gregorianDays(std::int64_t year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Days from 1970-01-01 to a Julian-calendar date (astronomical year, month 1 to 12).
inline std::int64_t julianDays(std::int64_t year, int month, int day)
{
    const int a = (14 - month) / 12;
    const std::int64_t y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    const std::int64_t leapDays = y >= 0 ? y / 4 : (y - 3) / 4;
    const std::int64_t julianDayNumber = day + (153 * m + 2) / 5 + 365 * y + leapDays - 32083;
    return julianDayNumber - 2440588;
}

// Milliseconds of a Gregorian wall time in UTC; the month counts from 0 as in the calendar.
inline std::int64_t utc(
    std::int64_t year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millis = 0)
{
    return gregorianDays(year, month + 1, day) * MILLIS_PER_DAY + hour * MILLIS_PER_HOUR + minute * 60000
        + second * 1000 + millis;
}

// Milliseconds of midnight UTC of a Julian-calendar date; the month counts from 0.
inline std::int64_t julianUtc(std::int64_t year, int month, int day)
{
    return julianDays(year, month + 1, day) * MILLIS_PER_DAY;
}

inline qcl::util::DTimeZonePtr fixedZone(int rawOffset, const char* id = "GMT")
{
    return new qcl::util::DSimpleTimeZone(rawOffset, id);
}

// Daylight time of one hour from the first Sunday of April 02:00 to the last Sunday of October
// 02:00, eight hours west of UTC.
inline qcl::util::DTimeZonePtr northernZone()
{
    return new qcl::util::DSimpleTimeZone(-8 * MILLIS_PER_HOUR, "PST", qcl::util::DCalendar::APRIL, 1,
        qcl::util::DCalendar::SUNDAY, 2 * MILLIS_PER_HOUR, qcl::util::DCalendar::OCTOBER, -1,
        qcl::util::DCalendar::SUNDAY, 2 * MILLIS_PER_HOUR);
}

// A calendar on the zone with every field and the time forgotten.
inline qcl::util::DGregorianCalendarPtr clearedCalendar(const qcl::util::DTimeZonePtr& zone)
{
    qcl::util::DGregorianCalendarPtr calendar(new qcl::util::DGregorianCalendar(zone));
    calendar->clear();
    return calendar;
}

// Runs a test with the library started, as the program runs it (zone identifiers are then
// compared by text), and with a GMT zone as the default; the old default comes back afterwards.
class DefaultZoneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qcl::lang::DSystem::initialize(0);
        previous = qcl::util::DTimeZone::getDefault();
        qcl::util::DTimeZone::setDefault(fixedZone(0));
    }
    void TearDown() override { qcl::util::DTimeZone::setDefault(previous); }

    qcl::util::DTimeZonePtr previous;
};

} // namespace calendartest

#endif
