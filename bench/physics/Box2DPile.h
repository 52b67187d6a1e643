#ifndef PELLUMO_BENCH_PHYSICS_BOX2DPILE_H
#define PELLUMO_BENCH_PHYSICS_BOX2DPILE_H

#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "PileSnapshot.h"

// The same pile in Box2D: one circle body per ball (diameter one cell), one rigid distance joint
// per constraint at its rest length, balls of one body in one negative collision group, static
// walls and floor, no friction or restitution, sleeping off.
class Box2DPile {
public:
    explicit Box2DPile(const PileSnapshot& snapshot);

    void step();
    b2World& getWorld() { return *world; }
    // FNV-1a over the bits of every ball's position, in the snapshot's order.
    std::uint64_t positionHash() const;

private:
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;

    void addBounds(int columns, int rows);

    std::unique_ptr<b2World> world;
    std::vector<b2Body*> balls;
    float stepSeconds;
};

#endif
