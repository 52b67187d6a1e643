/*
 * Moves the balls by Verlet integration and pulls constrained pairs back toward their rest length.
 * No velocity is stored: it is the difference between the present and the old position. The
 * constraint pass shifts positions but leaves the old ones alone, so each correction also changes
 * the speed seen by the next integration.
 */
#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"
#include "game/physics/PhysicsConstants.h"
#include "game/physics/PhysicsPasses.h"
#include "game/physics/StepOrder.h"

using physics::GRAVITY_STEP_X;
using physics::GRAVITY_STEP_Y;

void physics::integrateParticles(std::int64_t damping)
{
    // Expands x + (x - old) * (1 - damping) into x * (2 - damping) - old * (1 - damping).
    const std::int64_t keep = 2 * GameCanvas::ONE - damping;
    const std::int64_t drop = GameCanvas::ONE - damping;
    StepOrder::forEachParticle([=](Particle* p) {
        if (p->fixed)
            return;
        const std::int64_t tx = p->x;
        const std::int64_t ty = p->y;
        // The old position must be read before it is overwritten, as the step needs both.
        const std::int64_t ox = p->oldX;
        const std::int64_t oy = p->oldY;
        p->oldX = tx;
        p->oldY = ty;
        if (damping != 0) {
            p->x = fixed::add(fixed::sub(fixed::mul(tx, keep), fixed::mul(ox, drop)) >> GameCanvas::FP_SHIFT,
                GRAVITY_STEP_X);
            p->y = fixed::add(fixed::sub(fixed::mul(ty, keep), fixed::mul(oy, drop)) >> GameCanvas::FP_SHIFT,
                GRAVITY_STEP_Y);
        } else {
            p->x = fixed::add(fixed::sub(fixed::shl(tx, 1), ox), GRAVITY_STEP_X);
            p->y = fixed::add(fixed::sub(fixed::shl(ty, 1), oy), GRAVITY_STEP_Y);
        }
        // The ring's index never leaves it: after the last slot comes the first.
        const std::int32_t slot = p->trailIndex;
        p->trailXData[slot] = p->x;
        p->trailYData[slot] = p->y;
        p->trailIndex = slot + 1 < Particle::TRAIL_LENGTH ? slot + 1 : 0;
    });
}

void GameCanvas::integrateParticles()
{
    physics::integrateParticles(DAMPING);
}

void GameCanvas::relaxConstraints()
{
    physics::StepOrder::forEachConstraint([](Constraint* c) {
        Particle* a = c->a.get();
        Particle* b = c->b.get();
        if (a == nullptr || b == nullptr)
            return;
        const std::int64_t dx = fixed::sub(b->x, a->x);
        const std::int64_t dy = fixed::sub(b->y, a->y);
        const std::int64_t d2 = fixed::add(fixed::mul(dx, dx), fixed::mul(dy, dy)) >> FP_SHIFT;
        const std::int64_t divisor = fixed::add(d2, c->restSq);
        // Two ends on one point with no rest length have no direction to correct.
        if (divisor == 0)
            return;
        // Avoids a square root: f is rest² / (d² + rest²) - 1/2, which is 0 at rest. At twice the
        // rest length it is 1/5 - 1/2 = -0.3, so each end moves inward by 0.3 of the gap and 0.8
        // of the rest length remains.
        const std::int64_t f = fixed::sub(fixed::div(c->restSqRaw, divisor), HALF);
        const std::int64_t ox = fixed::mulShift(dx, f);
        const std::int64_t oy = fixed::mulShift(dy, f);
        // Both ends move by the same rounded amount, so their midpoint stays put. Later
        // constraints already see these new positions.
        a->x = fixed::sub(a->x, ox);
        a->y = fixed::sub(a->y, oy);
        b->x = fixed::add(b->x, ox);
        b->y = fixed::add(b->y, oy);
    });
}
