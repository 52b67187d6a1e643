/*
 * Keeps a moment as one millisecond count and converts it to and from calendar fields on demand.
 * The field constructors and the field getters borrow a single shared calendar, load it and read
 * the result while holding the class record's lock. The text form goes through a formatter of its
 * own instead and leaves the shared calendar alone. initStatics has to build the class record
 * before a date takes that lock.
 */
#include "time/DDate.h"

#include "lang/DClass.h"
#include "lang/DObjectMonitor.h"
#include "lang/DSystem.h"
#include "time/DSimpleDateFormat.h"

namespace qcl {
namespace util {

using lang::DClass;
using lang::DClassPtr;
using lang::DStringPtr;
using lang::DSynchronizedBlock;
using text::DSimpleDateFormat;
using text::DSimpleDateFormatPtr;

DClassPtr DDate::classRecord;
DGregorianCalendarPtr DDate::calendar;

DDate::DDate()
    : fastTime(lang::DSystem::currentTimeMillis())
{
}

DDate::DDate(std::int64_t date)
    : fastTime(date)
{
}

DDate::DDate(int year, int month, int date, int hrs, int min, int sec)
    : fastTime(0)
{
    // The lock spans clear, set and the read of the time, since another thread could otherwise
    // overwrite the shared fields in between.
    DSynchronizedBlock guard(classRecord);
    const DGregorianCalendarPtr cal = getCalendar();
    // The calendar still holds what its last user left. The six values below don't include
    // milliseconds, so a leftover would end up in the new time.
    cal->clear();
    // An argument of 109 becomes year 2009; with month 7 and date 5 that is 5 August 2009.
    cal->set(year + 1900, month, date, hrs, min, sec);
    fastTime = cal->getTimeInMillis();
}

DDate::DDate(int year, int month, int date)
    : DDate(year, month, date, 0, 0, 0)
{
}

DClass* DDate::getClass()
{
    return classRecord.get();
}

DGregorianCalendarPtr DDate::getCalendar()
{
    // Follows setDefault, so that the fields and the text form agree on the zone.
    const DTimeZonePtr zone = DTimeZone::getDefault();
    // Both callers already hold the class record's lock, which also covers this test and the
    // replacement of the shared pointer.
    if (calendar == nullptr || calendar->zone != zone)
        calendar = new DGregorianCalendar(zone);
    return calendar;
}

std::int64_t DDate::getTime()
{
    return fastTime;
}

bool DDate::after(const DDatePtr& when)
{
    return fastTime > when->fastTime;
}

int DDate::field(int calendarField)
{
    // Each getter takes the lock and converts afresh, so two calls in a row may see different
    // default zones.
    DSynchronizedBlock guard(classRecord);
    const DGregorianCalendarPtr cal = getCalendar();
    cal->setTimeInMillis(fastTime);
    return cal->get(calendarField);
}

int DDate::getYear()
{
    return field(DCalendar::YEAR) - 1900;
}

int DDate::getMonth()
{
    return field(DCalendar::MONTH);
}

int DDate::getDate()
{
    return field(DCalendar::DATE);
}

int DDate::getHours()
{
    return field(DCalendar::HOUR_OF_DAY);
}

int DDate::getMinutes()
{
    return field(DCalendar::MINUTE);
}

int DDate::getSeconds()
{
    return field(DCalendar::SECOND);
}

DStringPtr DDate::toString()
{
    const DSimpleDateFormatPtr format(new DSimpleDateFormat("EEE MMM dd HH:mm:ss zzz yyyy", DLocale::US));
    format->setTimeZone(DTimeZone::getDefault());
    // A date of its own: this object may be held by no counted reference.
    return format->format(DDatePtr(new DDate(fastTime)));
}

void DDate::initStatics(int init, int)
{
    if (init == lang::STATICS_BUILD) {
        classRecord = new DClass("qcl.util.DDate", "qcl.lang.DObject", nullptr, true);
        calendar = nullptr;
    } else {
        calendar = nullptr;
        classRecord = nullptr;
    }
}

} // namespace util
} // namespace qcl
