#include <algorithm>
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

// Resolves the pair when q is no farther than 1.0 from (px, py), where p's turn began; false when
// they are farther apart.
inline bool collidePair(Particle* p, Particle* q, std::int64_t px, std::int64_t py);

// Whether the impact test of GameCanvas::collisionEffects can pass for the pair: the same checks,
// made before the pair is handed over with counted references.
bool mayBeImpact(const Particle* p, const Particle* q)
{
    if ((GameCanvas::options & GameCanvas::OPT_SPECIAL_FX) == 0 || p->group == q->group)
        return false;
    const std::int64_t rx = fixed::sub(q->trailX->data[q->trailIndex], p->trailX->data[p->trailIndex]);
    const std::int64_t ry = fixed::sub(q->trailY->data[q->trailIndex], p->trailY->data[p->trailIndex]);
    return fixed::add(fixed::mul(rx, rx), fixed::mul(ry, ry)) >= IMPACT_SPEED_SQUARED;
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
    if (mayBeImpact(p, q))
        GameCanvas::collisionEffects(p, q, fixed::half(fixed::add(q->x, px)),
            fixed::half(fixed::add(q->y, py)), GameCanvas::impactAnims, GameCanvas::gameTime);
}

inline bool collidePair(Particle* p, Particle* q, std::int64_t px, std::int64_t py)
{
    const std::int64_t dx = fixed::sub(q->x, px);
    const std::int64_t dy = fixed::sub(q->y, py);
    const std::int64_t d2 = fixed::add(fixed::mul(dx, dx), fixed::mul(dy, dy));
    if (d2 > CONTACT_SQUARED)
        return false;
    resolveContact(p, q, px, py, dx, dy, d2);
    return true;
}

// The pair pass over cells of one unit: a pair closer than 1.0 lies in neighbouring cells, so
// each particle meets only the later particles of the cells around it, found as bit sets over
// list indexes and visited in list order. Contacts move particles during the pass; every
// particle's travel since the cells were filled is bounded by the largest travel so far, which
// widens the cells searched, so no pair that the plain walk would meet is missed.
class PairGrid {
public:
    // Fills the grid from the world; false when the plain walk must be used instead.
    bool fill();
    void collide();

private:
    static constexpr std::int64_t SAFE_COORDINATE = std::int64_t(1) << 30;
    static constexpr std::int64_t MAX_CELLS = 4096;
    static constexpr int WORD_BITS = 64;

    void markCell(std::vector<std::uint64_t>& cells, std::int64_t cell, std::size_t index);
    // Into found: the later particles (index above i) whose cells lie within 1.0 plus the slack
    // of (x, y).
    void candidates(std::size_t i, std::int64_t x, std::int64_t y, std::int64_t slack);
    std::size_t cellOf(std::int64_t v, std::int64_t origin, std::size_t count) const;

    std::vector<Particle*> particles;
    std::vector<std::int64_t> xs;
    std::vector<std::int64_t> ys;
    std::vector<std::int32_t> bodies;
    std::vector<std::uint64_t> rows;
    std::vector<std::uint64_t> columns;
    std::vector<std::uint64_t> found;
    std::size_t words = 0;
    std::size_t rowCount = 0;
    std::size_t columnCount = 0;
    std::int64_t minX = 0;
    std::int64_t minY = 0;
};

