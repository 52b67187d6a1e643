/*
 * Pins the fixed-point helpers of the physics to exact results, including their approximation
 * errors, since a difference of one unit would move the balls of a replayed game. The root, the
 * arctangent and the direction vector are compared with tables that reach the limits of 64 bits.
 * The contact quotient is compared with the general division it stands in for.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"
#include "game/physics/PhysicsConstants.h"

namespace {

constexpr std::int64_t INT64_MAX_VALUE = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t INT64_MIN_VALUE = std::numeric_limits<std::int64_t>::min();
// A full turn as angleToVector counts it. The results of atan2 are in radians times 65536 instead,
// so the two units do not mix.
constexpr std::int64_t TURN = 65536;

TEST(FixedPoint, SquareRootTable)
{
    const struct {
        std::int64_t n;
        std::int64_t root;
    } cases[] = {
        { INT64_MIN_VALUE, 0 },
        { -5, 0 },
        { 0, 0 },
        { 1, 1 },
        { 2, 1 }, // n = x (x - 1) rounds down
        { 3, 2 },
        { 4, 2 },
        { 12, 3 },
        { 65536, 256 },
        { 131072, 362 },
        { 4294967295LL, 65536 },
        { 4294967296LL, 65536 }, // low 32 bits zero: the smallest first guess
        { 12884901888LL, 113512 },
        { 1LL << 62, 2147483648LL },
        { INT64_MAX_VALUE, 3037000500LL },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameCanvas::isqrt(c.n), c.root) << c.n;

    // The root is rounded to the nearest whole number, not down, so root r appears 2r times: 3
    // covers 7 to 12, as 7 has the root 2.65.
    const std::int64_t firstTwenty[] = { 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4 };
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(GameCanvas::isqrt(n), firstTwenty[n - 1]) << n;
}

TEST(FixedPoint, ArctangentTable)
{
    // The results are close but not exact: for y = 10 and x = 3 the true angle would be about
    // 83843, and the table holds 84103. The sign follows y, with 0 counted as positive.
    const struct {
        std::int64_t y;
        std::int64_t x;
        std::int64_t angle;
    } cases[] = {
        { 0, 65536, -2 },
        { 65536, 0, 102942 },
        { 0, -65536, 205881 },
        { -65536, 0, -102942 },
        { 65536, 65536, 51470 },
        { 65536, -65536, 154410 },
        { -65536, -65536, -154410 },
        { 0, 0, 102942 }, // divides by |y| + 1, never by 0
        { 655360, 196608, 84103 },
        { 1LL << 40, 1LL << 40, 51470 },
        { -(1LL << 40), 1, -102942 },
        // The shifted difference wraps past 2^63 for the largest inputs.
        { 0, 1LL << 50, 51470 },
        { 0, -(1LL << 50), 154410 },
        { INT64_MAX_VALUE, INT64_MAX_VALUE, -2 },
        { INT64_MIN_VALUE, 0, -51470 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameCanvas::atan2(c.y, c.x), c.angle) << c.y << ", " << c.x;
}

TEST(FixedPoint, DirectionVectorTable)
{
    // The sine comes first. Steps are coarse: -1 and 16383 are one unit short of an axis, yet they
    // lie 512 off it, just as 64 does.
    const struct {
        std::int64_t angle;
        std::int64_t sine;
        std::int64_t cosine;
    } cases[] = {
        { 0, 0, 65536 },
        { 64, 512, 65536 },
        { 4096, 26624, 59392 },
        { 8192, 46336, 46336 },
        { 16383, 65536, 512 },
        { 16384, 65536, 0 },
        { 24576, 46336, -46336 },
        { 32768, 0, -65536 },
        { 40000, -42496, -50176 },
        { 49152, -65536, 0 },
        { -1, -512, 65536 },
        // Only the low 16 bits count.
        { TURN, 0, 65536 },
        { -16384, -65536, 0 },
        { 68 * TURN, 0, 65536 },
        { -68 * TURN, 0, 65536 },
        { 68 * TURN + 8192, 46336, 46336 },
        { -68 * TURN - 8192, -46336, 46336 },
        { INT64_MAX_VALUE, -512, 65536 },
        { INT64_MIN_VALUE, 0, 65536 },
    };
    for (const auto& c : cases) {
        const qcl::lang::DlongArrayPtr vector = GameCanvas::angleToVector(c.angle);
        ASSERT_EQ(vector->length, 2);
        EXPECT_EQ(vector->data[0], c.sine) << c.angle;
        EXPECT_EQ(vector->data[1], c.cosine) << c.angle;
    }
}

// The contact's 32-bit quotient is the 64-bit one over every divisor a contact forms (1.0 to 2.0,
// two powers of two among them), and at the edges of the 32-bit range and past them.
TEST(FixedPoint, TheContactQuotientIsTheDivisionsOverEveryDivisor)
{
    using physics::CONTACT_SQUARED;
    // All 65537 divisors are tried; the assertion stops at the first mismatch instead of reporting
    // thousands.
    for (std::int64_t d = GameCanvas::ONE; d <= 2 * GameCanvas::ONE; ++d)
        ASSERT_EQ(physics::contactQuotient(d), fixed::div(CONTACT_SQUARED, d)) << d;
    // 0x100000000 and 0x100000001 have the low halves 0 and 1, so cutting the divisor to 32 bits
    // would confuse them with those.
    const std::int64_t others[] = { INT64_MIN_VALUE, -2, -1, 0, 1, 2, 3, 1 << 20, 0xFFFFFFFFLL, 0x100000000LL,
        0x100000001LL, INT64_MAX_VALUE };
    for (const std::int64_t d : others)
        EXPECT_EQ(physics::contactQuotient(d), fixed::div(CONTACT_SQUARED, d)) << d;
}

} // namespace
