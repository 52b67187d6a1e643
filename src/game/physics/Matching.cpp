/*
 * Finds groups of touching same-type balls, marks them and later removes them. Each step rebuilds
 * the links and then spreads marks along them, while the marks themselves stay in popTime from
 * step to step. A mark becomes a due time in armPopTimers, and popDueParticles removes what is
 * due. Bombs and dynamite skip the delay by setting their victims to pop at once.
 */
#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"
#include "game/physics/PhysicsConstants.h"
#include "game/physics/StepOrder.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

using physics::SHIFT;

// popTime holds either one of these three states or the game time at which the ball is due.
constexpr std::int64_t NOT_MARKED = -1;
constexpr std::int64_t MARKED = 0;
constexpr std::int64_t POP_NOW = 1;
constexpr std::int32_t REMOVAL_SOUND = 13;

bool isItem(const Particle* p)
{
    return p != nullptr
        && (p->type == GameCanvas::TYPE_BOMB || p->type == GameCanvas::TYPE_DYNAMITE
            || p->type == GameCanvas::TYPE_CLONER);
}

// Clears last step's links; a ball whose body lost a constraint collides with its former mates.
void resetLinks()
{
    physics::StepOrder::forEachParticle([](Particle* p) {
        p->link1 = nullptr;
        p->link2 = nullptr;
        if (p->bondsRemoved < 0)
            p->body = -1;
    });
}

// Same-type ends of short constraints link; the last constraint in list order wins.
void linkBodyNeighbours(std::int64_t range)
{
    // Fills link1 only, so links from constraints alone never give a ball the two links that start
    // a mark.
    physics::StepOrder::forEachConstraint([=](Constraint* c) {
        Particle* a = c->a.get();
        Particle* b = c->b.get();
        if (a == nullptr || b == nullptr || a->type != b->type || c->restLength > range)
            return;
        a->link1 = b;
        b->link1 = a;
    });
}

// Passes p's mark on to its unmarked links.
void spreadMark(Particle* p)
{
    Particle* link1 = p->link1.get();
    Particle* link2 = p->link2.get();
    bool spread = false;
    for (Particle* link : { link1, link2 }) {
        if (link != nullptr && link->popTime == NOT_MARKED) {
            link->popTime = MARKED;
            spread = true;
        }
    }
    // Sounds once for a ball that passed its mark on, even if both links took it. A null link does
    // not count as an item.
    if (spread && !isItem(p) && !isItem(link1) && !isItem(link2))
        GameCanvas::playSoundEffect(REMOVAL_SOUND, 0);
}

// Every particle that is not solid and whose raw squared distance (or, for a row, squared
// vertical distance) from p is within reach pops at the next removal pass, then p itself.
void blast(Particle* p, bool row, std::int64_t reach)
{
    const std::int64_t px = p->x;
    const std::int64_t py = p->y;
    for (Particle* q = GameCanvas::particles.get(); q != nullptr; q = q->next.get()) {
        if (q->type == GameCanvas::TYPE_SOLID)
            continue;
        const std::int64_t dy = fixed::sub(q->y, py);
        if (row) {
            if (fixed::mul(dy, dy) <= reach)
                q->popTime = POP_NOW;
        } else {
            const std::int64_t dx = fixed::sub(q->x, px);
            if (fixed::add(fixed::mul(dx, dx), fixed::mul(dy, dy)) < reach)
                q->popTime = POP_NOW;
        }
    }
    // Covers a reach of 0, where the strict comparison above leaves out even p itself.
    p->popTime = POP_NOW;
}

void markParticles(std::int64_t range)
{
    // Reaches are squared to match the squared distances. With a range of 10, a bomb gets 400 and
    // hits below a distance of 20, while dynamite gets 50 and hits rows up to 7 away.
    const std::int64_t bombReach = fixed::mul(fixed::mul(4, range), range);
    const std::int64_t dynamiteReach = fixed::mul(range, range) / 2;
    physics::StepOrder::forEachParticle([=](Particle* p) {
        // Two links make p the middle of at least three. In a chain A-B-C, B is marked here and
        // then marks A and C.
        if (p->link1 && p->link2 && p->popTime == NOT_MARKED)
            p->popTime = MARKED;
        if (p->popTime != NOT_MARKED && p->popTime != POP_NOW)
            spreadMark(p);
        // An item that is already timed or caught in an earlier blast does not go off itself.
        if (!p->touched || p->popTime > MARKED)
            return;
        if (p->type == GameCanvas::TYPE_BOMB)
            blast(p, false, bombReach);
        else if (p->type == GameCanvas::TYPE_DYNAMITE)
            blast(p, true, dynamiteReach);
    });
}

} // namespace

void GameCanvas::linkSameColour()
{
    if ((features & FEATURE_MATCHING) == 0)
        return;
    const std::int64_t range = static_cast<std::int32_t>(static_cast<std::uint32_t>(linkRange) << SHIFT);
    // The order matters: old links must be gone before new ones are set, and marking needs the
    // finished links.
    resetLinks();
    linkBodyNeighbours(range);
    collideBalls();
    markParticles(range);
}

// Returns the number of balls armed by this call, then the number of all balls with any mark or
// timer. A timed ball is not armed again, so repeated calls do not postpone it.
DintArrayPtr GameCanvas::armPopTimers(std::int64_t now, std::int32_t delay)
{
    DintArrayPtr counts = new DintArray(2);
    for (Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
        if (p->popTime == MARKED) {
            p->popTime = fixed::add(now, delay);
            ++counts->data[0];
        }
    }
    for (const Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
        if (p->popTime != NOT_MARKED)
            ++counts->data[1];
    }
    return counts;
}

DVectorPtr GameCanvas::popDueParticles(std::int64_t now)
{
    DVectorPtr entries = new DVector();
    ParticlePtr p = particles;
    while (p) {
        // Taken before the removal, so that the walk does not depend on p's links afterwards.
        const ParticlePtr next = p->next;
        // A mark still at 0 is due as well once now is 0 or more, so the delay holds only if
        // armPopTimers ran first.
        if (p->popTime != NOT_MARKED && p->popTime <= now) {
            const std::int64_t x = static_cast<std::int32_t>(static_cast<std::uint32_t>(p->screenX) << SHIFT);
            const std::int64_t y = static_cast<std::int32_t>(static_cast<std::uint32_t>(p->screenY) << SHIFT);
            // The caller gets fresh particles at the screen position, carrying only type and
            // group, rather than the removed ones.
            entries->addElement(ParticlePtr(new Particle(x, y, 0, 0, p->type, p->group)));
            removeParticle(p);
        }
        p = next;
    }
    return entries;
}
