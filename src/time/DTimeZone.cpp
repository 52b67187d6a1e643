/*
 * Finds zones by identifier, keeps the default zone and derives the offset at a moment from a
 * subclass's offset for local fields. The table and the default are built together by
 * initTimeZones, on the first request that finds one of them missing. A lookup goes from the table
 * to a custom "GMT" identifier and ends at the GMT zone, so an unknown name gives a zone and no
 * error. The offset at a moment passes through daylightAt, which calls back into the virtual
 * getOffset.
 */
#include "time/DTimeZone.h"

#include <limits>

#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "lang/DInteger.h"
#include "time/DSimpleTimeZone.h"
#include "time/SystemZone.h"
#include "time/ZoneFields.h"
#include "time/ZoneTable.h"

namespace qcl {
namespace util {

using lang::DClass;
using lang::DClassPtr;
using lang::DInteger;
using lang::DNumberFormatExceptionPtr;
using lang::DStringPtr;

DClassPtr DTimeZone::classRecord;
DHashtablePtr DTimeZone::zoneTable;
DTimeZonePtr DTimeZone::defaultZone;

namespace {

constexpr std::int32_t TABLE_CAPACITY = 11;
constexpr float TABLE_LOAD_FACTOR = 0.75f;
constexpr std::int64_t MILLIS_PER_HOUR = 3600000;
constexpr std::int32_t MAX_CUSTOM_HOURS = 23;
constexpr std::int32_t MAX_CUSTOM_MINUTES = 59;

// The comparison happens in 64 bits before narrowing, so a value out of range stops at the nearest
// limit and does not wrap.
std::int32_t clampToInt(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The offset of a custom identifier, "GMT" then an optional sign, then hours and minutes as
// "h", "hh", "hmm", "hhmm" or "h:mm". Throws DNumberFormatException when a number cannot be
// read; answers false when the hours or minutes are out of range.
bool customOffset(const DStringPtr& ID, std::int32_t* offset)
{
    std::int64_t sign = 1;
    // Index 3 is the first character after "GMT"; the caller has to have checked that prefix.
    int start = 3;
    if (ID->length() > 3 && ID->charAt(3) == u'-') {
        sign = -1;
        start = 4;
    } else if (ID->length() > 3 && ID->charAt(3) == u'+') {
        start = 4;
    }
    DStringPtr rest = ID->substring(start);
    std::int32_t hours;
    std::int32_t minutes;
    const int colon = rest->indexOf(":");
    if (colon < 0) {
        // Without a colon the length decides: one or two digits are hours alone, otherwise the
        // last two are minutes, so "530" gives 5 and 30.
        if (rest->length() < 3) {
            hours = DInteger::parseInt(rest);
            minutes = 0;
        } else {
            hours = DInteger::parseInt(rest->substring(0, rest->length() - 2));
            minutes = DInteger::parseInt(rest->substring(rest->length() - 2));
        }
    } else {
        hours = DInteger::parseInt(rest->substring(0, colon));
        minutes = DInteger::parseInt(rest->substring(colon + 1));
    }
    if (hours < 0 || hours > MAX_CUSTOM_HOURS || minutes < 0 || minutes > MAX_CUSTOM_MINUTES)
        return false;
    *offset = clampToInt(sign * (hours * MILLIS_PER_HOUR + minutes * MILLIS_PER_MINUTE));
    return true;
}

// The table's "GMT" zone. Strings match by their text only once the library runs; until then no
// key is found, and a new "GMT" zone stands in rather than a lookup that would come back here.
DTimeZonePtr gmtZone()
{
    DTimeZonePtr gmt = lang::ptrCast<DTimeZonePtr>(DTimeZone::zoneTable->get(DStringPtr("GMT")));
    if (gmt.isNull())
        return new DSimpleTimeZone(0, "GMT");
    return gmt;
}

// The system's zone when the table has it; else a custom zone at the system's offset; else GMT.
DTimeZonePtr systemZone(const DHashtablePtr& table)
{
    DStringPtr name = systemZoneName(SYSTEM_TIMEZONE_FILE, SYSTEM_LOCALTIME_LINK);
    // The table is asked first because getTimeZone answers an unknown name with GMT, which would
    // hide the fallback to the system's offset.
    if (!name.isNull() && !table->get(name).isNull())
        return DTimeZone::getTimeZone(name);
    std::int32_t offset = 0;
    // The custom zone made here has a fixed offset and no daylight rules.
    if (systemUtcOffset(&offset) && offset != 0)
        return DTimeZone::getTimeZone(customZoneIdentifier(offset));
    return gmtZone();
}

} // namespace

DTimeZone::DTimeZone() = default;

DTimeZone::~DTimeZone() = default;

DClass* DTimeZone::getClass()
{
    return classRecord.get();
}

std::int32_t DTimeZone::getOffset(std::int64_t date)
{
    // The savings are added only after daylightAt has found the moment in daylight time, since
    // getDSTSavings is nonzero all year in a zone that uses it.
    if (daylightAt(date))
        return getRawOffset() + getDSTSavings();
    return getRawOffset();
}

std::int32_t DTimeZone::getOffset(std::int32_t era, std::int32_t year, std::int32_t month, std::int32_t day,
    std::int32_t dayOfWeek, std::int32_t millis, std::int32_t)
{
    return getOffset(era, year, month, day, dayOfWeek, millis);
}

std::int32_t DTimeZone::getDSTSavings()
{
    return useDaylightTime() ? 3600000 : 0;
}

bool DTimeZone::daylightAt(std::int64_t moment)
{
    const std::int32_t raw = getRawOffset();
    ZoneFields fields;
    // The raw offset is passed so that the fields come out in local standard time, as getOffset
    // expects. A moment that cannot be converted counts as standard time.
    if (!localFields(moment, raw, &fields))
        return false;
    return getOffset(fields.era, fields.year, fields.month, fields.day, fields.dayOfWeek, fields.millis,
               fields.monthLength)
        != raw;
}

DTimeZonePtr DTimeZone::getTimeZone(const DStringPtr& ID)
{
    if (zoneTable.isNull())
        initTimeZones();
    DTimeZonePtr found = lang::ptrCast<DTimeZonePtr>(zoneTable->get(ID));
    if (!found.isNull()) {
        // The zone returned is the table's own object, so a change to it shows in later lookups.
        if (found->ID->equals(ID))
            return found;
        // An alias gets its own copy, so that renaming leaves the original's identifier alone.
        // Storing it under the alias makes the next lookup return it directly.
        DTimeZonePtr copy = lang::ptrCast<DTimeZonePtr>(found->clone());
        copy->ID = ID;
        zoneTable->put(ID, copy);
        return copy;
    }
    if (!ID->startsWith("GMT"))
        return gmtZone();
    std::int32_t offset = 0;
    try {
        if (!customOffset(ID, &offset))
            return gmtZone();
    } catch (const DNumberFormatExceptionPtr&) {
        return gmtZone();
    }
    // Custom zones are not put into the table: each call makes a new one, which keeps the
    // identifier as it was written.
    return new DSimpleTimeZone(offset, ID);
}

DTimeZonePtr DTimeZone::getDefault()
{
    if (defaultZone.isNull())
        initTimeZones();
    return defaultZone;
}

void DTimeZone::setDefault(const DTimeZonePtr& zone)
{
    // Building the table later would overwrite the default, so it happens before zone is stored.
    if (defaultZone.isNull())
        initTimeZones();
    defaultZone = zone;
}

void DTimeZone::initTimeZones()
{
    zoneTable = new DHashtable(TABLE_CAPACITY, TABLE_LOAD_FACTOR);
    // zoneTable must be set and filled before systemZone runs, because that calls getTimeZone,
    // which would start this method again on a null table.
    fillZoneTable(zoneTable);
    defaultZone = systemZone(zoneTable);
}

void DTimeZone::initStatics(int init, int)
{
    if (init == lang::STATICS_BUILD) {
        classRecord = new DClass("qcl.util.DTimeZone", "qcl.lang.DObject", nullptr, true);
        // Null here makes the first lookup build the zones.
        zoneTable = nullptr;
        defaultZone = nullptr;
    } else {
        zoneTable = nullptr;
        defaultZone = nullptr;
        classRecord = nullptr;
    }
}

} // namespace util
} // namespace qcl
