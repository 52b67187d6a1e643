#include "host/HostClock.h"

#include "host/HostState.h"

void advanceGameClock(GameClock& clock, std::uint32_t now)
{
    // Unsigned arithmetic, so the 49-day wrap of the tick count gives the right gap.
    const std::uint32_t gap = now - clock.previousTicks;
    if (gap > MAX_CLOCK_GAP_MILLIS || hostPaused)
        clock.lostMillis += gap;
    clock.previousTicks = now;
    gameTimeMillis = static_cast<int>(now - clock.lostMillis);
}
