/*
 * Checks that walks over the particles visit the current list, both when balls are added between
 * steps and when one walk runs inside another.
 */
#include <vector>

#include "PhysicsTest.h"
#include "game/physics/StepOrder.h"

namespace {

using StepOrder = PhysicsTest;

// A ball at rest falls 163 units in its first step, so that exact value shows the new ball was
// visited once, by a lone pass or by a full step.
TEST_F(StepOrder, AfterAStepThePassesSeeTheListAsItIsThen)
{
    ball(2 * ONE, 2 * ONE, 0, 1);
    GameCanvas::physicsStep(GameCanvas::dropCount);
    const ParticlePtr added = ball(5 * ONE, 2 * ONE, 0, 2);
    GameCanvas::integrateParticles();
    EXPECT_EQ(added->y, 2 * ONE + 163);
    const ParticlePtr third = ball(6 * ONE, 2 * ONE, 0, 3);
    GameCanvas::physicsStep(GameCanvas::dropCount);
    EXPECT_EQ(third->y, 2 * ONE + 163);
}

TEST_F(StepOrder, AWalkInsideTheWalkThatFillsTheArrayLeavesItWhole)
{
    ball(2 * ONE, 2 * ONE, 0, 1);
    ball(4 * ONE, 2 * ONE, 0, 2);
    ball(6 * ONE, 2 * ONE, 0, 3);
    const std::vector<Particle*> all = listed();
    // Stays alive through all three walks below. The inner walk starts at the outer one's second
    // ball and runs to the end, after which the outer must still reach the third.
    const physics::StepOrder order;
    std::vector<Particle*> outer;
    std::vector<Particle*> inner;
    physics::StepOrder::forEachParticle([&](Particle* p) {
        outer.push_back(p);
        if (outer.size() == 2)
            physics::StepOrder::forEachParticle([&](Particle* q) { inner.push_back(q); });
    });
    EXPECT_EQ(outer, all);
    EXPECT_EQ(inner, all);
    std::vector<Particle*> again;
    physics::StepOrder::forEachParticle([&](Particle* p) { again.push_back(p); });
    EXPECT_EQ(again, all);
}

} // namespace
