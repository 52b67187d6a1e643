/*
 * Keeps the world's particles and constraints in two doubly linked lists, and measures or moves
 * groups by walking the particle list. New members go in at the head, so walks meet the newest
 * first. Velocity is the current minus the old position: code that sets only the current one also
 * changes the velocity. Start positions serve as a group's fixed shape, from which it can be
 * placed or turned.
 */
#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"

using namespace qcl::lang;
using namespace qcl::util;

void GameCanvas::setWorld(
    std::int32_t columns, std::int32_t rows, std::int32_t range, std::int32_t scale, std::int32_t frames)
{
    // The extent is formed in 32 bits, as a cell count shifted to 16.16.
    worldMaxX = static_cast<std::int32_t>((static_cast<std::uint32_t>(columns) - 1u) << FP_SHIFT);
    // The largest coordinate is that of the last cell, one less than the count: 10 rows give 9 <<
    // 16 = 589824.
    worldMaxY = static_cast<std::int32_t>((static_cast<std::uint32_t>(rows) - 1u) << FP_SHIFT);
    linkRange = range;
    worldScale = scale;
    rotationFrames = frames;
}

// The fifth argument is ignored.
void GameCanvas::setWorld(std::int32_t columns, std::int32_t rows, std::int32_t range, std::int32_t scale,
    std::int32_t, std::int32_t frames)
{
    setWorld(columns, rows, range, scale, frames);
}

// The particle starts at rest, its old position equal to its current one. Ids come from a counter
// that removal does not turn back, so they are not list places.
ParticlePtr GameCanvas::addParticle(
    std::int64_t x, std::int64_t y, std::int32_t type, std::int32_t group, bool fixed)
{
    ParticlePtr p = new Particle(x, y, 0, 0, type, group);
    p->fixed = fixed;
    p->next = particles;
    p->angle = random(static_cast<std::int32_t>(PI));
    particles = p;
    if (p->next)
        p->next->prev = p;
    pieceEntered = false;
    p->id = nextParticleId++;
    ++particleCount;
    return p;
}

ConstraintPtr GameCanvas::addConstraint(const ParticlePtr& a, const ParticlePtr& b, const ParticlePtr& c)
{
    ConstraintPtr constraint = new Constraint(a, b, c);
    constraint->next = constraints;
    if (constraints)
        constraints->prev = constraint;
    constraints = constraint;
    return constraint;
}

ConstraintPtr GameCanvas::addConstraint(const ParticlePtr& a, const ParticlePtr& b)
{
    return addConstraint(a, b, nullptr);
}

// The constraint must be in the list. Its own next and prev stay set, and bondsRemoved, which
// starts at 0, goes down by one for each end that is present.
void GameCanvas::removeConstraint(const ConstraintPtr& constraint)
{
    // The argument may be a list link that the unlinking rewrites.
    const ConstraintPtr c = constraint;
    if (constraints == c)
        constraints = c->next;
    if (c->prev)
        c->prev->next = c->next;
    if (c->next)
        c->next->prev = c->prev;
    if (c->a)
        --c->a->bondsRemoved;
    if (c->b)
        --c->b->bondsRemoved;
    if (c->c)
        --c->c->bondsRemoved;
}

// Takes along every constraint that has the particle as one of its three ends, so none is left in
// the list pointing at it.
void GameCanvas::removeParticle(const ParticlePtr& particle)
{
    // A copy, since the argument may be the list head itself, which the next lines change.
    const ParticlePtr p = particle;
    if (particles == p)
        particles = p->next;
    if (p->prev)
        p->prev->next = p->next;
    if (p->next)
        p->next->prev = p->prev;
    ConstraintPtr c = constraints;
    while (c) {
        const ConstraintPtr next = c->next;
        if (c->a == p || c->b == p || c->c == p)
            removeConstraint(c);
        c = next;
    }
    // Same-colour links are counted both ways; a removed ball must not keep its partner alive.
    p->link1 = nullptr;
    p->link2 = nullptr;
    --particleCount;
}

void GameCanvas::clearWorld()
{
    // Both lists hold their members both ways: unlink each so that nothing keeps another alive.
    ParticlePtr p = particles;
    particles = nullptr;
    while (p) {
        // Taken before the links are cut, as it is then the only way on to the rest of the list.
        const ParticlePtr next = p->next;
        p->next = nullptr;
        p->prev = nullptr;
        p->link1 = nullptr;
        p->link2 = nullptr;
        p = next;
    }
    ConstraintPtr c = constraints;
    constraints = nullptr;
    while (c) {
        const ConstraintPtr next = c->next;
        c->next = nullptr;
        c->prev = nullptr;
        c = next;
    }
    pileTop = 0;
}

