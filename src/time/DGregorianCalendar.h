#ifndef QCL_TIME_DGREGORIANCALENDAR_H
#define QCL_TIME_DGREGORIANCALENDAR_H

#include <cstdint>

#include "time/DCalendar.h"

namespace qcl {
namespace util {

// The Julian calendar before 1582-10-15 00:00:00 local time and the Gregorian calendar from it
// on: 1582-10-04 is followed by 1582-10-15. Lenient: out-of-range fields roll over.
class DGregorianCalendar : public DCalendar {
public:
    static constexpr const char* CLASS_NAME = "DGregorianCalendar";

    static constexpr int BC = 0;
    static constexpr int AD = 1;
    static constexpr std::int64_t ONE_DAY = 86400000;
    static constexpr int JAN_1_1_JULIAN_DAY = 1721426;
    static constexpr int EPOCH_JULIAN_DAY = 2440588;
    static constexpr int EPOCH_YEAR = 1970;

    // Days before each month, and month lengths, of common and leap years.
    static const int NUM_DAYS[12];
    static const int LEAP_NUM_DAYS[12];
    static const int MONTH_LENGTH[12];
    static const int LEAP_MONTH_LENGTH[12];
    // Field limits by field number.
    static const int MIN_VALUES[FIELD_COUNT];
    static const int MAX_VALUES[FIELD_COUNT];

    // The current time in the default zone, the given zone, or the given zone and locale.
    DGregorianCalendar();
    explicit DGregorianCalendar(const DTimeZonePtr& zone);
    DGregorianCalendar(const DTimeZonePtr& zone, const DLocalePtr& locale);
    // ERA AD and the six fields set in this order, in the default zone; the time is not computed.
    DGregorianCalendar(int year, int month, int date, int hourOfDay, int minute, int second);

    lang::DClass* getClass() override;

    int getMinimum(int field) override;
    int getMaximum(int field) override;
    void computeTime() override;
    void computeFields() override;

    // The Julian rule before the cut-over year, the Gregorian rule from it; years are
    // astronomical (0 is 1 BC).
    bool isLeapYear(int year);
    // Whether the zone's daylight-saving offset is in force at the calendar's time.
    bool inDaylightTime();

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    std::int64_t gregorianCutover;
    std::int64_t normalizedGregorianCutover;
    int gregorianCutoverYear;

    // Floor division by a positive denominator; the remainder lies in 0 to denominator - 1.
    static int floorDivide(std::int64_t numerator, int denominator, int& remainder);
    static int floorDivide(int numerator, int denominator, int& remainder);
    static std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator);
    static int floorDivide(int numerator, int denominator);

    static std::int64_t millisToJulianDay(std::int64_t millis);
    // Wraps modulo 2^64 for days beyond the int64 range of milliseconds.
    static std::int64_t julianDayToMillis(std::int64_t julianDay);
    static int julianDayToDayOfWeek(std::int64_t julianDay);

    int yearLength(int year);
    int monthLength(int month, int year);
    // The month's length in the year and era that the fields hold.
    int monthLength(int month);
    // The week, in a year or a month, of the 1-based day of that period.
    int weekNumber(int dayOfPeriod, int dayOfWeek);

    // Fills ERA, YEAR, MONTH, DATE, DAY_OF_WEEK and DAY_OF_YEAR for a wall-clock time and,
    // unless quick, the week fields; no stamp or flag changes.
    void timeToFields(std::int64_t wallMillis, bool quick);

    // The Julian day that the date fields name, in the chosen calendar.
    std::int64_t computeJulianDay(bool isGregorian, std::int64_t year);
    // UNSET if either stamp is, else the larger.
    static int aggregateStamp(int stampA, int stampB);

private:
    void setCutover();
    void storeWeekOfYear(int rawYear, int dayOfYear, int dayOfWeek);
    // The time of day that the hour, minute, second and millisecond fields name, unreduced.
    std::int64_t fieldsMillisInDay();
    // A day of the week counted from the first day of the week, 0 to 6 for days 1 to 7.
    std::int64_t relativeDayOfWeek(std::int64_t dayOfWeek);
};

using DGregorianCalendarPtr = lang::DPtr<DGregorianCalendar, DCalendarPtr>;

} // namespace util
} // namespace qcl

#endif
