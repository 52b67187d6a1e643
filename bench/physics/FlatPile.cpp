/*
 * Runs the game's physics step on arrays copied once from GameCanvas, where an index replaces each
 * particle pointer. A step moves the balls, relaxes the joints, resolves contacts and marks balls
 * to pop, then clamps all to the field; later passes read what earlier ones wrote, so their order
 * is part of the result. Settings such as features, options and world limits are still read from
 * GameCanvas at each step, but nothing is written back to it.
 */
#include "FlatPile.h"

#include <algorithm>
#include <map>

#include "PhysicsScene.h"
#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"
#include "game/physics/PhysicsConstants.h"

namespace {

using physics::CONTACT_SQUARED;
using physics::GRAVITY_STEP_X;
using physics::GRAVITY_STEP_Y;
using physics::SHIFT;

// Stands for a null pointer among the links and joint ends.
constexpr std::int32_t NONE = -1;
constexpr std::int32_t TRAIL = Particle::TRAIL_LENGTH;
// A quarter of the squared contact distance, so half the distance itself.
constexpr std::int64_t CRUSH_SQUARED = CONTACT_SQUARED / 4;
constexpr std::int64_t IMPACT_SPEED = (GameCanvas::ONE * 230) / 100;
// Kept unshifted, like the sums of squares it is compared with.
constexpr std::int64_t IMPACT_SPEED_SQUARED = IMPACT_SPEED * IMPACT_SPEED;
constexpr std::int64_t MAX_BUMP = 255;
constexpr std::int32_t WALL_GROUP = -2;
// Groups at or below this belong to extra balls still waiting to enter.
constexpr std::int32_t LAST_EXTRA_GROUP = -GameCanvas::EXTRA_GROUP_BASE - 1;

std::int64_t halfWithSign(std::int64_t v)
{
    return v > 0 ? GameCanvas::HALF : (v < 0 ? -GameCanvas::HALF : 0);
}

} // namespace

// The indices are given in a first pass, because a link may point to a particle further down the
// list. A link to a particle outside the list makes index.at throw.
FlatPile FlatPile::take(std::int32_t fallingGroup)
{
    FlatPile f;
    std::map<const Particle*, std::int32_t> index;
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        index[p] = static_cast<std::int32_t>(f.count++);
        f.x.push_back(p->x);
        f.y.push_back(p->y);
        f.oldX.push_back(p->oldX);
        f.oldY.push_back(p->oldY);
        f.popTime.push_back(p->popTime);
        f.type.push_back(p->type);
        f.group.push_back(p->group);
        f.body.push_back(p->body);
        f.id.push_back(p->id);
        f.trailIndex.push_back(p->trailIndex);
        f.bondsRemoved.push_back(p->bondsRemoved);
        f.fixed.push_back(p->fixed);
        f.driven.push_back(p->driven);
        f.touched.push_back(p->touched);
        f.trailX.insert(f.trailX.end(), p->trailXData, p->trailXData + TRAIL);
        f.trailY.insert(f.trailY.end(), p->trailYData, p->trailYData + TRAIL);
    }
    auto at = [&](const ParticlePtr& p) { return p ? index.at(p.get()) : NONE; };
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        f.link1.push_back(at(p->link1));
        f.link2.push_back(at(p->link2));
    }
    for (const Constraint* c = GameCanvas::constraints.get(); c != nullptr; c = c->next.get())
        f.joints.push_back({ at(c->a), at(c->b), c->restLength, c->restSq, c->restSqRaw });
    f.fallingGroup = fallingGroup;
    f.pieceEntered = GameCanvas::pieceEntered;
    f.pileTop = GameCanvas::pileTop;
    f.bumpStrength = GameCanvas::bumpStrength;
    return f;
}

// Takes the balls in list order, so the same positions in another order give another hash.
std::uint64_t FlatPile::positionHash() const
{
    std::uint64_t hash = scene::FNV_OFFSET;
    for (std::size_t i = 0; i < count; ++i) {
        scene::hashWord(&hash, static_cast<std::uint64_t>(id[i]));
        scene::hashWord(&hash, static_cast<std::uint64_t>(x[i]));
        scene::hashWord(&hash, static_cast<std::uint64_t>(y[i]));
    }
    return hash;
}

