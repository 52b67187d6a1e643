#ifndef QCL_TIME_DCALENDAR_H
#define QCL_TIME_DCALENDAR_H

#include <cstdint>

#include "lang/DArrays.h"
#include "lang/DObject.h"
#include "time/DLocale.h"
#include "time/DTimeZone.h"

namespace qcl {
namespace util {

class DDate;
using DDatePtr = lang::DPtr<DDate, lang::DObjectPtr>;

// One moment held both as milliseconds since 1970-01-01 00:00:00 UTC and as seventeen calendar
// fields in the calendar's zone. The base keeps the two forms, which of them is current and in
// what order the caller set fields; a concrete calendar converts between them.
class DCalendar : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DCalendar";

    // Field numbers.
    static constexpr int ERA = 0;
    static constexpr int YEAR = 1;
    static constexpr int MONTH = 2;
    static constexpr int WEEK_OF_YEAR = 3;
    static constexpr int WEEK_OF_MONTH = 4;
    static constexpr int DATE = 5;
    static constexpr int DAY_OF_MONTH = 5;
    static constexpr int DAY_OF_YEAR = 6;
    static constexpr int DAY_OF_WEEK = 7;
    static constexpr int DAY_OF_WEEK_IN_MONTH = 8;
    static constexpr int AM_PM = 9;
    static constexpr int HOUR = 10;
    static constexpr int HOUR_OF_DAY = 11;
    static constexpr int MINUTE = 12;
    static constexpr int SECOND = 13;
    static constexpr int MILLISECOND = 14;
    static constexpr int ZONE_OFFSET = 15;
    static constexpr int DST_OFFSET = 16;
    static constexpr int FIELD_COUNT = 17;

    static constexpr int SUNDAY = 1;
    static constexpr int MONDAY = 2;
    static constexpr int TUESDAY = 3;
    static constexpr int WEDNESDAY = 4;
    static constexpr int THURSDAY = 5;
    static constexpr int FRIDAY = 6;
    static constexpr int SATURDAY = 7;

    static constexpr int JANUARY = 0;
    static constexpr int FEBRUARY = 1;
    static constexpr int MARCH = 2;
    static constexpr int APRIL = 3;
    static constexpr int MAY = 4;
    static constexpr int JUNE = 5;
    static constexpr int JULY = 6;
    static constexpr int AUGUST = 7;
    static constexpr int SEPTEMBER = 8;
    static constexpr int OCTOBER = 9;
    static constexpr int NOVEMBER = 10;
    static constexpr int DECEMBER = 11;
    static constexpr int UNDECIMBER = 12;

    static constexpr int AM = 0;
    static constexpr int PM = 1;

    // Stamps: never given, filled in from the time, and the first stamp of a caller's set.
    static constexpr int UNSET = 0;
    static constexpr int COMPUTED = 1;
    static constexpr int MINIMUM_USER_STAMP = 2;

    // The locale is accepted and not consulted: weeks start on Sunday, four days make week 1.
    DCalendar(const DTimeZonePtr& zone, const DLocalePtr& locale);
    // The default zone and locale.
    DCalendar();
    ~DCalendar() override;

    lang::DClass* getClass() override;

    virtual int getMinimum(int field) = 0;
    virtual int getMaximum(int field) = 0;
    // Sets the time from the fields.
    virtual void computeTime() = 0;
    // Sets every field from the time.
    virtual void computeFields() = 0;

    // Stores one field with the next stamp; the time and the fields become stale.
    void set(int field, int value);
    // YEAR, MONTH, DATE, HOUR_OF_DAY, MINUTE and SECOND in this order; MILLISECOND untouched.
    void set(int year, int month, int date, int hourOfDay, int minute, int second);
    // The field after completion.
    int get(int field);
    // The field's stamp is not UNSET.
    bool isSet(int field);
    // Forgets every field and the time; the stamp counter, zone and week settings stay.
    void clear();

    // The time, computed from the fields when it is not current; the fields stay stale.
    std::int64_t getTimeInMillis();
    // Sets the time and computes every field.
    void setTimeInMillis(std::int64_t millis);
    void setTime(const DDatePtr& date);

    DTimeZonePtr getTimeZone();
    bool isLenient();
    void setFirstDayOfWeek(int value);
    int getFirstDayOfWeek();
    void setMinimalDaysInFirstWeek(int value);
    int getMinimalDaysInFirstWeek();

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    lang::DintArrayPtr fields;
    lang::DboolArrayPtr fieldSet;
    lang::DintArrayPtr stamp;
    std::int64_t time;
    bool isTimeSet;
    bool areFieldsSet;
    bool areAllFieldsSet;
    bool lenient;
    DTimeZonePtr zone;
    int firstDayOfWeek;
    int minimalDaysInFirstWeek;
    int nextStamp;

protected:
    // Brings the time and the fields up to date.
    void complete();
    // Throws DArrayIndexOutOfBoundsException unless 0 <= field < FIELD_COUNT.
    static void checkField(int field);

private:
    void setUp(const DTimeZonePtr& calendarZone);
    void updateTime();
    // Renumbers the caller's stamps from MINIMUM_USER_STAMP, keeping their order, so that the
    // counter never wraps.
    void compactStamps();
};

using DCalendarPtr = lang::DPtr<DCalendar, lang::DObjectPtr>;

} // namespace util
} // namespace qcl

#endif
