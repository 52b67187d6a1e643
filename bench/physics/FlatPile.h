#ifndef PELLUMO_BENCH_PHYSICS_FLATPILE_H
#define PELLUMO_BENCH_PHYSICS_FLATPILE_H

#include <cstdint>
#include <vector>

#include "game/physics/NearPairs.h"

// The floor of our step: the same passes with the same arithmetic, in flat arrays indexed in list
// order, with no objects, counted references or effects (an impact only resets the trails and
// the bump, as the approach test needs). It takes the world as it is and must end where our
// step does, bit for bit.
class FlatPile {
public:
    // Copies the world as it is now; the falling group is the step's argument.
    static FlatPile take(std::int32_t fallingGroup);

    void step();

    // The hash of scene::worldHash over the flat arrays.
    std::uint64_t positionHash() const;

private:
    std::size_t count = 0;
    std::vector<std::int64_t> x, y, oldX, oldY, popTime;
    std::vector<std::int32_t> type, group, body, id, trailIndex, bondsRemoved, link1, link2;
    std::vector<std::uint8_t> fixed, driven, touched;
    // TRAIL_LENGTH entries a ball.
    std::vector<std::int64_t> trailX, trailY;
    struct Joint {
        std::int32_t a, b;
        std::int64_t restLength, restSq, restSqRaw;
    };
    std::vector<Joint> joints;
    std::int32_t fallingGroup = 0;
    bool pieceEntered = false;
    std::int64_t pileTop = 0;
    std::int64_t wallX = 0, wallY = 0, wallStartX = 0;
    std::int32_t bumpStrength = 0;
    std::int32_t impacts = 0;
    NearPairs pairs;

    void integrate();
    void relax();
    void linkSameColour();
    void collide();
    void contact(std::size_t p, std::size_t q, std::int64_t dx, std::int64_t dy, std::int64_t d2);
    void mark(std::int64_t range);
    void bounds();
    // The impact test against q's oldest trail entry, or the wall's (q = count).
    void impact(std::size_t p, std::size_t q);
    void resetTrail(std::size_t p);
};

#endif