// Contacts are resolved inside linkSameColour, so without FEATURE_MATCHING only joints and bounds
// act on the moved balls. The bounds come last, since both relaxing and contacts can push a ball
// out of the field.
void FlatPile::step()
{
    integrate();
    relax();
    if ((GameCanvas::features & GameCanvas::FEATURE_MATCHING) != 0)
        linkSameColour();
    bounds();
}

// Verlet integration: the velocity is the distance from the old position, of which the damping
// leaves a part. In plain numbers, x = 5, old 4 and damping 0.1 give 5 * 1.9 - 4 * 0.9 = 5.9, then
// gravity is added. Both products are subtracted before the one shift, so rounding happens once;
// shifting each alone would change the last bits.
void FlatPile::integrate()
{
    const std::int64_t keep = 2 * GameCanvas::ONE - GameCanvas::DAMPING;
    const std::int64_t drop = GameCanvas::ONE - GameCanvas::DAMPING;
    for (std::size_t i = 0; i < count; ++i) {
        if (fixed[i])
            continue;
        const std::int64_t tx = x[i];
        const std::int64_t ty = y[i];
        x[i] = fixed::add(
            fixed::sub(fixed::mul(tx, keep), fixed::mul(oldX[i], drop)) >> SHIFT, GRAVITY_STEP_X);
        y[i] = fixed::add(
            fixed::sub(fixed::mul(ty, keep), fixed::mul(oldY[i], drop)) >> SHIFT, GRAVITY_STEP_Y);
        oldX[i] = tx;
        oldY[i] = ty;
        // The trail is a ring: the new position replaces the oldest one, and the index then rests
        // on the entry that is now oldest, which impact reads.
        const std::int32_t slot = trailIndex[i];
        trailX[i * TRAIL + slot] = x[i];
        trailY[i * TRAIL + slot] = y[i];
        trailIndex[i] = slot + 1 < TRAIL ? slot + 1 : 0;
    }
}

// Brings each joint nearer its rest length without a square root. A positive f pushes the ends
// apart, a negative one draws them together, and both move by the same amount. Every joint works
// on positions the joints before it have already changed, so their order affects the result.
void FlatPile::relax()
{
    for (const Joint& c : joints) {
        if (c.a == NONE || c.b == NONE)
            continue;
        const std::size_t a = static_cast<std::size_t>(c.a);
        const std::size_t b = static_cast<std::size_t>(c.b);
        const std::int64_t dx = fixed::sub(x[b], x[a]);
        const std::int64_t dy = fixed::sub(y[b], y[a]);
        const std::int64_t d2 = fixed::add(fixed::mul(dx, dx), fixed::mul(dy, dy)) >> SHIFT;
        // Zero when the ends coincide and the rest length is zero too; there is then nothing to
        // divide by, and the joint is left alone.
        const std::int64_t divisor = fixed::add(d2, c.restSq);
        if (divisor == 0)
            continue;
        const std::int64_t f = fixed::sub(fixed::div(c.restSqRaw, divisor), GameCanvas::HALF);
        const std::int64_t ox = fixed::mulShift(dx, f);
        const std::int64_t oy = fixed::mulShift(dy, f);
        x[a] = fixed::sub(x[a], ox);
        y[a] = fixed::sub(y[a], oy);
        x[b] = fixed::add(x[b], ox);
        y[b] = fixed::add(y[b], oy);
    }
}

