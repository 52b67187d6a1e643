#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"
#include "game/physics/PhysicsConstants.h"

namespace {

using physics::DT_SQUARED;
using physics::SHIFT;

// The rotation step of the fire key, in binary turns (about 0.45 degrees).
constexpr std::int64_t ROTATION_STEP = 64;
// Pull toward the pointer before and after the held particle has come near it.
constexpr std::int64_t PULL = 8 * GameCanvas::ONE;
constexpr std::int64_t SNAPPED_PULL = 12 * GameCanvas::ONE;
constexpr std::int64_t SNAP_REACH = GameCanvas::ONE / 4;
constexpr std::int64_t WALL_MARGIN = (SNAP_REACH * 200) / 255;
// Farther than 256 units (a squared distance of 2^32 - 1 with 16 fraction bits) is never chosen.
constexpr std::int64_t CHOICE_LIMIT = 4294967295LL;

// (sign * (DT^2 * force)) >> 16: the bracket first, then the sign, then the shift.
std::int64_t impulse(std::int64_t sign, std::int64_t force)
{
    return fixed::mul(sign, fixed::mul(DT_SQUARED, force)) >> SHIFT;
}

// The pointer's canvas offset from the origin as a world position whose cell centre lies under it.
std::int64_t pointerTarget(std::int32_t pointer, std::int32_t origin, std::int32_t scale)
{
    const std::uint32_t offset = static_cast<std::uint32_t>(pointer) - static_cast<std::uint32_t>(origin);
    const std::int64_t shifted = static_cast<std::int32_t>(offset << SHIFT);
    return fixed::sub(fixed::div(fixed::sub(shifted, GameCanvas::HALF), scale), GameCanvas::HALF);
}

std::int32_t pointerSign(std::int32_t pointer, std::int32_t anchor, std::int32_t deadZone)
{
    const std::int64_t delta = static_cast<std::int64_t>(pointer) - anchor;
    if (delta > -deadZone && delta < deadZone)
        return 0;
    return delta < 0 ? -1 : (delta > 0 ? 1 : 0);
}

} // namespace

std::int32_t GameCanvas::pushGroup(std::int32_t group, std::int32_t jx, std::int32_t jy)
{
    const std::int64_t px = impulse(jx, ONE + GRAVITY_X);
    const std::int64_t py = impulse(jy, ONE + GRAVITY_Y);
    const bool upward = py >= 0 || pieceEntered;
    std::int32_t count = 0;
    for (Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
        if (p->group != group)
            continue;
        p->x = fixed::add(p->x, px);
        if (upward)
            p->y = fixed::add(p->y, py);
        ++count;
    }
    return count;
}

void GameCanvas::pushGroupToPointer(std::int32_t group)
{
    const std::int32_t deadZone = cellSize / 2;
    pushGroup(
        group, pointerSign(pointerX, dragAnchorX, deadZone), pointerSign(pointerY, dragAnchorY, deadZone));
}

std::int32_t GameCanvas::rotateGroupStep(std::int32_t group, std::int32_t trigger)
{
    if (trigger != 1)
        return 0;
    std::int64_t cx;
    std::int64_t cy;
    fixed::centroid(group, false, &cx, &cy);
    std::int64_t s;
    std::int64_t c;
    fixed::sineCosine(ROTATION_STEP, &s, &c);
    std::int32_t count = 0;
    for (Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
        if (p->group != group)
            continue;
        const std::int64_t rx = fixed::sub(p->x, cx);
        const std::int64_t ry = fixed::sub(p->y, cy);
        p->x = fixed::sub(fixed::add(cx, fixed::mulShift(rx, c)), fixed::mulShift(ry, s));
        p->y = fixed::add(fixed::add(cy, fixed::mulShift(ry, c)), fixed::mulShift(rx, s));
        ++count;
    }
    return count;
}

void GameCanvas::pullToPointer(std::int32_t group, std::int32_t pointerX, std::int32_t pointerY,
    std::int32_t originX, std::int32_t originY)
{
    // Without a scale there is no world position under the pointer.
    if (worldScale == 0)
        return;
    const std::int64_t tx = ::pointerTarget(pointerX, originX, worldScale);
    const std::int64_t ty = ::pointerTarget(pointerY, originY, worldScale);
    const bool any = (options & OPT_DRAG_ANY) != 0;
    if (draggedParticle == -1) {
        std::int64_t best = CHOICE_LIMIT;
        for (const Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
            // Only pieces are steered: level objects and extra balls still waiting to enter have
            // negative groups, and the top line does not hold them.
            if (any ? p->group < 0 : p->group != group)
                continue;
            const std::int64_t ex = fixed::sub(tx, p->x);
            const std::int64_t ey = fixed::sub(ty, p->y);
            const std::int64_t d = fixed::add(fixed::mul(ex, ex) >> SHIFT, fixed::mul(ey, ey) >> SHIFT);
            if (d < best) {
                best = d;
                draggedParticle = p->id;
                if (any)
                    currentGroup = p->group;
                dragSnapped = false;
            }
        }
    }
    for (Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
        if (p->id != draggedParticle || (!any && p->group != currentGroup))
            continue;
        const std::int64_t dx = fixed::sub(tx, p->x);
        const std::int64_t dy = fixed::sub(ty, p->y);
        const std::int64_t sx = dx > 0 ? 1 : -1;
        const std::int64_t sy = dy > 0 ? 1 : -1;
        if (fixed::abs(dx) < ONE && fixed::abs(dy) < ONE)
            dragSnapped = true;
        const std::int64_t pull = dragSnapped ? SNAPPED_PULL : PULL;
        p->x = fixed::add(p->x, impulse(sx, pull + GRAVITY_X));
        p->y = fixed::add(p->y, impulse(sy, pull + GRAVITY_Y));
        if (fixed::abs(dx) < SNAP_REACH && fixed::abs(dy) < SNAP_REACH) {
            if (WALL_MARGIN < tx && tx < fixed::sub(worldMaxX, WALL_MARGIN)) {
                p->x = tx;
                p->oldX = tx;
            }
            if (WALL_MARGIN < ty && ty < fixed::sub(worldMaxY, WALL_MARGIN)) {
                p->y = ty;
                p->oldY = ty;
            }
        }
        if (any)
            currentGroup = p->group;
    }
}