bool PairGrid::fill()
{
    particles.clear();
    xs.clear();
    ys.clear();
    bodies.clear();
    std::int64_t maxX = 0;
    std::int64_t maxY = 0;
    minX = 0;
    minY = 0;
    for (Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        // Far positions could wrap the squared distance; the plain walk forms it as written.
        if (p->x <= -SAFE_COORDINATE || p->x >= SAFE_COORDINATE || p->y <= -SAFE_COORDINATE
            || p->y >= SAFE_COORDINATE)
            return false;
        if (particles.empty() || p->x < minX)
            minX = p->x;
        if (particles.empty() || p->y < minY)
            minY = p->y;
        if (particles.empty() || p->x > maxX)
            maxX = p->x;
        if (particles.empty() || p->y > maxY)
            maxY = p->y;
        particles.push_back(p);
        xs.push_back(p->x);
        ys.push_back(p->y);
        bodies.push_back(p->body);
    }
    columnCount = static_cast<std::size_t>(((maxX - minX) >> SHIFT) + 1);
    rowCount = static_cast<std::size_t>(((maxY - minY) >> SHIFT) + 1);
    if (static_cast<std::int64_t>(columnCount + rowCount) > MAX_CELLS)
        return false;
    words = (particles.size() + WORD_BITS - 1) / WORD_BITS;
    rows.assign(rowCount * words, 0);
    columns.assign(columnCount * words, 0);
    found.assign(words, 0);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        markCell(rows, (ys[i] - minY) >> SHIFT, i);
        markCell(columns, (xs[i] - minX) >> SHIFT, i);
    }
    return true;
}

void PairGrid::markCell(std::vector<std::uint64_t>& cells, std::int64_t cell, std::size_t index)
{
    cells[static_cast<std::size_t>(cell) * words + index / WORD_BITS] |= std::uint64_t(1)
        << (index % WORD_BITS);
}

std::size_t PairGrid::cellOf(std::int64_t v, std::int64_t origin, std::size_t count) const
{
    if (v <= origin)
        return 0;
    const std::size_t cell = static_cast<std::size_t>((v - origin) >> SHIFT);
    return cell < count ? cell : count - 1;
}

void PairGrid::candidates(std::size_t i, std::int64_t x, std::int64_t y, std::int64_t slack)
{
    const std::int64_t reach = GameCanvas::ONE + slack;
    const std::size_t firstRow = cellOf(y - reach, minY, rowCount);
    const std::size_t lastRow = cellOf(y + reach, minY, rowCount);
    const std::size_t firstColumn = cellOf(x - reach, minX, columnCount);
    const std::size_t lastColumn = cellOf(x + reach, minX, columnCount);
    const std::size_t firstWord = i / WORD_BITS;
    for (std::size_t w = firstWord; w < words; ++w) {
        std::uint64_t inRows = 0;
        for (std::size_t r = firstRow; r <= lastRow; ++r)
            inRows |= rows[r * words + w];
        std::uint64_t inColumns = 0;
        for (std::size_t c = firstColumn; c <= lastColumn; ++c)
            inColumns |= columns[c * words + w];
        std::uint64_t later = ~std::uint64_t(0);
        if (w == firstWord)
            later = (later << (i % WORD_BITS)) << 1;
        found[w] = inRows & inColumns & later;
    }
}

void PairGrid::collide()
{
    const std::size_t count = particles.size();
    // The farthest any particle has been pushed from where the grid holds it, in x or y.
    std::int64_t travel = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Particle* p = particles[i];
        const std::int64_t px = p->x;
        const std::int64_t py = p->y;
        const std::int32_t body = p->body;
        const bool ownBodyCollides = body == -1;
        candidates(i, px, py, travel);
        for (std::size_t w = i / WORD_BITS; w < words; ++w) {
            for (std::uint64_t bits = found[w]; bits != 0; bits &= bits - 1) {
                const std::size_t j = w * WORD_BITS + static_cast<std::size_t>(__builtin_ctzll(bits));
                if (!ownBodyCollides && bodies[j] == body)
                    continue;
                Particle* q = particles[j];
                if (!collidePair(p, q, px, py))
                    continue;
                travel = std::max(travel, std::max(fixed::abs(q->x - xs[j]), fixed::abs(q->y - ys[j])));
            }
        }
    }
}

PairGrid grid;

} // namespace

void GameCanvas::collideBalls()
{
    if (grid.fill())
        grid.collide();
    else
        physics::collideBallsPlain();
}

void physics::collideBallsPlain()
{
    for (Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        const std::int64_t px = p->x;
        const std::int64_t py = p->y;
        const std::int32_t body = p->body;
        for (Particle* q = p->next.get(); q != nullptr; q = q->next.get()) {
            if (body == -1 || q->body != body)
                collidePair(p, q, px, py);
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
