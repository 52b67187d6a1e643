#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <functional>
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

// A tick source of the test's own: every reading is `step` ms after the one before, and
// `switchMillis` more when the display mode changed since, as a switch takes time. The loop
// reads it once at the start of every pass and again after a switch; each reading is kept with
// whether the host was paused and how many repaints there had been.
struct FakeTicks {
    std::uint32_t now = 0;
    std::uint32_t step = 16;
    std::uint32_t switchMillis = 0;
    int lastWindowed = 1;
    std::vector<bool> paused;
    std::vector<std::size_t> repaints;
    std::function<void()> onReading;
};

FakeTicks fakeTicks;

std::uint32_t readFakeTicks()
{
    fakeTicks.now += fakeTicks.step;
    if (windowed != fakeTicks.lastWindowed)
        fakeTicks.now += fakeTicks.switchMillis;
    fakeTicks.lastWindowed = windowed;
    fakeTicks.paused.push_back(hostPaused);
    fakeTicks.repaints.push_back(fakeGame.callsNamed("repaint").size());
    if (fakeTicks.onReading)
        fakeTicks.onReading();
    return fakeTicks.now;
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
    void TearDown() override
    {
        fakeGame.reset();
        hostTicks = savedTicks;
        fakeTicks = FakeTicks();
    }

    // The loop reads the test's tick source.
    void useFakeTicks(std::uint32_t step)
    {
        fakeTicks.step = step;
        hostTicks = readFakeTicks;
    }

    std::uint32_t (*savedTicks)() = hostTicks;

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

// A quit requested while the start runs (a signal) ends it at its next step: one before the
// run (while the static units are built) starts no game, one while the game starts opens no
// window; neither ticks.
TEST_F(HostRunWindow, AQuitDuringTheStartEndsItAtTheNextStep)
{
    const std::vector<GameCall> started = { { "screenSize", 800, 600 } };
    const struct {
        bool beforeTheRun;
        std::vector<GameCall> calls;
    } cases[] = { { true, {} }, { false, started } };
    for (const auto& c : cases) {
        fakeGame.reset();
        fakeGame.repaintOpensWindow = true;
        fakeGame.onScreenSize = [] { quitRequested = 1; };
        quitRequested = c.beforeTheRun ? 1 : 0;
        EXPECT_EQ(run(), 0);
        quitRequested = 0;
        EXPECT_EQ(fakeGame.calls, c.calls) << c.beforeTheRun;
        EXPECT_EQ(screenSurface, nullptr) << c.beforeTheRun;
    }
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

TEST_F(HostRunWindow, APausedHostDrawsOneFrameAndNeitherTicksNorAdvancesTheClock)
{
    useFakeTicks(150);
    loseTheFocusOnTheFirstTickThenQuit();
    int pausedReadings = 0;
    fakeTicks.onReading = [&pausedReadings] {
        if (hostPaused && ++pausedReadings == 10) {
            SDL_Event gain = focusEvent(1);
            SDL_PushEvent(&gain);
        }
    };
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(fakeGame.tickTimes.size(), 2u);
    // Every paused gap is left out; the one after the resume counts.
    EXPECT_EQ(fakeGame.tickTimes[1] - fakeGame.tickTimes[0], 150);
    // The repaints of each pass: the first paused pass draws the frame without the own cursor,
    // the later ones draw nothing. Other windows on the display may move the focus more often.
    const std::vector<bool>& paused = fakeTicks.paused;
    const std::vector<std::size_t>& repaints = fakeTicks.repaints;
    int pausedPasses = 0;
    for (std::size_t pass = 1; pass + 1 < paused.size(); ++pass) {
        if (!paused[pass])
            continue;
        ++pausedPasses;
        EXPECT_EQ(repaints[pass + 1] - repaints[pass], paused[pass - 1] ? 0u : 1u) << "pass " << pass;
    }
    EXPECT_GE(pausedPasses, 10);
}

TEST_F(HostRunWindow, APausedHostSleepsLongerBetweenPasses)
{
    useFakeTicks(16);
    std::vector<Uint32> pausedPasses;
    loseTheFocusOnTheFirstTickThenQuit();
    fakeTicks.onReading = [&pausedPasses] {
        if (!hostPaused)
            return;
        pausedPasses.push_back(SDL_GetTicks());
        if (pausedPasses.size() == 4) {
            SDL_Event gain = focusEvent(1);
            SDL_PushEvent(&gain);
        }
    };
    EXPECT_EQ(run(), 0);
    ASSERT_GE(pausedPasses.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_GE(pausedPasses[i] - pausedPasses[i - 1], 45u) << "pass " << i;
}

TEST_F(HostRunWindow, PassesLongerThanTheLongestGapStillMoveTheClock)
{
    useFakeTicks(300);
    quitOnTick(5);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(fakeGame.tickTimes, (std::vector<int> { 200, 400, 600, 800, 1000 }));
}

TEST_F(HostRunWindow, TheTimeOfAModeSwitchIsLeftOutOfTheClock)
{
    useFakeTicks(16);
    fakeTicks.switchMillis = 5000;
    fakeGame.onTick = [] {
        const std::size_t tick = fakeGame.tickTimes.size();
        if (tick == 1)
            displayModeRequest = 2;
        else if (tick == 2)
            displayModeRequest = 1;
        else
            quitRequested = 1;
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(fakeGame.tickTimes, (std::vector<int> { 16, 32, 48 }));
    // Both switches took place and were read from the tick source.
    EXPECT_EQ(windowed, 1);
    EXPECT_EQ(fakeTicks.now, 48u + 2 * (16u + 5000u));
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
