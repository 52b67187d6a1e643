#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeGame.h"
#include "host/HostLoop.h"
#include "host/HostState.h"
#include "host/HostVideo.h"
#include "io/DIOException.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

SDL_Event keyDown(int symbol, int modifiers)
{
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = static_cast<SDLKey>(symbol);
    event.key.keysym.mod = static_cast<SDLMod>(modifiers);
    return event;
}

SDL_Event focusEvent(Uint8 gain)
{
    SDL_Event event = {};
    event.type = SDL_ACTIVEEVENT;
    event.active.type = SDL_ACTIVEEVENT;
    event.active.state = SDL_APPINPUTFOCUS;
    event.active.gain = gain;
    return event;
}

// Whole runs of the host with a window: they need a display (the test script starts Xvfb).
class HostRunWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no display";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fakeGame.reset();
        fakeGame.repaintOpensWindow = true;
        initHostDefaults();
    }
    void TearDown() override { fakeGame.reset(); }

    // A whole run opens and closes SDL's video, which leaves blocks of a library that SDL_Quit
    // unloads, so the leak report can neither name nor suppress them: runs are not counted.
    int run(std::vector<const char*> arguments = { "pellumo" })
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
        const int status = runHost(static_cast<int>(arguments.size()), arguments.data());
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
        return status;
    }

    // The first tick takes the focus away; the next requests the quit.
    static void loseTheFocusOnTheFirstTickThenQuit()
    {
        fakeGame.onTick = [] {
            if (fakeGame.tickTimes.size() == 1) {
                SDL_Event loss = focusEvent(0);
                SDL_PushEvent(&loss);
            } else {
                quitRequested = 1;
            }
        };
    }

    // Requests the quit on the given tick.
    static void quitOnTick(std::size_t tick)
    {
        fakeGame.onTick = [tick] {
            if (fakeGame.tickTimes.size() >= tick)
                quitRequested = 1;
        };
    }
};

TEST_F(HostRunWindow, StartsTheGamePaintsAndPassesUntilTheQuit)
{
    quitOnTick(3);
    EXPECT_EQ(run(), 0);
    const std::vector<GameCall> expected = { { "screenSize", 800, 600 }, { "repaint", 0, 0 },
        { "screenSize", 800, 600 }, { "tick", 0, 0 }, { "repaint", 0, 0 }, { "tick", 0, 0 },
        { "repaint", 0, 0 }, { "tick", 0, 0 }, { "repaint", 0, 0 } };
    EXPECT_EQ(fakeGame.calls, expected);
    EXPECT_EQ(windowed, 1);
    ASSERT_NE(screenSurface, nullptr);
    EXPECT_EQ(screenSurface->outputWidth, 800);
    EXPECT_EQ(screenSurface->outputHeight, 600);
    for (std::size_t i = 1; i < fakeGame.tickTimes.size(); ++i)
        EXPECT_LE(fakeGame.tickTimes[i - 1], fakeGame.tickTimes[i]);
}

// One run per process: a host runs once in a program.
struct UncaughtCase {
    const char* name;
    void (*thrower)();
    const char* report;
};

void PrintTo(const UncaughtCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostRunWindowUncaught : public HostRunWindow, public ::testing::WithParamInterface<UncaughtCase> { };

TEST_P(HostRunWindowUncaught, EndsTheRunWithAReportAndAFailingStatus)
{
    fakeGame.onTick = GetParam().thrower;
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().report);
    // The exit sequence ran: SDL is down.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

INSTANTIATE_TEST_SUITE_P(Exceptions, HostRunWindowUncaught,
    ::testing::Values(UncaughtCase { "LibraryException",
                          [] { throw qcl::io::DIOExceptionPtr(new qcl::io::DIOException("boom")); },
                          "Uncaught exception: qcl.io.DIOException: boom\n" },
        UncaughtCase {
            "StandardException", [] { throw std::runtime_error("gone"); }, "Uncaught exception: gone\n" },
        UncaughtCase { "OtherValue", [] { throw 7; }, "Uncaught exception of an unknown type\n" }),
    [](const ::testing::TestParamInfo<UncaughtCase>& info) { return info.param.name; });

TEST_F(HostRunWindow, AltEnterSwitchesToFullscreenAfterTheEventsAndBack)
{
    bool sawFullscreen = false;
    fakeGame.onTick = [&sawFullscreen] {
        const std::size_t tick = fakeGame.tickTimes.size();
        SDL_Surface* video = SDL_GetVideoSurface();
        if (tick == 1) {
            SDL_Event altEnter = keyDown(SDLK_RETURN, KMOD_LALT);
            SDL_PushEvent(&altEnter);
        } else if (tick == 2) {
            sawFullscreen = windowed == 0 && video != nullptr && (video->flags & SDL_FULLSCREEN);
            EXPECT_EQ(displayModeRequest, 2);
            // The game's own option asks for the window again.
            displayModeRequest = 1;
        } else if (tick == 3) {
            EXPECT_EQ(windowed, 1);
            EXPECT_TRUE(video != nullptr && !(video->flags & SDL_FULLSCREEN));
            quitRequested = 1;
        }
    };
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(sawFullscreen);
    EXPECT_EQ(fakeGame.tickTimes.size(), 3u);
}

TEST_F(HostRunWindow, APausedHostPaintsButNeitherTicksNorAdvancesTheClock)
{
    int pausedPasses = 0;
    loseTheFocusOnTheFirstTickThenQuit();
    fakeGame.onRepaint = [&pausedPasses] {
        if (!hostPaused)
            return;
        // Each paused pass is shorter than the gap that the clock drops anyway.
        SDL_Delay(150);
        if (++pausedPasses == 5) {
            SDL_Event gain = focusEvent(1);
            SDL_PushEvent(&gain);
        }
    };
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(fakeGame.tickTimes.size(), 2u);
    // Other windows on the same display may take the focus for a few more passes.
    EXPECT_GE(pausedPasses, 5);
    // 750 ms passed paused; only the unpaused gaps around them count.
    EXPECT_LT(fakeGame.tickTimes[1] - fakeGame.tickTimes[0], 400);
}

TEST_F(HostRunWindow, APausedHostSleepsLongerBetweenPasses)
{
    std::vector<Uint32> pausedRepaints;
    loseTheFocusOnTheFirstTickThenQuit();
    fakeGame.onRepaint = [&pausedRepaints] {
        if (!hostPaused)
            return;
        pausedRepaints.push_back(SDL_GetTicks());
        if (pausedRepaints.size() == 4) {
            SDL_Event gain = focusEvent(1);
            SDL_PushEvent(&gain);
        }
    };
    EXPECT_EQ(run(), 0);
    ASSERT_GE(pausedRepaints.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_GE(pausedRepaints[i] - pausedRepaints[i - 1], 45u) << "pass " << i;
}

TEST_F(HostRunWindow, TheFrameRateCaptionShowsTheFirstPassAtOnce)
{
    std::string captionAtSecondTick;
    fakeGame.onTick = [&captionAtSecondTick] {
        if (fakeGame.tickTimes.size() < 2)
            return;
        char* caption = nullptr;
        SDL_WM_GetCaption(&caption, nullptr);
        captionAtSecondTick = caption != nullptr ? caption : "";
        quitRequested = 1;
    };
    fpsSecond = -1;
    EXPECT_EQ(run({ "pellumo", "-showfps" }), 0);
    EXPECT_EQ(captionAtSecondTick, formatWindowCaption(1));
}

} // namespace
