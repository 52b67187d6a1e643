#ifndef PELLUMO_GAME_PHYSICS_PARTICLE_H
#define PELLUMO_GAME_PHYSICS_PARTICLE_H

#include <cstdint>

#include "lang/DArrays.h"
#include "lang/DClass.h"
#include "lang/DObject.h"

class Particle;
using ParticlePtr = qcl::lang::DPtr<Particle, qcl::lang::DObjectPtr>;

// A ball, item, level object, spark or pop entry. Positions are 16.16 fixed point in world
// units (one grid cell each), x to the right and y downward.
class Particle : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "Particle";
    static constexpr std::int32_t TRAIL_LENGTH = 20;

    // At (x, y), moving by (-dx, -dy) per step; the body is the group.
    Particle(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy, std::int32_t type,
        std::int32_t group);
    ~Particle() override;

    qcl::lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;

    // What every physics step reads comes first, within two cache lines of the header.
    std::int64_t x, y;
    std::int64_t oldX, oldY;
    ParticlePtr next;
    std::int32_t type;
    std::int32_t group;
    std::int32_t body;
    std::int32_t trailIndex;
    // -1 none, 0 marked, 1 pops at the next pass, else the game time at which it pops.
    std::int64_t popTime;
    ParticlePtr link1, link2;
    // The trails' elements, as the step writes and reads them; the arrays own them.
    std::int64_t* trailXData;
    std::int64_t* trailYData;
    std::int32_t bondsRemoved;
    bool fixed;
    bool driven;
    bool touched;
    bool active;

    qcl::lang::DlongArrayPtr trailX, trailY;

    std::int64_t startX, startY;
    ParticlePtr prev;
    std::int32_t role;
    std::int32_t frame;
    std::int32_t id;
    std::int32_t screenX, screenY;
    std::int32_t stateValue;
    qcl::lang::DintArrayPtr pathKeys, rotationKeys, stateKeys;
    std::int64_t angle;
    std::int64_t keyTimeOffset;
};

#endif
