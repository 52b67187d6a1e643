#ifndef PELLUMO_TOOLS_LEVELS_WORLDSNAPSHOT_H
#define PELLUMO_TOOLS_LEVELS_WORLDSNAPSHOT_H

#include <cstdint>
#include <vector>

#include "game/GameCanvas.h"

// What the physics step changes in the world, kept so that steps tried ahead can be taken back.
// Steps that pop nothing add and remove no particles, so the list itself stays as it is.
class WorldSnapshot {
public:
    void save();
    void restore() const;

private:
    struct Saved {
        Particle* particle;
        std::int64_t x, y, oldX, oldY;
        std::int64_t popTime;
        std::int32_t group, body, trailIndex;
        bool touched;
        ParticlePtr link1, link2;
        std::int64_t trailX[Particle::TRAIL_LENGTH];
        std::int64_t trailY[Particle::TRAIL_LENGTH];
    };
    std::vector<Saved> particles;
    std::int64_t wallX = 0, wallY = 0, wallStartX = 0;
    std::int64_t pileTop = 0;
    bool pieceEntered = false;
};

#endif
