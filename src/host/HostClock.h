#ifndef PELLUMO_HOST_HOSTCLOCK_H
#define PELLUMO_HOST_HOSTCLOCK_H

#include <cstdint>

// The loop's bookkeeping for the game clock: the tick count of the previous pass and the time
// left out of the clock so far.
struct GameClock {
    std::uint32_t previousTicks = 0;
    std::uint32_t lostMillis = 0;
};

// A gap between passes longer than this counts as this long: a slow machine slows the game
// down instead of stopping it.
constexpr std::uint32_t MAX_CLOCK_GAP_MILLIS = 200;

// The tick count in milliseconds that the loop reads: SDL_GetTicks, or a test's own clock.
extern std::uint32_t (*hostTicks)();

// Advances gameTimeMillis to the tick count `now`: a gap over 200 ms counts as 200 ms, and
// every gap while the host is paused is added to the lost time instead.
void advanceGameClock(GameClock& clock, std::uint32_t now);

// Leaves the time since the clock's last reading out of the game clock, up to `now`: the time
// that a mode switch took.
void skipGameClockGap(GameClock& clock, std::uint32_t now);

#endif
