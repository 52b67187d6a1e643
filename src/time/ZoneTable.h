#ifndef QCL_UTIL_ZONETABLE_H
#define QCL_UTIL_ZONETABLE_H

#include "util/DHashtable.h"

namespace qcl {
namespace util {

// Puts the built-in zones into table: each zone under its own identifier first, then under
// its further identifiers, all mapped to the one zone object.
void fillZoneTable(const DHashtablePtr& table);

} // namespace util
} // namespace qcl

#endif
