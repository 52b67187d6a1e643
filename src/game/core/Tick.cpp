#include "game/GameCanvas.h"
#include "host/HostShared.h"

// Stand-in of the tick: the state machine, the keys, the clock and the exit.
void GameCanvas::tick(std::int64_t time)
{
    updateState();
    processKeys();
    now = time;
    if (state == STATE_EXIT) {
        savePrefs();
        runner = nullptr;
        quitRequested = 1;
    }
}
