#include <vector>

#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"
#include "game/physics/PhysicsConstants.h"
#include "game/physics/PhysicsPasses.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

using physics::CONTACT_SQUARED;
using physics::SHIFT;

// Square of 0.5: a driven object this deep in a ball crushes it.
constexpr std::int64_t CRUSH_SQUARED = CONTACT_SQUARED / 4;
// Separation 20 steps earlier above which a contact is an impact (2.3), squared.
constexpr std::int64_t IMPACT_SPEED = (GameCanvas::ONE * 230) / 100;
constexpr std::int64_t IMPACT_SPEED_SQUARED = IMPACT_SPEED * IMPACT_SPEED;
constexpr std::int64_t MAX_BUMP = 255;
constexpr std::int64_t WALL_BUMP_FACTOR = 4;
constexpr std::int32_t IMPACT_SOUND_FIRST = 15;
constexpr std::int32_t IMPACT_SOUND_COUNT = 3;
constexpr std::int64_t IMPACT_SOUND_GAP = 50;
constexpr std::int32_t SPARK_TYPE = -1;
constexpr std::int32_t SPARK_GROUP = 1;

// Makes q a same-colour neighbour of p: the first link if free, else the second.
void linkTo(Particle* p, Particle* q)
{
    if (!p->link1)
        p->link1 = q;
    else if (!p->link2 && p->link1.get() != q)
        p->link2 = q;
}

// Resets every entry of a trail ring to the current position.
void resetTrail(Particle* p)
{
    for (std::int32_t i = 0; i < Particle::TRAIL_LENGTH; ++i) {
        p->trailX->data[i] = p->x;
        p->trailY->data[i] = p->y;
    }
}

// The contact of a pair closer than 1.0: p is at (px, py) as its turn began, q at p + (dx, dy),
// their raw squared distance is d2.
void resolveContact(Particle* p, Particle* q, std::int64_t px, std::int64_t py, std::int64_t dx,
    std::int64_t dy, std::int64_t d2)
{
    if (p->type == q->type) {
        linkTo(p, q);
        linkTo(q, p);
    }
    p->touched = true;
    q->touched = true;
    const std::int64_t divisor = fixed::add(d2 >> SHIFT, GameCanvas::ONE);
    const std::int64_t f
        = divisor == 0 ? 0 : fixed::sub(fixed::div(CONTACT_SQUARED, divisor), GameCanvas::HALF);
    const std::int64_t ox = fixed::mulShift(dx, f);
    const std::int64_t oy = fixed::mulShift(dy, f);
    if (!p->fixed) {
        p->x = fixed::sub(p->x, ox);
        p->y = fixed::sub(p->y, oy);
    }
    if (!q->fixed) {
        q->x = fixed::add(q->x, ox);
        q->y = fixed::add(q->y, oy);
    }
    if (d2 <= CRUSH_SQUARED && (p->driven || q->driven)) {
        if (!p->driven)
            p->popTime = 1;
        if (!q->driven)
            q->popTime = 1;
    }
    GameCanvas::collisionEffects(p, q, fixed::half(fixed::add(q->x, px)), fixed::half(fixed::add(q->y, py)),
        GameCanvas::impactAnims, GameCanvas::gameTime);
}

// Particles in list order with the fields the pair test reads, refreshed as contacts move them.
struct PairScratch {
    std::vector<Particle*> particles;
    std::vector<std::int64_t> xs;
    std::vector<std::int64_t> ys;
    std::vector<std::int32_t> bodies;

    std::size_t gather()
    {
        particles.clear();
        xs.clear();
        ys.clear();
        bodies.clear();
        for (Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
            particles.push_back(p);
            xs.push_back(p->x);
            ys.push_back(p->y);
            bodies.push_back(p->body);
        }
        return particles.size();
    }
};

PairScratch scratch;

} // namespace

