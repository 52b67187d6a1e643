/*
 * Holds the class record of an interface type. initStatics passes buildClassRecord a null factory,
 * because a class with pure virtual methods cannot be instantiated.
 */
#include "microedition/media/Controllable.h"

namespace javax {
namespace microedition {
namespace media {

using namespace qcl::lang;

DClassPtr Controllable::classRecord;

DClass* Controllable::getClass()
{
    return classRecord.get();
}

void Controllable::initStatics(int init, int)
{
    buildClassRecord(
        classRecord, init, "javax.microedition.media.Controllable", "qcl.lang.DInterface", nullptr, false);
}

} // namespace media
} // namespace microedition
} // namespace javax
