#include "time/ZoneTable.h"

#include "time/DSimpleTimeZone.h"

namespace qcl {
namespace util {

void fillZoneTable(const DHashtablePtr& table)
{
    DTimeZonePtr gmt(new DSimpleTimeZone(0, "GMT"));
    table->put(lang::DStringPtr("GMT"), gmt);
    table->put(lang::DStringPtr("UTC"), gmt);
}

} // namespace util
} // namespace qcl
