#ifndef QCL_UTIL_ZONEFIELDS_H
#define QCL_UTIL_ZONEFIELDS_H

#include <cstdint>

namespace qcl {
namespace util {

// The year whose October 15 is the Gregorian calendar's first day.
constexpr std::int32_t GREGORIAN_CUTOVER_YEAR = 1582;
constexpr std::int64_t MILLIS_PER_MINUTE = 60000;

// The date and time of day of a local moment, as a zone's seven-argument offset takes them.
struct ZoneFields {
    std::int32_t era; // 0 BC, 1 AD
    std::int32_t year; // of the era, from 1
    std::int32_t month; // 0 to 11
    std::int32_t day; // of the month, from 1
    std::int32_t dayOfWeek; // 1 Sunday to 7 Saturday
    std::int32_t millis; // after local midnight
    std::int32_t monthLength;
};

// The fields of moment + offset, both in milliseconds, as the Gregorian calendar names them:
// Julian dates before 1582-10-15 00:00 local time. A sum past either end of the 64-bit range is
// held at that end. Answers false when the year does not fit 32 bits.
bool localFields(std::int64_t moment, std::int32_t offset, ZoneFields* fields);

} // namespace util
} // namespace qcl

#endif
