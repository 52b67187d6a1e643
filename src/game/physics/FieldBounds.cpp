#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"
#include "game/physics/PhysicsConstants.h"
#include "game/physics/StepOrder.h"

namespace {

using physics::SHIFT;

// Extra balls wait above the field with groups of -(counter) - 16384 and enter as 16384 - group.
constexpr std::int32_t LAST_EXTRA_GROUP = -GameCanvas::EXTRA_GROUP_BASE - 1;
// The wall particle stands 0.9 behind a wall contact.
constexpr std::int64_t WALL_GAP_PERCENT = 180;

std::int64_t halfWithSign(std::int64_t v)
{
    return v > 0 ? GameCanvas::HALF : (v < 0 ? -GameCanvas::HALF : 0);
}

// Whether the falling body lies wholly in the field, and whether pending extra balls are all
// below the top line; the second pass renumbers them then.
void enterPendingBalls(std::int32_t fallingGroup)
{
    std::int64_t top = GameCanvas::worldMaxY;
    bool pending = false;
    bool allInside = true;
    physics::StepOrder::forEachParticle([&](const Particle* p) {
        if (p->y < top && p->group == fallingGroup)
            top = p->y;
        if (p->group < 0 && p->group != fallingGroup) {
            pending = true;
            if (p->y <= 0)
                allInside = false;
        }
    });
    if (top >= 0)
        GameCanvas::pieceEntered = true;
    if (!pending || !allInside)
        return;
    // Level objects have negative groups too; only extra balls are renumbered.
    physics::StepOrder::forEachParticle([](Particle* p) {
        if (p->group <= LAST_EXTRA_GROUP)
            p->group = GameCanvas::EXTRA_GROUP_BASE - p->group;
    });
}

// p went past a wall or the floor to (x, y) and is held at (tx, ty): the wall particle stands in
// for the other side of an impact.
void wallContact(const ParticlePtr& p, std::int64_t tx, std::int64_t ty)
{
    const std::int64_t ddx = fixed::sub(p->x, tx);
    const std::int64_t ddy = fixed::sub(p->y, ty);
    std::int64_t sx = halfWithSign(ddx);
    std::int64_t sy = halfWithSign(ddy);
    Particle* wall = GameCanvas::wallParticle.get();
    wall->x = fixed::add(tx, (sx * WALL_GAP_PERCENT) / 100);
    wall->y = fixed::add(ty, (sy * WALL_GAP_PERCENT) / 100);
    wall->trailX->data[0] = wall->x;
    wall->trailY->data[0] = wall->y;
    if (fixed::mul(ddx, ddx) > fixed::mul(ddy, ddy))
        sy = 0;
    else
        sx = 0;
    wall->startX = sx;
    GameCanvas::collisionEffects(p, GameCanvas::wallParticle, fixed::add(tx, sx), fixed::add(ty, sy),
        GameCanvas::impactAnims, GameCanvas::gameTime);
}

// The piece whose ball the pointer pulls: the pull can hold it above the top line, which nothing
// else can (a push upward waits until the piece has entered).
bool pulledGroup(std::int32_t* group)
{
    if (!GameCanvas::dragging || GameCanvas::secondMode || GameCanvas::draggedParticle == -1)
        return false;
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        if (p->id == GameCanvas::draggedParticle) {
            *group = p->group;
            return p->group == GameCanvas::currentGroup;
        }
    }
    return false;
}

} // namespace

void GameCanvas::constrainToField(std::int32_t fallingGroup)
{
    enterPendingBalls(fallingGroup);
    // Balls still on their way in are no part of the pile: extra balls waiting above the field and
    // the piece the player holds there.
    std::int32_t held = 0;
    const bool holding = pulledGroup(&held);
    pileTop = worldMaxY;
    physics::StepOrder::forEachParticle([=](Particle* p) {
        std::int64_t tx = p->x;
        std::int64_t ty = p->y;
        if (tx < 0)
            tx = 0;
        // The top line holds everything but the falling body while it enters and the extra balls
        // waiting to: a level object's ball knocked upward too, as a ball of the pile is.
        const bool waiting = p->group <= LAST_EXTRA_GROUP;
        if (!waiting && (pieceEntered || p->group != fallingGroup) && ty < 0)
            ty = 0;
        if (tx > worldMaxX)
            tx = worldMaxX;
        if (ty > worldMaxY)
            ty = worldMaxY;
        if (ty > 0 && (tx != p->x || ty != p->y))
            wallContact(p, tx, ty);
        p->x = tx;
        p->y = ty;
        const bool entering = waiting || (holding && p->group == held);
        if (p->y < pileTop && !entering)
            pileTop = p->y;
    });
}
