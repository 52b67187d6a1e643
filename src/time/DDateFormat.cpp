/*
 * Keeps the zone in which a concrete formatter writes its dates; format is left to the subclass,
 * which reads the zone that setTimeZone stored last.
 */
#include "time/DDateFormat.h"

#include "lang/DClass.h"

namespace qcl {
namespace text {

using lang::DClass;
using lang::DClassPtr;

DClassPtr DDateFormat::classRecord;

DDateFormat::DDateFormat() = default;

DDateFormat::~DDateFormat() = default;

DClass* DDateFormat::getClass()
{
    return classRecord.get();
}

void DDateFormat::setTimeZone(const util::DTimeZonePtr& zone)
{
    timeZone = zone;
}

void DDateFormat::initStatics(int init, int)
{
    lang::buildClassRecord(classRecord, init, "qcl.text.DDateFormat", "qcl.lang.DObject", nullptr, true);
}

} // namespace text
} // namespace qcl
