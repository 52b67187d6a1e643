/*
 * Integer arithmetic for roots and angles in the 16.16 physics. The root refines a coarse guess by
 * Newton steps, the arctangent evaluates a cubic in a ratio, and the sine and cosine come from one
 * parabola for each quarter turn. The arctangent yields 16.16 radians but the sine and cosine take
 * binary turns, so an angle must be converted between them. No state is kept between calls.
 */
#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"

using namespace qcl::lang;

namespace {

// Arctangent polynomial and its angles, each a truncated 16.16 value.
constexpr std::int64_t ATAN_C1 = (1963LL << 16) / 10000; // 0.1963
constexpr std::int64_t ATAN_C2 = (9817LL << 16) / 10000; // 0.9817
constexpr std::int64_t ATAN_PI = (31415LL << 16) / 10000;
constexpr std::int64_t ATAN_QUARTER = ATAN_PI >> 2; // pi / 4
constexpr std::int64_t ATAN_THREE_QUARTERS = 3 * ATAN_QUARTER;

// The direction vector works in 8-bit fixed point over binary turns.
constexpr std::int64_t TURN_QUARTER = 16384;
constexpr std::int64_t TURN_HALF = 32768;
constexpr std::int64_t TURN_THREE_QUARTERS = 49152;
constexpr std::int64_t VEC_ONE = 1 << (16 - 8);
constexpr std::int64_t VEC_ROOT_HALF = VEC_ONE * 70710 / 100000; // sqrt(1/2)
constexpr std::int64_t VEC_HALF = VEC_ONE / 2;
// Makes the parabola exact at the quarter's ends: 512 - 4 * 181 = -212, which at u = 128 or -128
// gives w = -53 and p = 181 - 53 = 128, so p + u and p - u are 0 and 256.
constexpr std::int64_t VEC_CURVE = 2 * VEC_ONE - 4 * VEC_ROOT_HALF;
constexpr int VEC_TO_FIXED = 8;

// First guess of the square root from the magnitude of the low 32 bits.
std::int64_t firstRootGuess(std::int64_t n)
{
    const std::uint32_t low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(n));
    if ((low & 0xFFFF0000u) != 0)
        return (low & 0xFF000000u) != 0 ? 16383 : 1023;
    if ((low & 0x0000FF00u) != 0)
        return 63;
    // Must not be 0 for a positive n, since isqrt divides by it.
    return n > 4 ? 7 : n;
}

} // namespace

// Rounds to the nearest integer: 8 gives 3 and 6 gives 2. Zero and negative input give 0.
std::int64_t GameCanvas::isqrt(std::int64_t n)
{
    if (n <= 0)
        return 0;
    std::int64_t guess = firstRootGuess(n);
    std::int64_t previous = n;
    for (;;) {
        const std::int64_t t = fixed::add(n / guess, guess);
        guess = (t >> 1) + (t & 1);
        if (guess >= previous)
            break;
        previous = guess;
    }
    const std::int64_t x = previous;
    // The steps round up, so n = x * (x - 1) stops at x although its root lies just below x - 1/2.
    // For 6 they stop at 3, and 6 / 3 = 2 without remainder corrects it to 2.
    if (n / x == x - 1 && n % x == 0)
        return x - 1;
    return x;
}

std::int64_t GameCanvas::atan2(std::int64_t y, std::int64_t x)
{
    // The added 1 keeps both divisors below positive, even for (0, 0), which comes out near pi /
    // 2.
    const std::int64_t a = fixed::add(fixed::abs(y), 1);
    std::int64_t ratio;
    std::int64_t base;
    if (x < 0) {
        ratio = fixed::div(fixed::shl(fixed::add(x, a), 16), fixed::sub(a, x));
        base = ATAN_THREE_QUARTERS;
    } else {
        ratio = fixed::div(fixed::shl(fixed::sub(x, a), 16), fixed::add(x, a));
        base = ATAN_QUARTER;
    }
    const std::int64_t ratioSquared = fixed::mulShift(ratio, ratio);
    const std::int64_t k = fixed::sub(fixed::mulShift(ATAN_C1, ratioSquared), ATAN_C2);
    const std::int64_t angle = fixed::add(base, fixed::mulShift(ratio, k));
    return y < 0 ? fixed::neg(angle) : angle;
}

void fixed::sineCosine(std::int64_t angle, std::int64_t* sine, std::int64_t* cosine)
{
    // Masking also wraps whole turns and negative angles: -16384 falls in the last quarter, at its
    // start.
    const std::int64_t inQuarter = angle & (TURN_QUARTER - 1);
    const std::int64_t t = (VEC_ONE * inQuarter) / TURN_QUARTER;
    const std::int64_t quarter = angle & TURN_THREE_QUARTERS;
    const std::int64_t curve = quarter == TURN_HALF ? -VEC_CURVE : VEC_CURVE;
    const std::int64_t u = quarter == TURN_QUARTER ? VEC_HALF - t : t - VEC_HALF;
    const std::int64_t v = (u * curve) / VEC_ONE;
    const std::int64_t w = (u * v) / VEC_ONE;
    const std::int64_t p = quarter == TURN_HALF ? w - VEC_ROOT_HALF : VEC_ROOT_HALF + w;
    std::int64_t first;
    std::int64_t second;
    switch (quarter) {
    case 0:
        first = p + u;
        second = p - u;
        break;
    case TURN_QUARTER:
        first = u + p;
        second = u - p;
        break;
    case TURN_HALF:
        first = p - u;
        second = p + u;
        break;
    default:
        first = u - p;
        second = p + u;
        break;
    }
    *sine = fixed::shl(first, VEC_TO_FIXED);
    *cosine = fixed::shl(second, VEC_TO_FIXED);
}

DlongArrayPtr GameCanvas::angleToVector(std::int64_t angle)
{
    DlongArrayPtr vector = new DlongArray(2);
    fixed::sineCosine(angle, &vector->data[0], &vector->data[1]);
    return vector;
}
