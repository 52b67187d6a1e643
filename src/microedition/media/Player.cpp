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
    if (init == STATICS_BUILD)
        classRecord = new DClass(
            "javax.microedition.media.Player", "javax.microedition.media.Controllable", nullptr, false);
    else
        classRecord = nullptr;
}

} // namespace media
} // namespace microedition
} // namespace javax
