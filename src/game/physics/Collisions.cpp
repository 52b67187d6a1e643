#include <algorithm>
#include <vector>

#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"
#include "game/physics/NearPairs.h"
#include "game/physics/PhysicsConstants.h"
#include "game/physics/PhysicsPasses.h"
#include "game/physics/StepOrder.h"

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
    const std::int64_t rx = fixed::sub(q->trailXData[q->trailIndex], p->trailXData[p->trailIndex]);
    const std::int64_t ry = fixed::sub(q->trailYData[q->trailIndex], p->trailYData[p->trailIndex]);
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
    const std::int64_t f = divisor == 0 ? 0 : fixed::sub(physics::contactQuotient(divisor), GameCanvas::HALF);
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
// widens the cells searched, so no pair that the plain walk would meet is missed. The particles
// of a particle's own body that follow it in the list are left out at once.
class PairGrid {
public:
    // Fills the grid from the world; false when the plain walk must be used instead.
    bool fill();
    void collide();

private:
    static constexpr std::int64_t SAFE_COORDINATE = std::int64_t(1) << 30;
    static constexpr std::int64_t MAX_CELLS = 4096;
    static constexpr std::size_t WORD_BITS = 64;

    // A particle as the pass reads it: where contacts have moved it, where it was when the grid
    // was filled, and its body.
    struct Slot {
        std::int64_t x, y;
        std::int64_t startX, startY;
        std::int32_t body;
    };
    // The cells searched along one axis: the band of one cell, or the cells first to last.
    struct Window {
        bool band;
        std::size_t first, last;
    };
    // Each cell's bit set over list indexes, and each cell's band: its set and both neighbours'.
    struct Cells {
        std::vector<std::uint64_t> sets;
        std::vector<std::uint64_t> bands;
        std::size_t count = 0;

        void clear(std::size_t cellCount, std::size_t words);
        void makeBands(std::size_t words);
        // The cells within 1.0 plus slack of at, measured from the grid's origin.
        Window around(std::int64_t at, std::int64_t slack) const;
        std::uint64_t unite(const Window& window, std::size_t w, std::size_t words) const;
        std::size_t cellOf(std::int64_t v) const;
    };

    std::vector<Particle*> particles;
    std::vector<Slot> slots;
    // The first index after a particle that its body's run in the list does not hold.
    std::vector<std::size_t> pastBody;
    Cells rows;
    Cells columns;
    std::size_t words = 0;
    std::int64_t minX = 0;
    std::int64_t minY = 0;
};

void PairGrid::Cells::clear(std::size_t cellCount, std::size_t words)
{
    count = cellCount;
    sets.assign(count * words, 0);
    bands.resize(count * words);
}

void PairGrid::Cells::makeBands(std::size_t words)
{
    for (std::size_t c = 0; c < count; ++c) {
        for (std::size_t w = 0; w < words; ++w) {
            std::uint64_t band = sets[c * words + w];
            if (c > 0)
                band |= sets[(c - 1) * words + w];
            if (c + 1 < count)
                band |= sets[(c + 1) * words + w];
            bands[c * words + w] = band;
        }
    }
}

std::size_t PairGrid::Cells::cellOf(std::int64_t v) const
{
    if (v <= 0)
        return 0;
    const std::size_t cell = static_cast<std::size_t>(v >> SHIFT);
    return cell < count ? cell : count - 1;
}

PairGrid::Window PairGrid::Cells::around(std::int64_t at, std::int64_t slack) const
{
    // Inside a cell farther than the slack from its edges: that cell and its two neighbours. As
    // unsigned values a place before the origin lies past the last cell, and one nearer an edge
    // than the slack outside the span.
    const std::uint64_t place = static_cast<std::uint64_t>(at);
    const std::uint64_t cell = place >> SHIFT;
    const std::uint64_t inCell = place & (GameCanvas::ONE - 1);
    const std::int64_t span = std::max<std::int64_t>(GameCanvas::ONE - 2 * slack, 0);
    if (cell < count && inCell - static_cast<std::uint64_t>(slack) < static_cast<std::uint64_t>(span))
        return { true, static_cast<std::size_t>(cell), 0 };
    const std::int64_t reach = GameCanvas::ONE + slack;
    return { false, cellOf(at - reach), cellOf(at + reach) };
}

std::uint64_t PairGrid::Cells::unite(const Window& window, std::size_t w, std::size_t words) const
{
    if (window.band)
        return bands[window.first * words + w];
    std::uint64_t set = 0;
    for (std::size_t c = window.first; c <= window.last; ++c)
        set |= sets[c * words + w];
    return set;
}

