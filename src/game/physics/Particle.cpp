#include "game/physics/Particle.h"

using namespace qcl::lang;

DClassPtr Particle::classRecord;

Particle::Particle(
    std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy, std::int32_t type, std::int32_t group)
    : x(x)
    , y(y)
    , oldX(x + dx)
    , oldY(y + dy)
    , startX(x)
    , startY(y)
    , role(0)
    , type(type)
    , frame(0)
    , group(group)
    , body(group)
    , id(0)
    , screenX(0)
    , screenY(0)
    , popTime(-1)
    , bondsRemoved(0)
    , angle(0)
    , keyTimeOffset(0)
    , fixed(false)
    , driven(false)
    , touched(false)
    , active(true)
    , stateValue(-1)
    , trailX(new DlongArray(TRAIL_LENGTH))
    , trailY(new DlongArray(TRAIL_LENGTH))
    , trailIndex(0)
{
    for (std::int32_t i = 0; i < TRAIL_LENGTH; ++i) {
        trailX->data[i] = x;
        trailY->data[i] = y;
    }
}

// Releases the trails, the keyframes, the links and then the list neighbours.
Particle::~Particle()
{
    trailY = nullptr;
    trailX = nullptr;
    stateKeys = nullptr;
    rotationKeys = nullptr;
    pathKeys = nullptr;
    link2 = nullptr;
    link1 = nullptr;
    prev = nullptr;
    next = nullptr;
}

DClass* Particle::getClass()
{
    return classRecord.get();
}

void Particle::initStatics(int init, int)
{
    if (init == STATICS_BUILD)
        classRecord = new DClass("Particle", "qcl.lang.DObject", nullptr, true);
    else
        classRecord = nullptr;
}
