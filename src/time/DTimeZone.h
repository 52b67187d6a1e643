#ifndef QCL_UTIL_DTIMEZONE_H
#define QCL_UTIL_DTIMEZONE_H

#include <cstdint>

#include "lang/DObject.h"
#include "lang/DString.h"
#include "util/DHashtable.h"

namespace qcl {
namespace util {

class DDate;
using DDatePtr = lang::DPtr<DDate, lang::DObjectPtr>;
class DTimeZone;
using DTimeZonePtr = lang::DPtr<DTimeZone, lang::DObjectPtr>;

// A zone's identifier and its offsets from UTC. The static side keeps the table of built-in
// zones, looks zones up by identifier and holds the default zone of calendars and dates.
// Offsets are milliseconds east of UTC; months count from 0, weekdays from 1 (Sunday), eras are
// 0 (BC) and 1 (AD), and millis counts milliseconds after local midnight.
class DTimeZone : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DTimeZone";

    // The identifier is null until a subclass sets it.
    DTimeZone();
    ~DTimeZone() override;

    lang::DClass* getClass() override;

    // Milliseconds to add to UTC at the given local standard date and time.
    virtual std::int32_t getOffset(std::int32_t era, std::int32_t year, std::int32_t month, std::int32_t day,
        std::int32_t dayOfWeek, std::int32_t millis)
        = 0;
    // Milliseconds to add to UTC at the moment date (milliseconds since 1970-01-01 00:00 UTC):
    // the raw offset, plus the savings while the moment is in daylight time.
    virtual std::int32_t getOffset(std::int64_t date);
    virtual void setRawOffset(std::int32_t offset) = 0;
    // The standard-time offset.
    virtual std::int32_t getRawOffset() = 0;
    // Whether the zone has daylight-saving time at all.
    virtual bool useDaylightTime() = 0;
    // Whether the moment of date lies in daylight-saving time; a null date throws.
    virtual bool inDaylightTime(const DDatePtr& date) = 0;
    // As the six-argument form; the month length is ignored here.
    virtual std::int32_t getOffset(std::int32_t era, std::int32_t year, std::int32_t month, std::int32_t day,
        std::int32_t dayOfWeek, std::int32_t millis, std::int32_t monthLength);
    // Milliseconds that daylight time adds: an hour while the zone uses daylight time, else 0.
    // Zones that store their own savings answer those.
    virtual std::int32_t getDSTSavings();

    // The zone for an identifier: the table's zone, a renamed copy for an alias, a new custom
    // zone for "GMT+h[h][[:]mm]" and the like, else the "GMT" zone. Sets the table up first when
    // there is none; a null identifier throws DNullPointerException.
    static DTimeZonePtr getTimeZone(const lang::DStringPtr& ID);
    // The default zone, setting the table up first while there is none.
    static DTimeZonePtr getDefault();
    // Makes zone the default (null allowed: the next getDefault sets the table up anew).
    static void setDefault(const DTimeZonePtr& zone);
    // Builds a new table of the built-in zones and installs the system's zone as the default.
    static void initTimeZones();

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;
    static DHashtablePtr zoneTable;
    static DTimeZonePtr defaultZone;

    lang::DStringPtr ID;

protected:
    // Whether the seven-argument offset at the local standard date and time of the moment
    // differs from the raw offset.
    bool daylightAt(std::int64_t moment);
};

} // namespace util
} // namespace qcl

#endif
