#ifndef QCL_UTIL_SYSTEMZONE_H
#define QCL_UTIL_SYSTEMZONE_H

#include <cstdint>

#include "lang/DString.h"

namespace qcl {
namespace util {

// Where the system names its zone when TZ is not set.
extern const char* const SYSTEM_TIMEZONE_FILE;
extern const char* const SYSTEM_LOCALTIME_LINK;

// The zone identifier the system is set to: that of TZ when TZ is set, else the first line of
// timezoneFile, else the name the localtimeLink link points to. A leading ":" and a path up
// to "zoneinfo/" are dropped. Null when none of them names a zone.
lang::DStringPtr systemZoneName(const char* timezoneFile, const char* localtimeLink);

// The system's offset from UTC now, in milliseconds, as TZ or the system's zone gives it.
// False when the system cannot tell.
bool systemUtcOffset(std::int32_t* offset);

// A custom identifier "GMT+hh:mm" or "GMT-hh:mm" for an offset, whole minutes toward zero.
lang::DStringPtr customZoneIdentifier(std::int32_t offset);

} // namespace util
} // namespace qcl

#endif
