/*
 * Turns world positions into screen pixels and angles into sprite frames. Projection reads the
 * angles that updateSpriteAngles stores in the particles, so new angles show in the frames only at
 * the next projectParticles. The single-particle form sets the position and leaves the frame
 * alone.
 */
#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"
#include "game/physics/PhysicsConstants.h"

namespace {

using physics::SHIFT;

// The projection puts a ball one pixel right of and two below its cell corner.
constexpr std::uint32_t SCREEN_NUDGE_X = 1;
constexpr std::uint32_t SCREEN_NUDGE_Y = 2;

std::int32_t project(std::int32_t scale, std::int64_t world, std::int32_t origin, std::uint32_t nudge)
{
    // The product of pixels per unit and a 16.16 position loses its fraction: scale 16 at 1.5
    // (98304) gives 24. The sums are unsigned so that they wrap instead of overflowing.
    const std::uint32_t scaled = static_cast<std::uint32_t>(fixed::low32(fixed::mul(scale, world) >> SHIFT));
    return static_cast<std::int32_t>(scaled + static_cast<std::uint32_t>(origin) + nudge);
}

// The rotation frame of an angle: frames cover a quarter turn, rounded to the nearest.
std::int32_t rotationFrame(std::int64_t angle, std::int32_t frames)
{
    if (frames == 0 || (GameCanvas::options & GameCanvas::OPT_ROTATE_SPRITES) == 0)
        return 0;
    std::int64_t a = angle;
    if (a < 0)
        a = fixed::add(a, 4 * GameCanvas::PI);
    // Half a frame's width is added so that the division rounds to nearest. With 4 frames a frame
    // is PI/8 wide: PI/2 becomes 9 PI/16, which gives 4, and the remainder makes it frame 0 again.
    a = fixed::add(a, GameCanvas::PI / (4 * static_cast<std::int64_t>(frames)));
    const std::int64_t turns = fixed::mul(fixed::mul(a, frames), 4) / (2 * GameCanvas::PI);
    const std::int32_t index = fixed::low32(turns);
    // A 32-bit remainder; -1 frames would overflow it, and every frame is 0 then.
    return frames == -1 ? 0 : index % frames;
}

} // namespace

void GameCanvas::projectParticle(std::int32_t originX, std::int32_t originY, const ParticlePtr& p)
{
    p->screenX = project(worldScale, p->x, originX, SCREEN_NUDGE_X);
    p->screenY = project(worldScale, p->y, originY, SCREEN_NUDGE_Y);
}

void GameCanvas::projectParticles(std::int32_t originX, std::int32_t originY)
{
    for (Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
        p->screenX = project(worldScale, p->x, originX, SCREEN_NUDGE_X);
        p->screenY = project(worldScale, p->y, originY, SCREEN_NUDGE_Y);
        p->frame = rotationFrame(p->angle, rotationFrames);
    }
}

void GameCanvas::updateSpriteAngles()
{
    if (rotationFrames == 1)
        return;
    for (Constraint* c = constraints.get(); c != nullptr; c = c->next.get()) {
        Particle* a = c->a.get();
        Particle* b = c->b.get();
        // Constraints longer than 1.0 give no angle. A particle in several shorter ones keeps the
        // angle of the last in the list.
        if (a == nullptr || b == nullptr || c->restLength > ONE)
            continue;
        const std::int64_t angle
            = fixed::sub(atan2(fixed::sub(b->y, a->y), fixed::sub(b->x, a->x)), c->baseAngle);
        a->angle = angle;
        b->angle = angle;
    }
}
