#include "game/physics/NearPairs.h"

#include <algorithm>

#include "game/GameCanvas.h"

namespace {

constexpr std::uint64_t REACH = GameCanvas::ONE + NearPairs::MARGIN;
// Within this, coordinates differ by less than 2^31 (a contact moves a ball by less than a unit),
// so the square of a difference above 1.0 is above 1.0 too, without a wrap.
constexpr std::int64_t SAFE_COORDINATE = std::int64_t(1) << 30;

// One unsigned comparison: -SAFE_COORDINATE..SAFE_COORDINATE - 1 maps onto 0..2 SAFE_COORDINATE - 1.
bool outside(std::int64_t v)
{
    return static_cast<std::uint64_t>(v) + SAFE_COORDINATE >= 2 * SAFE_COORDINATE;
}

} // namespace

bool NearPairs::fit(std::size_t n, const std::int64_t* x, const std::int64_t* y, const std::int32_t* body)
{
    if (n > MOST_PARTICLES)
        return false;
    // Every particle is looked at in each pass: the answers are gathered without a branch.
    bool far = false;
    bool changed = n != count;
    bool strayed = false;
    if (changed) {
        for (std::size_t k = 0; k < n; ++k)
            far |= outside(x[k]) | outside(y[k]);
    } else {
        for (std::size_t k = 0; k < n; ++k) {
            far |= outside(x[k]) | outside(y[k]);
            changed |= bodies[k] != body[k];
            strayed |= strays(k, x[k], y[k]);
        }
    }
    if (far)
        return false;
    if (changed) {
        count = n;
        words = (n + WORD_BITS - 1) / WORD_BITS;
        bodies.assign(body, body + n);
        anchorAll(x, y);
        return true;
    }
    if (strayed) {
        for (std::size_t k = 0; k < n; ++k) {
            if (strays(k, x[k], y[k]))
                anchor(k, x[k], y[k]);
        }
    }
    return true;
}

bool NearPairs::near(std::size_t i, std::int64_t x, std::int64_t y, std::int32_t body) const
{
    // |d| <= REACH as one unsigned comparison, as in strays().
    const std::uint64_t dx = static_cast<std::uint64_t>(anchorX[i]) - static_cast<std::uint64_t>(x);
    const std::uint64_t dy = static_cast<std::uint64_t>(anchorY[i]) - static_cast<std::uint64_t>(y);
    return (dx + REACH <= 2 * REACH) & (dy + REACH <= 2 * REACH) & ((bodies[i] != body) | (body == -1));
}

void NearPairs::fillLater(std::size_t k)
{
    const std::int64_t x = anchorX[k];
    const std::int64_t y = anchorY[k];
    const std::int32_t body = bodies[k];
    std::uint64_t* row = &bits[k * words];
    for (std::size_t w = k / WORD_BITS; w < words; ++w) {
        std::uint64_t word = 0;
        const std::size_t first = std::max(w * WORD_BITS, k + 1);
        const std::size_t last = std::min((w + 1) * WORD_BITS, count);
        for (std::size_t j = first; j < last; ++j)
            word |= static_cast<std::uint64_t>(near(j, x, y, body)) << (j % WORD_BITS);
        row[w] = word;
    }
}

void NearPairs::anchor(std::size_t k, std::int64_t x, std::int64_t y)
{
    anchorX[k] = x;
    anchorY[k] = y;
    const std::int32_t body = bodies[k];
    const std::size_t shift = k % WORD_BITS;
    const std::uint64_t bit = std::uint64_t(1) << shift;
    std::uint64_t* column = &bits[k / WORD_BITS];
    for (std::size_t i = 0; i < k; ++i) {
        std::uint64_t& word = column[i * words];
        word = (word & ~bit) | (static_cast<std::uint64_t>(near(i, x, y, body)) << shift);
    }
    fillLater(k);
}

void NearPairs::anchorAll(const std::int64_t* x, const std::int64_t* y)
{
    anchorX.assign(x, x + count);
    anchorY.assign(y, y + count);
    bits.assign(count * words, 0);
    for (std::size_t i = 0; i < count; ++i)
        fillLater(i);
}
