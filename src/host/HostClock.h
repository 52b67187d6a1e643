#ifndef PELLUMO_HOST_HOSTCLOCK_H
#define PELLUMO_HOST_HOSTCLOCK_H

#include <cstdint>

// The loop's bookkeeping for the game clock: the tick count of the previous pass and the time
// left out of the clock so far.
struct GameClock {
    std::uint32_t previousTicks = 0;
    std::uint32_t lostMillis = 0;
};

// A gap between passes longer than this is left out of the game clock whole.
constexpr std::uint32_t MAX_CLOCK_GAP_MILLIS = 200;

// Advances gameTimeMillis to the tick count `now` (SDL_GetTicks): a gap over 200 ms, and every
// gap while the host is paused, is added to the lost time instead.
void advanceGameClock(GameClock& clock, std::uint32_t now);

#endif