// Rebuilds the links from nothing, first from joints and then from contacts, before mark reads
// them. Each ball has two slots, enough to tell that it sits between two others of its type.
void FlatPile::linkSameColour()
{
    // Shifted as unsigned, so that a large linkRange wraps to 32 bits instead of overflowing a
    // signed value.
    const std::int64_t range
        = static_cast<std::int32_t>(static_cast<std::uint32_t>(GameCanvas::linkRange) << SHIFT);
    std::fill(link1.begin(), link1.end(), NONE);
    std::fill(link2.begin(), link2.end(), NONE);
    // Done before collide, which hands the bodies to the pair search.
    for (std::size_t i = 0; i < count; ++i) {
        if (bondsRemoved[i] < 0)
            body[i] = -1;
    }
    // Joints fill only link1, and a later joint replaces an earlier one: with joints 0-1 and 1-2
    // of one type, ball 1 ends up linked to 2. The second slot stays free for contacts.
    for (const Joint& c : joints) {
        if (c.a == NONE || c.b == NONE
            || type[static_cast<std::size_t>(c.a)] != type[static_cast<std::size_t>(c.b)]
            || c.restLength > range)
            continue;
        link1[static_cast<std::size_t>(c.a)] = c.b;
        link1[static_cast<std::size_t>(c.b)] = c.a;
    }
    collide();
    mark(range);
}

// Walks the bit masks of near pairs and resolves those that touch. The place of p is read once, so
// its later pairs are tested from where it stood at the start of its turn, even after a contact
// has pushed it; q is read afresh each time.
void FlatPile::collide()
{
    if (!pairs.fit(count, x.data(), y.data(), body.data()))
        return;
    const std::size_t words = pairs.wordCount();
    for (std::size_t p = 0; p < count; ++p) {
        const std::int64_t px = x[p];
        const std::int64_t py = y[p];
        const std::uint64_t* later = pairs.later(p);
        for (std::size_t w = p / NearPairs::WORD_BITS; w < words; ++w) {
            // Clearing the lowest set bit each round visits the set bits in rising order; bit 2 of
            // word 1 is ball WORD_BITS + 2. The word is copied first, so moved cannot disturb the
            // running loop.
            for (std::uint64_t bits = later[w]; bits != 0; bits &= bits - 1) {
                const std::size_t q
                    = w * NearPairs::WORD_BITS + static_cast<std::size_t>(__builtin_ctzll(bits));
                const std::int64_t dx = fixed::sub(x[q], px);
                const std::int64_t dy = fixed::sub(y[q], py);
                const std::int64_t d2 = fixed::add(fixed::mul(dx, dx), fixed::mul(dy, dy));
                if (d2 <= CONTACT_SQUARED) {
                    contact(p, q, dx, dy, d2);
                    // The pair search must learn the new place of q before further masks are read.
                    pairs.moved(q, x[q], y[q]);
                }
            }
        }
    }
}

// Resolves one touching pair: links, push, crush, then impact. The distances come from the caller
// and are not measured again after the push.
void FlatPile::contact(std::size_t p, std::size_t q, std::int64_t dx, std::int64_t dy, std::int64_t d2)
{
    if (type[p] == type[q]) {
        const std::int32_t ip = static_cast<std::int32_t>(p);
        const std::int32_t iq = static_cast<std::int32_t>(q);
        // Takes the first free slot and skips a neighbour already in link1; with both slots full,
        // a further neighbour is not recorded. The two balls are handled apart, as their slots can
        // differ.
        if (link1[p] == NONE)
            link1[p] = iq;
        else if (link2[p] == NONE && link1[p] != iq)
            link2[p] = iq;
        if (link1[q] == NONE)
            link1[q] = ip;
        else if (link2[q] == NONE && link1[q] != ip)
            link2[q] = ip;
    }
    // Set for any contact, whatever the types; mark lets a bomb or dynamite go off only once it is
    // touched.
    touched[p] = 1;
    touched[q] = 1;
    const std::int64_t divisor = fixed::add(d2 >> SHIFT, GameCanvas::ONE);
    const std::int64_t f = divisor == 0 ? 0 : fixed::sub(physics::contactQuotient(divisor), GameCanvas::HALF);
    const std::int64_t ox = fixed::mulShift(dx, f);
    const std::int64_t oy = fixed::mulShift(dy, f);
    // A fixed ball keeps its place, and the other still moves only its own share.
    if (!fixed[p]) {
        x[p] = fixed::sub(x[p], ox);
        y[p] = fixed::sub(y[p], oy);
    }
    if (!fixed[q]) {
        x[q] = fixed::add(x[q], ox);
        y[q] = fixed::add(y[q], oy);
    }
    // A driven ball pressed within half the contact distance pops the other; when both are driven,
    // neither pops.
    if (d2 <= CRUSH_SQUARED && (driven[p] || driven[q])) {
        if (!driven[p])
            popTime[p] = 1;
        if (!driven[q])
            popTime[q] = 1;
    }
    impact(p, q);
}

