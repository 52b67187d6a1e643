// The real game in the host's own loop.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "RealGame.h"
#include "game/GameCanvas.h"
#include "host/HostLoop.h"
#include "host/HostState.h"
#include "host/HostVideo.h"

namespace {

// Every reading of the tick count is 300 ms after the one before: each pass takes 300 ms.
std::uint32_t slowTicksNow = 0;

std::uint32_t slowTicks()
{
    slowTicksNow += 300;
    return slowTicksNow;
}

SDL_Event keyEvent(Uint8 type, SDLKey symbol)
{
    SDL_Event event = {};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = symbol;
    return event;
}

class HostPasses : public RealGameTest {
protected:
    void TearDown() override
    {
        hostTicks = savedTicks;
        RealGameTest::TearDown();
    }

    // Starts the game and opens its window as the host does.
    static void openGame()
    {
        // Opening the real window leaves two small blocks of a display library that is gone by
        // the leak check at exit, so that no suppression can name it.
        [[maybe_unused]] LeakCheckPause pause;
        gameScreenSize(startupScreenWidth, startupScreenHeight);
        windowed = 1;
        gameRepaint();
        setViewportSize(windowWidth, windowHeight, scaleMode != 0);
    }

    // Host passes until done() holds after one, at most `limit` of them; whether it held.
    bool passUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            runHostPass(clock);
            if (done())
                return true;
        }
        return false;
    }

    // A key pressed in one pass and let go in the next.
    void tapKey(SDLKey symbol)
    {
        SDL_Event down = keyEvent(SDL_KEYDOWN, symbol);
        SDL_PushEvent(&down);
        runHostPass(clock);
        SDL_Event up = keyEvent(SDL_KEYUP, symbol);
        SDL_PushEvent(&up);
        runHostPass(clock);
    }

    // The menu shows this list, no slide runs and none waits.
    static bool settledOn(const MenuPtr& menu)
    {
        using G = GameCanvas;
        return G::state == G::STATE_MENU && G::currentMenu != nullptr && G::shownMenu() == menu
            && !G::slideRunning && !G::slideOutPending && !G::redrawBackground;
    }

    GameClock clock;
    std::uint32_t (*savedTicks)() = hostTicks;
};

TEST_F(HostPasses, PassesOf300MillisecondsStillEndTheSlidesAndTakeKeys)
{
    using G = GameCanvas;
    hostTicks = slowTicks;
    openGame();
    // A first start: the splash, the loading, then the language list slides in.
    ASSERT_TRUE(passUntil([] { return settledOn(G::languageMenu); }, 300)) << "state " << G::state;
    // Return takes the first language: the list slides out and the main menu slides in.
    tapKey(SDLK_RETURN);
    ASSERT_TRUE(passUntil([] { return settledOn(G::mainMenu); }, 100)) << "state " << G::state;
    // Down moves the selection. The first press on a menu that has just arrived is missed now
    // and then, at any pass length, as the end-to-end driver knows: it is pressed again.
    const std::int32_t selected = G::mainMenu->selectedIndex;
    bool moved = false;
    for (int attempt = 0; attempt < 4 && !moved; ++attempt) {
        tapKey(SDLK_DOWN);
        moved = passUntil([selected] { return G::mainMenu->selectedIndex != selected; }, 10);
    }
    EXPECT_TRUE(moved);
}

} // namespace
