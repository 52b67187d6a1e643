#ifndef QCL_TIME_DDATE_H
#define QCL_TIME_DDATE_H

#include <cstdint>

#include "lang/DObject.h"
#include "lang/DString.h"
#include "time/DGregorianCalendar.h"

namespace qcl {
namespace util {

// A moment in milliseconds since 1970-01-01 00:00:00 UTC. Its fields are read in the default
// zone through one calendar that all dates share, guarded by the class record.
class DDate : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DDate";

    // The current time.
    DDate();
    explicit DDate(std::int64_t date);
    // Years count from 1900 and months from 0, in the default zone; values roll over.
    DDate(int year, int month, int date, int hrs, int min, int sec);
    DDate(int year, int month, int date);

    lang::DClass* getClass() override;
    // "EEE MMM dd HH:mm:ss zzz yyyy" in the default zone, e.g. "Wed Aug 05 13:45:30 GMT 2009".
    lang::DStringPtr toString() override;

    std::int64_t getTime();
    // Strictly later than when; a null when throws.
    bool after(const DDatePtr& when);
    // The year minus 1900.
    int getYear();
    int getMonth();
    int getDate();
    int getHours();
    int getMinutes();
    int getSeconds();

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;
    static DGregorianCalendarPtr calendar;

    std::int64_t fastTime;

private:
    // The shared calendar, made again when the default zone is no longer its zone.
    static DGregorianCalendarPtr getCalendar();
    int field(int calendarField);
};

} // namespace util
} // namespace qcl

#endif