// Spreads popping along the links and sets off touched bombs and dynamite. A popTime of -1 is
// unmarked, 0 is newly marked by links, 1 is set by a blast or a crush.
void FlatPile::mark(std::int64_t range)
{
    // The square of twice the range, for a circle around the bomb.
    const std::int64_t bombReach = fixed::mul(fixed::mul(4, range), range);
    // Half the squared range, so dynamite takes a band of about 0.71 range above and below it,
    // over the full width.
    const std::int64_t dynamiteReach = fixed::mul(range, range) / 2;
    for (std::size_t p = 0; p < count; ++p) {
        if (link1[p] != NONE && link2[p] != NONE && popTime[p] == -1)
            popTime[p] = 0;
        // One pass in index order: a mark given to a higher index spreads on in this same pass,
        // one given to a lower index waits for the next step.
        if (popTime[p] != -1 && popTime[p] != 1) {
            for (const std::int32_t link : { link1[p], link2[p] }) {
                if (link != NONE && popTime[static_cast<std::size_t>(link)] == -1)
                    popTime[static_cast<std::size_t>(link)] = 0;
            }
        }
        // A positive popTime keeps a charge from going off again; it also means that one caught in
        // another's blast before its turn sets off no blast of its own here.
        if (!touched[p] || popTime[p] > 0
            || (type[p] != GameCanvas::TYPE_BOMB && type[p] != GameCanvas::TYPE_DYNAMITE))
            continue;
        const bool row = type[p] == GameCanvas::TYPE_DYNAMITE;
        for (std::size_t q = 0; q < count; ++q) {
            if (type[q] == GameCanvas::TYPE_SOLID)
                continue;
            const std::int64_t dy = fixed::sub(y[q], y[p]);
            const std::int64_t dx = fixed::sub(x[q], x[p]);
            if (row ? fixed::mul(dy, dy) <= dynamiteReach
                    : fixed::add(fixed::mul(dx, dx), fixed::mul(dy, dy)) < bombReach)
                popTime[q] = 1;
        }
        popTime[p] = 1;
    }
}

