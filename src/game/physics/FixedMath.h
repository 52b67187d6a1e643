#ifndef PELLUMO_GAME_PHYSICS_FIXEDMATH_H
#define PELLUMO_GAME_PHYSICS_FIXEDMATH_H

#include <cstdint>

// 64-bit integer steps of the 16.16 physics. Sums, differences, products and left shifts wrap
// modulo 2^64 on purpose (they are formed in unsigned arithmetic); right shifts are arithmetic.
namespace fixed {

inline std::int64_t add(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

inline std::int64_t sub(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

inline std::int64_t mul(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

inline std::int64_t neg(std::int64_t a)
{
    return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(a));
}

inline std::int64_t shl(std::int64_t a, int bits)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << bits);
}

// Arithmetic shift: a negative value rounds toward minus infinity.
inline std::int64_t shr(std::int64_t a, int bits)
{
    return a >> bits;
}

// The 16.16 product: the wrapped 64-bit product shifted right by 16.
inline std::int64_t mulShift(std::int64_t a, std::int64_t b)
{
    return mul(a, b) >> 16;
}

// Truncating division; a divisor of 0 gives 0 and the one overflowing quotient wraps.
inline std::int64_t div(std::int64_t a, std::int64_t b)
{
    if (b == 0)
        return 0;
    if (b == -1)
        return neg(a);
    return a / b;
}

// (v + (v < 0)) >> 1: halves toward zero.
inline std::int64_t half(std::int64_t v)
{
    return add(v, v < 0 ? 1 : 0) >> 1;
}

inline std::int64_t abs(std::int64_t v)
{
    return v < 0 ? neg(v) : v;
}

// The low 32 bits as a signed value.
inline std::int32_t low32(std::int64_t v)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// The sine and cosine of an angle in binary turns (65536 a turn), in 16.16 with 8 fraction bits
// of precision: what GameCanvas::angleToVector returns, without the array.
void sineCosine(std::int64_t angle, std::int64_t* sine, std::int64_t* cosine);

// The mean position of a group's particles (start positions with useStart), each sum truncated
// by the count; (0, 0) for an empty group. GameCanvas::groupCentroid without the array.
void centroid(std::int32_t group, bool useStart, std::int64_t* x, std::int64_t* y);

} // namespace fixed

#endif
