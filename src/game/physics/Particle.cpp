/*
 * Sets up a particle with its trails and releases what it refers to. Motion is held as current
 * minus old position, so x = 100 with dx = 5 gives oldX = 105, a step of -5.
 */
#include "game/physics/Particle.h"

#include "game/physics/FixedMath.h"

using namespace qcl::lang;

DClassPtr Particle::classRecord;

Particle::Particle(
    std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy, std::int32_t type, std::int32_t group)
    : x(x)
    , y(y)
    , oldX(fixed::add(x, dx))
    , oldY(fixed::add(y, dy))
    , type(type)
    , group(group)
    , body(group)
    , trailIndex(0)
    , popTime(-1)
    , bondsRemoved(0)
    , fixed(false)
    , driven(false)
    , touched(false)
    , active(true)
    , trailX(new DlongArray(TRAIL_LENGTH))
    , trailY(new DlongArray(TRAIL_LENGTH))
    , startX(x)
    , startY(y)
    , role(0)
    , frame(0)
    , id(0)
    , screenX(0)
    , screenY(0)
    , stateValue(-1)
    , angle(0)
    , keyTimeOffset(0)
{
    // These pointers hold only while trailX and trailY keep the arrays made here; whoever replaces
    // an array must set them again.
    trailXData = trailX->data;
    trailYData = trailY->data;
    // Filling each slot with the start position keeps a trail read early from showing points the
    // particle was never at.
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
    buildClassRecord(classRecord, init, "Particle", "qcl.lang.DObject", nullptr, true);
}