bool PairGrid::fill()
{
    particles.clear();
    slots.clear();
    for (Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        particles.push_back(p);
        slots.push_back({ p->x, p->y, p->x, p->y, p->body });
    }
    const std::size_t count = particles.size();
    minX = count > 0 ? slots[0].x : 0;
    minY = count > 0 ? slots[0].y : 0;
    std::int64_t maxX = minX;
    std::int64_t maxY = minY;
    for (const Slot& slot : slots) {
        minX = std::min(minX, slot.x);
        minY = std::min(minY, slot.y);
        maxX = std::max(maxX, slot.x);
        maxY = std::max(maxY, slot.y);
    }
    // Far positions could wrap the squared distance; the plain walk forms it as written.
    if (minX <= -SAFE_COORDINATE || maxX >= SAFE_COORDINATE || minY <= -SAFE_COORDINATE
        || maxY >= SAFE_COORDINATE)
        return false;
    const std::size_t columnCount = static_cast<std::size_t>(((maxX - minX) >> SHIFT) + 1);
    const std::size_t rowCount = static_cast<std::size_t>(((maxY - minY) >> SHIFT) + 1);
    if (static_cast<std::int64_t>(columnCount + rowCount) > MAX_CELLS)
        return false;
    words = (count + WORD_BITS - 1) / WORD_BITS;
    rows.clear(rowCount, words);
    columns.clear(columnCount, words);
    pastBody.resize(count);
    for (std::size_t i = count; i-- > 0;) {
        const Slot& slot = slots[i];
        const std::uint64_t bit = std::uint64_t(1) << (i % WORD_BITS);
        rows.sets[static_cast<std::size_t>((slot.y - minY) >> SHIFT) * words + i / WORD_BITS] |= bit;
        columns.sets[static_cast<std::size_t>((slot.x - minX) >> SHIFT) * words + i / WORD_BITS] |= bit;
        // A broken body's balls (-1) collide with every other ball.
        const bool sameBody
            = (i + 1 < count) & (slot.body != -1) & (slots[std::min(i + 1, count - 1)].body == slot.body);
        pastBody[i] = sameBody ? pastBody[i + 1] : i + 1;
    }
    rows.makeBands(words);
    columns.makeBands(words);
    return true;
}

void PairGrid::collide()
{
    const std::size_t count = particles.size();
    // The farthest any particle has been pushed from where the grid holds it, in x or y.
    std::int64_t travel = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = pastBody[i];
        if (from >= count)
            continue;
        Particle* p = particles[i];
        const std::int64_t px = p->x;
        const std::int64_t py = p->y;
        const std::int32_t body = p->body;
        const bool ownBodyCollides = body == -1;
        const Window inRows = rows.around(py - minY, travel);
        const Window inColumns = columns.around(px - minX, travel);
        const std::size_t firstWord = from / WORD_BITS;
        for (std::size_t w = firstWord; w < words; ++w) {
            std::uint64_t bits = rows.unite(inRows, w, words) & columns.unite(inColumns, w, words);
            if (w == firstWord)
                bits &= ~std::uint64_t(0) << (from % WORD_BITS);
            for (; bits != 0; bits &= bits - 1) {
                const std::size_t j = w * WORD_BITS + static_cast<std::size_t>(__builtin_ctzll(bits));
                Slot& slot = slots[j];
                if (!ownBodyCollides && slot.body == body)
                    continue;
                const std::int64_t dx = fixed::sub(slot.x, px);
                const std::int64_t dy = fixed::sub(slot.y, py);
                const std::int64_t d2 = fixed::add(fixed::mul(dx, dx), fixed::mul(dy, dy));
                if (d2 > CONTACT_SQUARED)
                    continue;
                Particle* q = particles[j];
                resolveContact(p, q, px, py, dx, dy, d2);
                slot.x = q->x;
                slot.y = q->y;
                travel = std::max(
                    travel, std::max(fixed::abs(q->x - slot.startX), fixed::abs(q->y - slot.startY)));
            }
        }
    }
}

PairGrid grid;

// The pair pass over the pairs that may touch, kept from pass to pass: each particle meets the
// later particles near it in list order, and a particle that a contact moves far enough is
// anchored anew before any later pair reads it.
class NearWalk {
public:
    // False when the pairs cannot serve the world as it is.
    bool collide();

private:
    // The particles in list order when no pass of the step has walked them.
    std::vector<Particle*> gathered;
    std::vector<std::int64_t> x, y;
    std::vector<std::int32_t> bodies;
    NearPairs pairs;
};

bool NearWalk::collide()
{
    const std::vector<Particle*>* walked = physics::StepOrder::walkedParticles();
    if (walked == nullptr) {
        gathered.clear();
        physics::StepOrder::forEachParticle([this](Particle* p) { gathered.push_back(p); });
        walked = &gathered;
    }
    const std::vector<Particle*>& particles = *walked;
    const std::size_t count = particles.size();
    x.resize(count);
    y.resize(count);
    bodies.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        x[i] = particles[i]->x;
        y[i] = particles[i]->y;
        bodies[i] = particles[i]->body;
    }
    if (!pairs.fit(count, x.data(), y.data(), bodies.data()))
        return false;
    const std::size_t words = pairs.wordCount();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t* later = pairs.later(i);
        Particle* p = particles[i];
        const std::int64_t px = p->x;
        const std::int64_t py = p->y;
        for (std::size_t w = i / NearPairs::WORD_BITS; w < words; ++w) {
            for (std::uint64_t bits = later[w]; bits != 0; bits &= bits - 1) {
                const std::size_t j
                    = w * NearPairs::WORD_BITS + static_cast<std::size_t>(__builtin_ctzll(bits));
                const std::int64_t dx = fixed::sub(x[j], px);
                const std::int64_t dy = fixed::sub(y[j], py);
                const std::int64_t d2 = fixed::add(fixed::mul(dx, dx), fixed::mul(dy, dy));
                if (d2 > CONTACT_SQUARED)
                    continue;
                Particle* q = particles[j];
                resolveContact(p, q, px, py, dx, dy, d2);
                x[j] = q->x;
                y[j] = q->y;
                pairs.moved(j, q->x, q->y);
            }
        }
    }
    return true;
}

NearWalk nearWalk;

} // namespace

void GameCanvas::collideBalls()
{
    if (!nearWalk.collide())
        physics::collideBallsInCells();
}

void physics::collideBallsInCells()
{
    if (grid.fill())
        grid.collide();
    else
        collideBallsPlain();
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