void GameCanvas::collideBalls()
{
    const std::size_t count = scratch.gather();
    const std::int64_t* xs = scratch.xs.data();
    const std::int64_t* ys = scratch.ys.data();
    const std::int32_t* bodies = scratch.bodies.data();
    for (std::size_t i = 0; i < count; ++i) {
        Particle* p = scratch.particles[i];
        const std::int64_t px = p->x;
        const std::int64_t py = p->y;
        const std::int32_t body = p->body;
        const bool ownBodyCollides = body == -1;
        for (std::size_t j = i + 1; j < count; ++j) {
            if (!ownBodyCollides && bodies[j] == body)
                continue;
            const std::int64_t dx = fixed::sub(xs[j], px);
            const std::int64_t dy = fixed::sub(ys[j], py);
            const std::int64_t d2 = fixed::add(fixed::mul(dx, dx), fixed::mul(dy, dy));
            if (d2 > CONTACT_SQUARED)
                continue;
            Particle* q = scratch.particles[j];
            resolveContact(p, q, px, py, dx, dy, d2);
            scratch.xs[j] = q->x;
            scratch.ys[j] = q->y;
        }
    }
}

void physics::collideBallsPlain()
{
    for (Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        const std::int64_t px = p->x;
        const std::int64_t py = p->y;
        const std::int32_t body = p->body;
        for (Particle* q = p->next.get(); q != nullptr; q = q->next.get()) {
            if (body != -1 && q->body == body)
                continue;
            const std::int64_t dx = fixed::sub(q->x, px);
            const std::int64_t dy = fixed::sub(q->y, py);
            const std::int64_t d2 = fixed::add(fixed::mul(dx, dx), fixed::mul(dy, dy));
            if (d2 > CONTACT_SQUARED)
                continue;
            resolveContact(p, q, px, py, dx, dy, d2);
        }
    }
}

void GameCanvas::collisionEffects(const ParticlePtr& p, const ParticlePtr& q, std::int64_t midX,
    std::int64_t midY, const DVectorPtr& anims, std::int64_t now)
{
    if ((options & OPT_SPECIAL_FX) == 0 || p->group == q->group)
        return;
    const std::int64_t rx = fixed::sub(q->trailX->data[q->trailIndex], p->trailX->data[p->trailIndex]);
    const std::int64_t ry = fixed::sub(q->trailY->data[q->trailIndex], p->trailY->data[p->trailIndex]);
    const std::int64_t approach = fixed::add(fixed::mul(rx, rx), fixed::mul(ry, ry));
    if (approach < IMPACT_SPEED_SQUARED)
        return;
    const bool wall = q == wallParticle;
    if (ry > 0 && !(wall && q->startX != 0)) {
        std::int64_t strength
            = fixed::mul(fixed::sub(approach, IMPACT_SPEED_SQUARED) >> SHIFT, MAX_BUMP) / (2 * ONE);
        if (wall)
            strength = fixed::mul(strength, WALL_BUMP_FACTOR);
        if (strength > MAX_BUMP)
            strength = MAX_BUMP;
        if (bumpStrength < strength) {
            bumpStrength = static_cast<std::int32_t>(strength);
            bumpEndTime = -1;
        }
    }
    resetTrail(p.get());
    resetTrail(q.get());
    anims->addElement(ParticlePtr(new Particle(midX, midY, 0, 0, 0, 0)));
    ParticlePtr spark = new Particle(midX, midY, 0, 0, 0, 0);
    projectParticle(fieldX, fieldY, spark);
    spark->x = static_cast<std::int32_t>(static_cast<std::uint32_t>(spark->screenX) << SHIFT);
    spark->y = static_cast<std::int32_t>(static_cast<std::uint32_t>(spark->screenY) << SHIFT);
    spark->type = SPARK_TYPE;
    spark->group = SPARK_GROUP;
    spawnDebris(spark);
    const std::int32_t sound = random(IMPACT_SOUND_COUNT);
    if (lastImpactSoundTime + IMPACT_SOUND_GAP < now) {
        playSoundEffect(IMPACT_SOUND_FIRST + sound, 0);
        lastImpactSoundTime = now;
    }
}
