// The real game in the host's own loop: slow passes, and switches between window and fullscreen.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RealGameWindow.h"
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

// The program's resident memory in kB.
long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

class HostPasses : public RealGameWindow {
protected:
    void TearDown() override
    {
        hostTicks = savedTicks;
        RealGameWindow::TearDown();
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

    // The menu shows this list and takes keys: no slide runs and none waits to begin.
    static bool settledOn(const MenuPtr& menu)
    {
        using G = GameCanvas;
        return G::state == G::STATE_MENU && G::currentMenu != nullptr && G::shownMenu() == menu
            && G::screenStill();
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
    // The menu has slid in to its place: the first Down moves the selection, in the tick after
    // the one that read it.
    EXPECT_EQ(G::slideX, 0);
    const std::int32_t selected = G::mainMenu->selectedIndex;
    tapKey(SDLK_DOWN);
    EXPECT_TRUE(passUntil([selected] { return G::mainMenu->selectedIndex != selected; }, 1));
}

// Mesa's software renderer takes its frame memory from the heap, which keeps free memory for the
// next frames; what a switch leaves free there goes back to the system at the switch's end, so
// that the resident memory does not creep up with the switches.
TEST_F(HostPasses, FiftySwitchesBetweenWindowAndFullscreenLeaveTheResidentMemoryFlat)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator holds freed memory back: the resident memory says nothing";
#endif
    using G = GameCanvas;
    openGame();
    ASSERT_TRUE(passUntil([] { return settledOn(G::languageMenu); }, 2000)) << "state " << G::state;
    tapKey(SDLK_RETURN);
    ASSERT_TRUE(passUntil([] { return settledOn(G::mainMenu); }, 2000)) << "state " << G::state;
    constexpr int ROUND_TRIPS = 25;
    // The resident memory back in the window after each round trip, three frames after each switch.
    std::vector<long> resident;
    for (int trip = 0; trip < ROUND_TRIPS; ++trip) {
        for (int expected : { 0, 1 }) {
            displayModeRequest = windowed != 0 ? 2 : 1;
            for (int pass = 0; pass < 3; ++pass)
                runHostPass(clock);
            ASSERT_EQ(windowed, expected) << "round trip " << trip + 1;
        }
        resident.push_back(residentKilobytes());
    }
    // Medians, as a frame in flight moves a single reading by some megabytes: round trips 3 to 7,
    // once the renderer has made what it keeps, against the last ten.
    const auto median = [&resident](int first, int count) {
        std::vector<long> part(resident.begin() + first, resident.begin() + first + count);
        std::sort(part.begin(), part.end());
        return part[part.size() / 2];
    };
    const long settled = median(2, 5);
    const long last = median(ROUND_TRIPS - 10, 10);
    EXPECT_LE(last, settled + 6 * 1024)
        << "kB after round trips 3 to 7: " << settled << ", at the end: " << last;
}

} // namespace
