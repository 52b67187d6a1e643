#ifndef QCL_UTIL_ZONETABLE_H
#define QCL_UTIL_ZONETABLE_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "util/DHashtable.h"

namespace qcl {
namespace util {

// The eight rule arguments of a simple zone, in constructor order.
struct ZoneRule {
    std::int32_t startMonth;
    std::int32_t startDay;
    std::int32_t startDayOfWeek;
    std::int32_t startTime;
    std::int32_t endMonth;
    std::int32_t endDay;
    std::int32_t endDayOfWeek;
    std::int32_t endTime;
};

// One built-in zone: its own identifier, raw offset, rule and savings (when it has a rule)
// and the further identifiers that share the zone object.
struct ZoneRow {
    const char* identifier;
    std::int32_t rawOffset;
    bool hasRule;
    ZoneRule rule;
    std::int32_t savings;
    std::initializer_list<const char*> furtherIdentifiers;
};

// The rows of the built-in zones, in the order the table is filled.
const ZoneRow* zoneRows(std::size_t* count);

// Puts the built-in zones into table: each zone under its own identifier first, then under
// its further identifiers, all mapped to the one zone object.
void fillZoneTable(const DHashtablePtr& table);

} // namespace util
} // namespace qcl

#endif
