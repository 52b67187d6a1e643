/*
 * Holds the class record of an interface type whose parent is given by name, as Controllable's
 * record, and which has no factory because it is abstract.
 */
#include "microedition/media/Player.h"

namespace javax {
namespace microedition {
namespace media {

using namespace qcl::lang;

DClassPtr Player::classRecord;

DClass* Player::getClass()
{
    return classRecord.get();
}

void Player::initStatics(int init, int)
{
    buildClassRecord(classRecord, init, "javax.microedition.media.Player",
        "javax.microedition.media.Controllable", nullptr, false);
}

} // namespace media
} // namespace microedition
} // namespace javax