// Decides first which groups have entered, from the positions before clamping, then clamps each
// ball and finds the top of the pile anew. Smaller y is higher.
void FlatPile::bounds()
{
    std::int64_t top = GameCanvas::worldMaxY;
    bool pending = false;
    bool allInside = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (y[i] < top && group[i] == fallingGroup)
            top = y[i];
        if (group[i] < 0 && group[i] != fallingGroup) {
            pending = true;
            allInside = allInside && y[i] > 0;
        }
    }
    // With no ball in the falling group, top stays at worldMaxY and the piece counts as entered.
    if (top >= 0)
        pieceEntered = true;
    // Extras are released together, only when each ball of a negative group other than the falling
    // one is below the top edge. Group -(EXTRA_GROUP_BASE + 1) then becomes 2 * EXTRA_GROUP_BASE +
    // 1, which is no longer waiting.
    if (pending && allInside) {
        for (std::size_t i = 0; i < count; ++i) {
            if (group[i] <= LAST_EXTRA_GROUP)
                group[i] = GameCanvas::EXTRA_GROUP_BASE - group[i];
        }
    }
    pileTop = GameCanvas::worldMaxY;
    for (std::size_t i = 0; i < count; ++i) {
        std::int64_t tx = std::max<std::int64_t>(x[i], 0);
        std::int64_t ty = y[i];
        const bool waiting = group[i] <= LAST_EXTRA_GROUP;
        // Waiting extras, and a falling piece that has not entered, may stay above the field.
        if (!waiting && (pieceEntered || group[i] != fallingGroup) && ty < 0)
            ty = 0;
        tx = std::min(tx, GameCanvas::worldMaxX);
        ty = std::min(ty, GameCanvas::worldMaxY);
        // A clamp at the top edge leaves ty at 0 and so is no impact.
        if (ty > 0 && (tx != x[i] || ty != y[i])) {
            const std::int64_t ddx = fixed::sub(x[i], tx);
            const std::int64_t ddy = fixed::sub(y[i], ty);
            std::int64_t sx = halfWithSign(ddx);
            std::int64_t sy = halfWithSign(ddy);
            // Gives impact a point beyond the wall to measure from, 1.8 times HALF away on each
            // axis that was clamped.
            wallX = fixed::add(tx, (sx * 180) / 100);
            wallY = fixed::add(ty, (sy * 180) / 100);
            if (fixed::mul(ddx, ddx) > fixed::mul(ddy, ddy))
                sy = 0;
            else
                sx = 0;
            // Nonzero only when a side wall was crossed further than the floor; impact then leaves
            // the bump alone.
            wallStartX = sx;
            // Must run before the clamped position is stored, as it restarts the trail from the
            // position before the clamp.
            impact(i, count);
        }
        x[i] = tx;
        y[i] = ty;
        if (y[i] < pileTop && !waiting)
            pileTop = y[i];
    }
}

// Compares where the two were at their oldest trail entries: a pair touching now that was far
// apart then has closed in fast. Balls of one group, and WALL_GROUP at a wall, are left out.
void FlatPile::impact(std::size_t p, std::size_t q)
{
    const bool wall = q == count;
    if ((GameCanvas::options & GameCanvas::OPT_SPECIAL_FX) == 0 || group[p] == (wall ? WALL_GROUP : group[q]))
        return;
    const std::size_t pt = p * TRAIL + static_cast<std::size_t>(trailIndex[p]);
    const std::int64_t qx = wall ? wallX : trailX[q * TRAIL + static_cast<std::size_t>(trailIndex[q])];
    const std::int64_t qy = wall ? wallY : trailY[q * TRAIL + static_cast<std::size_t>(trailIndex[q])];
    const std::int64_t rx = fixed::sub(qx, trailX[pt]);
    const std::int64_t ry = fixed::sub(qy, trailY[pt]);
    const std::int64_t approach = fixed::add(fixed::mul(rx, rx), fixed::mul(ry, ry));
    if (approach < IMPACT_SPEED_SQUARED)
        return;
    // Positive ry means that q, or the floor, was below p. An excess of ONE after the shift gives
    // 255 / 2 = 127; at the floor that is 508, capped to 255. The bump only rises here, to the
    // strongest impact so far.
    if (ry > 0 && !(wall && wallStartX != 0)) {
        std::int64_t strength = fixed::mul(fixed::sub(approach, IMPACT_SPEED_SQUARED) >> SHIFT, MAX_BUMP)
            / (2 * GameCanvas::ONE);
        if (wall)
            strength = fixed::mul(strength, 4);
        strength = std::min(strength, MAX_BUMP);
        bumpStrength = std::max(bumpStrength, static_cast<std::int32_t>(strength));
    }
    // With the trails restarted, the same pair cannot count again until it has moved apart and
    // closed in anew.
    resetTrail(p);
    if (!wall)
        resetTrail(q);
    ++impacts;
}

// Fills all slots with the present position, so trailIndex can stay where it is.
void FlatPile::resetTrail(std::size_t p)
{
    std::fill_n(trailX.begin() + static_cast<std::ptrdiff_t>(p * TRAIL), TRAIL, x[p]);
    std::fill_n(trailY.begin() + static_cast<std::ptrdiff_t>(p * TRAIL), TRAIL, y[p]);
}
