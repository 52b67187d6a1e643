#ifndef PELLUMO_GAME_LEVEL_BODYORIGIN_H
#define PELLUMO_GAME_LEVEL_BODYORIGIN_H

#include <cstdint>

// A 16.16 position in the 32 bits the body builder takes as its origin (the wrap made explicit).
inline std::int32_t bodyOrigin(std::int64_t v)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

#endif
