/*
 * Keeps a moment as milliseconds and as calendar fields, with flags that say which form is
 * current. Setting a field makes both stale; get then runs computeTime and computeFields through
 * complete, while getTimeInMillis stops after the time. setTimeInMillis goes the other way and
 * fills the fields at once. The stamps record the order of the set calls for the subclass that
 * implements the two conversions.
 */
#include "time/DCalendar.h"

#include <limits>

#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "time/DDate.h"

namespace qcl {
namespace util {

using lang::DArrayIndexOutOfBoundsException;
using lang::DArrayIndexOutOfBoundsExceptionPtr;
using lang::DboolArray;
using lang::DClass;
using lang::DClassPtr;
using lang::DintArray;

DClassPtr DCalendar::classRecord;

DCalendar::DCalendar(const DTimeZonePtr& zone, const DLocalePtr&)
{
    setUp(zone);
}

DCalendar::DCalendar()
    : DCalendar(DTimeZone::getDefault(), DLocale::getDefault())
{
}

DCalendar::~DCalendar() = default;

// Converts nothing: the conversions are pure virtual and must not be called while the base is
// being constructed. Both flags start false, so the first read does the work.
void DCalendar::setUp(const DTimeZonePtr& calendarZone)
{
    fields = new DintArray(FIELD_COUNT);
    fieldSet = new DboolArray(FIELD_COUNT);
    stamp = new DintArray(FIELD_COUNT);
    time = 0;
    zone = calendarZone;
    lenient = true;
    isTimeSet = false;
    areFieldsSet = false;
    areAllFieldsSet = false;
    nextStamp = MINIMUM_USER_STAMP;
    minimalDaysInFirstWeek = 4;
    firstDayOfWeek = SUNDAY;
}

DClass* DCalendar::getClass()
{
    return classRecord.get();
}

void DCalendar::checkField(int field)
{
    if (field < 0 || field >= FIELD_COUNT)
        throw DArrayIndexOutOfBoundsExceptionPtr(new DArrayIndexOutOfBoundsException());
}

void DCalendar::set(int field, int value)
{
    checkField(field);
    // Checked before the stamp is handed out, because incrementing the largest int would be
    // undefined behaviour.
    if (nextStamp == std::numeric_limits<int>::max())
        compactStamps();
    isTimeSet = false;
    areFieldsSet = false;
    fields->data[field] = value;
    stamp->data[field] = nextStamp;
    ++nextStamp;
    fieldSet->data[field] = true;
}

// Stamps 5, 9, 9 become 2, 3, 3 and the counter 4: equal stamps stay equal. UNSET and COMPUTED lie
// below MINIMUM_USER_STAMP and are left alone. With 17 fields the counter ends at 19 at most.
void DCalendar::compactStamps()
{
    int* stamps = stamp->data;
    int renumbered = MINIMUM_USER_STAMP;
    // Each pass renumbers the fields that hold the smallest stamp not renumbered yet.
    bool done[FIELD_COUNT] = {};
    for (;;) {
        // The largest int doubles as the mark for "none left"; set compacts before it would store
        // that value as a stamp.
        int smallest = std::numeric_limits<int>::max();
        for (int i = 0; i < FIELD_COUNT; ++i) {
            if (!done[i] && stamps[i] >= MINIMUM_USER_STAMP && stamps[i] < smallest)
                smallest = stamps[i];
        }
        if (smallest == std::numeric_limits<int>::max())
            break;
        for (int i = 0; i < FIELD_COUNT; ++i) {
            if (!done[i] && stamps[i] == smallest) {
                stamps[i] = renumbered;
                done[i] = true;
            }
        }
        ++renumbered;
    }
    nextStamp = renumbered;
}

void DCalendar::set(int year, int month, int date, int hourOfDay, int minute, int second)
{
    set(YEAR, year);
    set(MONTH, month);
    set(DATE, date);
    set(HOUR_OF_DAY, hourOfDay);
    set(MINUTE, minute);
    set(SECOND, second);
}

int DCalendar::get(int field)
{
    checkField(field);
    complete();
    return fields->data[field];
}

bool DCalendar::isSet(int field)
{
    checkField(field);
    // Looks at the stamp as it stands; unlike get, it starts no computation.
    return stamp->data[field] != UNSET;
}

void DCalendar::clear()
{
    fields = new DintArray(FIELD_COUNT);
    stamp = new DintArray(FIELD_COUNT);
    areFieldsSet = false;
    areAllFieldsSet = false;
    fieldSet = new DboolArray(FIELD_COUNT);
    // The old number stays in time, but with this flag down the next read computes it again.
    isTimeSet = false;
}

void DCalendar::updateTime()
{
    computeTime();
    // Lenient: the fields read back normalized, so they are computed again from the new time.
    if (lenient || !areAllFieldsSet)
        areFieldsSet = false;
    // Raised last, so the time still counts as stale if computeTime throws.
    isTimeSet = true;
}

// The time comes first, because computeFields works from it. After getTimeInMillis the time may be
// current already, and only the second step is left.
void DCalendar::complete()
{
    if (!isTimeSet)
        updateTime();
    if (!areFieldsSet) {
        computeFields();
        areFieldsSet = true;
        areAllFieldsSet = true;
    }
}

std::int64_t DCalendar::getTimeInMillis()
{
    if (!isTimeSet)
        updateTime();
    return time;
}

void DCalendar::setTimeInMillis(std::int64_t millis)
{
    time = millis;
    isTimeSet = true;
    // Down while computeFields runs: if that throws, the new time stands and the next get computes
    // the fields again.
    areFieldsSet = false;
    computeFields();
    areFieldsSet = true;
    areAllFieldsSet = true;
}

void DCalendar::setTime(const DDatePtr& date)
{
    setTimeInMillis(date->getTime());
}

DTimeZonePtr DCalendar::getTimeZone()
{
    return zone;
}

bool DCalendar::isLenient()
{
    return lenient;
}

void DCalendar::setFirstDayOfWeek(int value)
{
    firstDayOfWeek = value;
}

int DCalendar::getFirstDayOfWeek()
{
    return firstDayOfWeek;
}

void DCalendar::setMinimalDaysInFirstWeek(int value)
{
    minimalDaysInFirstWeek = value;
}

int DCalendar::getMinimalDaysInFirstWeek()
{
    return minimalDaysInFirstWeek;
}

void DCalendar::initStatics(int init, int)
{
    // The factory is null because the class is abstract.
    lang::buildClassRecord(classRecord, init, "qcl.util.DCalendar", "qcl.lang.DObject", nullptr, true);
}

} // namespace util
} // namespace qcl