// Counts by walking the list, independently of particleCount.
std::int32_t GameCanvas::countParticles()
{
    std::int32_t count = 0;
    for (const Particle* p = particles.get(); p != nullptr; p = p->next.get())
        ++count;
    return count;
}

// The mean of the current or the start positions, truncated toward zero: x of 65536 and 196608
// gives 131072. A group without particles gives (0, 0), which a caller cannot tell from a real
// centre there.
void fixed::centroid(std::int32_t group, bool useStart, std::int64_t* x, std::int64_t* y)
{
    std::int64_t sumX = 0;
    std::int64_t sumY = 0;
    std::int64_t count = 0;
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        if (p->group != group)
            continue;
        sumX = add(sumX, useStart ? p->startX : p->x);
        sumY = add(sumY, useStart ? p->startY : p->y);
        ++count;
    }
    *x = count == 0 ? 0 : sumX / count;
    *y = count == 0 ? 0 : sumY / count;
}

DlongArrayPtr GameCanvas::groupCentroid(std::int32_t group, bool useStart)
{
    DlongArrayPtr mean = new DlongArray(2);
    fixed::centroid(group, useStart, &mean->data[0], &mean->data[1]);
    return mean;
}

// Takes the first particle of the group in list order as speaking for all of it. The result is a
// carrier outside the list, with the velocity in x and y; it is zero for an empty group.
ParticlePtr GameCanvas::groupVelocity(std::int32_t group)
{
    ParticlePtr velocity = new Particle(0, 0, 0, 0, 0, 0);
    for (const Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
        if (p->group == group) {
            velocity->x = fixed::sub(p->x, p->oldX);
            velocity->y = fixed::sub(p->y, p->oldY);
            break;
        }
    }
    return velocity;
}

// The old positions stay, so the shift also adds (dx, dy) to each particle's velocity.
void GameCanvas::moveGroup(std::int32_t group, std::int64_t dx, std::int64_t dy)
{
    for (Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
        if (p->group == group) {
            p->x = fixed::add(p->x, dx);
            p->y = fixed::add(p->y, dy);
        }
    }
}

// Here (x, y) is an offset added to the start positions, so repeated calls do not add up.
void GameCanvas::placeGroup(std::int64_t x, std::int64_t y, std::int32_t group)
{
    for (Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
        if (p->group == group) {
            p->x = fixed::add(x, p->startX);
            p->y = fixed::add(y, p->startY);
            p->driven = true;
        }
    }
}

// The angle is absolute: each call turns the start positions about their own centre, so rounding
// does not build up, but any shift made since is lost.
void GameCanvas::rotateGroupTo(std::int64_t angle, std::int32_t group)
{
    std::int64_t cx;
    std::int64_t cy;
    fixed::centroid(group, true, &cx, &cy);
    std::int64_t s;
    std::int64_t c;
    fixed::sineCosine(angle, &s, &c);
    for (Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
        if (p->group != group)
            continue;
        const std::int64_t rx = fixed::sub(p->startX, cx);
        const std::int64_t ry = fixed::sub(p->startY, cy);
        // The products are summed before the one shift, so the fraction is cut once. With s =
        // 65536 and c = 0, an offset of (65536, 0) becomes (0, 65536), which is below the centre
        // as y runs downward.
        p->x = fixed::add(cx, fixed::sub(fixed::mul(rx, c), fixed::mul(ry, s)) >> FP_SHIFT);
        p->y = fixed::add(cy, fixed::add(fixed::mul(rx, s), fixed::mul(ry, c)) >> FP_SHIFT);
        // Equal old and current positions leave the group without velocity, so the turn does not
        // fling it.
        p->oldX = p->x;
        p->oldY = p->y;
        p->angle = 0;
    }
}

DVectorPtr GameCanvas::collectParticleMarks(std::int32_t group, bool popping)
{
    DVectorPtr marks = new DVector();
    for (const Particle* p = particles.get(); p != nullptr; p = p->next.get()) {
        // When popping is set the group is ignored, and any particle with a popTime other than -1
        // is taken, including those only marked with 0.
        if (popping ? p->popTime == -1 : p->group != group)
            continue;
        DintArrayPtr mark = new DintArray(3);
        // Screen positions are those of the last projection, so project first if the particles
        // have moved.
        mark->data[0] = p->screenX;
        mark->data[1] = p->screenY;
        mark->data[2] = p->type;
        marks->addElement(mark);
    }
    return marks;
}
