#ifndef PELLUMO_GAME_PHYSICS_NEARPAIRS_H
#define PELLUMO_GAME_PHYSICS_NEARPAIRS_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The pairs of a list of particles that may touch, kept from one collision pass to the next: the
// pairs whose anchors (each particle's position when it was last anchored) lie within 1.0 plus a
// margin of each other on both axes, but for two particles of one body (-1 is no body). While
// every particle stays within half the margin of its anchor on both axes, a pair left out is more
// than 1.0 apart on one axis and cannot touch; a particle that strays further is anchored anew.
// The pairs depend on nothing but the anchors and bodies of the list's places, so whatever
// changed the particles between passes, fit() finds it.
class NearPairs {
public:
    // A quarter of a ball: a wider margin keeps more pairs, a narrower one anchors moving
    // particles more often.
    static constexpr std::int64_t MARGIN = std::int64_t(1) << 14;
    // More particles are better served by cells; anchoring one anew walks all of them.
    static constexpr std::size_t MOST_PARTICLES = 512;

    // Fits the pairs to the particles' positions and bodies, in list order. False when there are
    // too many particles, or positions lie so far out that a squared distance could wrap.
    bool fit(std::size_t count, const std::int64_t* x, const std::int64_t* y, const std::int32_t* body);

    // Particle k has moved to (x, y) during a pass.
    void moved(std::size_t k, std::int64_t x, std::int64_t y)
    {
        if (strays(k, x, y))
            anchor(k, x, y);
    }

    // Words of bits over list places: bit j of the words of particle i, for j > i, is set when
    // the pair (i, j) may touch.
    const std::uint64_t* later(std::size_t i) const { return &bits[i * words]; }
    std::size_t wordCount() const { return words; }

    static constexpr std::size_t WORD_BITS = 64;

private:
    static constexpr std::int64_t STRAY = MARGIN / 2;

    bool strays(std::size_t k, std::int64_t x, std::int64_t y) const
    {
        const std::uint64_t dx = static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(anchorX[k]);
        const std::uint64_t dy = static_cast<std::uint64_t>(y) - static_cast<std::uint64_t>(anchorY[k]);
        // |d| > STRAY as one unsigned comparison: -STRAY..STRAY maps onto 0..2 STRAY.
        return (dx + STRAY > 2 * STRAY) | (dy + STRAY > 2 * STRAY);
    }
    // Makes (x, y) particle k's anchor and its pairs those of the new anchor.
    void anchor(std::size_t k, std::int64_t x, std::int64_t y);
    void anchorAll(const std::int64_t* x, const std::int64_t* y);
    // Whether particle i's anchor lies near (x, y), with a particle of that body.
    bool near(std::size_t i, std::int64_t x, std::int64_t y, std::int32_t body) const;
    // The words of particle k's later pairs, from the anchors.
    void fillLater(std::size_t k);

    std::size_t count = 0;
    std::size_t words = 0;
    std::vector<std::int64_t> anchorX, anchorY;
    std::vector<std::int32_t> bodies;
    std::vector<std::uint64_t> bits;
};

#endif
