#include "host/HostClock.h"

#include <SDL/SDL.h>

#include "host/HostState.h"

namespace {

std::uint32_t sdlTicks()
{
    return SDL_GetTicks();
}

} // namespace

std::uint32_t (*hostTicks)() = sdlTicks;

void advanceGameClock(GameClock& clock, std::uint32_t now)
{
    // Unsigned arithmetic, so the 49-day wrap of the tick count gives the right gap.
    const std::uint32_t gap = now - clock.previousTicks;
    if (hostPaused)
        clock.lostMillis += gap;
    else if (gap > MAX_CLOCK_GAP_MILLIS)
        clock.lostMillis += gap - MAX_CLOCK_GAP_MILLIS;
    clock.previousTicks = now;
    gameTimeMillis = static_cast<int>(now - clock.lostMillis);
}

void skipGameClockGap(GameClock& clock, std::uint32_t now)
{
    clock.lostMillis += now - clock.previousTicks;
    clock.previousTicks = now;
}
