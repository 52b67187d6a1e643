#include "host/HostLoop.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <exception>

#include "host/HostCursor.h"
#include "host/HostEvents.h"
#include "host/HostFrame.h"
#include "host/HostSound.h"
#include "host/HostState.h"
#include "host/HostSwitches.h"
#include "host/HostVideo.h"
#include "host/HostWindowSize.h"
#include "lang/DThrowable.h"

namespace {

// Lets the display settle before a mode switch.
constexpr Uint32 SWITCH_DELAY_MILLIS = 250;
// The sleep at the end of a pass; a paused host shows a still frame and needs few passes.
constexpr Uint32 PASS_DELAY_MILLIS = 1;
constexpr Uint32 PAUSED_PASS_DELAY_MILLIS = 50;

// The frame drawn in the first pass of a pause stays on the screen until the host resumes.
bool pausedFrameShown = false;

// A quit requested meanwhile (a signal) ends the start before its next step.
void startHost(int argc, const char* const* argv)
{
    applyCommandLineSwitches(argc, argv);
    if (quitRequested != 0)
        return;
    gameScreenSize(startupScreenWidth, startupScreenHeight);
    windowed = displayModeRequest != DISPLAY_FULLSCREEN ? 1 : 0;
    if (quitRequested != 0)
        return;
    // The first paint makes the screen surface, which opens the window.
    gameRepaint();
    if (windowed != 0)
        setViewportSize(windowWidth, windowHeight, scaleMode != 0);
    else
        setViewportSize(fullscreenWidth, fullscreenHeight, scaleMode != 0);
}

void runMainLoop()
{
    GameClock clock;
    while (quitRequested == 0)
        runHostPass(clock);
}

} // namespace

void runHostPass(GameClock& clock)
{
    advanceGameClock(clock, hostTicks());
    if (!hostPaused)
        gameTick();
    // A paused host keeps showing the frame it drew first when paused, which has no own cursor;
    // an expose paints it again (sdlEventFilter).
    if (!hostPaused || !pausedFrameShown)
        renderFrame();
    pausedFrameShown = hostPaused;
    drainEvents();
    applyCursorRequest();
    if (applyDisplayModeRequest())
        skipGameClockGap(clock, hostTicks());
    if (showFps != 0)
        updateFrameRateCaption(hostTicks());
    SDL_Delay(hostPaused ? PAUSED_PASS_DELAY_MILLIS : PASS_DELAY_MILLIS);
}

void applyCursorRequest()
{
    const bool wanted = ownCursorWanted != 0;
    if (ownCursorActive == wanted || cursorImage == nullptr)
        return;
    ownCursorActive = wanted;
    // Together they leave the system arrow exactly when the own cursor is off or the host is
    // paused.
    useOwnCursor();
    useSystemCursor();
}

bool applyDisplayModeRequest()
{
    const bool wantsWindow = displayModeRequest == DISPLAY_WINDOW;
    const bool wantsFullscreen = displayModeRequest == DISPLAY_FULLSCREEN;
    if (!(wantsWindow && windowed == 0) && !(wantsFullscreen && windowed != 0))
        return false;
    SDL_Delay(SWITCH_DELAY_MILLIS);
    // The switch drops the queue, releases included: nothing stays held.
    releaseHeldInput();
    discardEvents();
    clearScreenTwice();
    pauseHost();
    windowed = wantsWindow ? 1 : 0;
    // The arrow hook goes before the window changes.
    useOwnCursor();
    setVideoMode(windowed != 0, true);
    resumeHost();
    return true;
}

void updateFrameRateCaption(Uint32 now)
{
    ++fpsFrameCount;
    const int second = static_cast<int>(now / 1000);
    if (second == fpsSecond)
        return;
    fpsSecond = second;
    SDL_WM_SetCaption(formatWindowCaption(fpsFrameCount), nullptr);
    fpsFrameCount = 0;
}

void exitHost()
{
    // Only a window that exists can be returned to the desktop's mode.
    if (windowed == 0 && SDL_GetVideoSurface() != nullptr) {
        useOwnCursor();
        clearScreenTwice();
        SDL_SetVideoMode(windowWidth, windowHeight, 24, 0);
    }
    closeSoundSlots();
    stopWatchingWindowSize();
    SDL_Quit();
}

void reportUncaughtException()
{
    try {
        throw;
    } catch (const qcl::lang::DThrowablePtr& thrown) {
        const qcl::lang::DStringPtr text = thrown.isNull() ? nullptr : thrown->toString();
        const char* characters = text.isNull() ? nullptr : text->toCString();
        std::fprintf(stderr, "Uncaught exception: %s\n", characters != nullptr ? characters : "null");
    } catch (const std::exception& thrown) {
        std::fprintf(stderr, "Uncaught exception: %s\n", thrown.what());
    } catch (...) {
        std::fprintf(stderr, "Uncaught exception of an unknown type\n");
    }
}

int runHost(int argc, const char* const* argv)
{
    int status = 0;
    try {
        startHost(argc, argv);
        runMainLoop();
    } catch (...) {
        reportUncaughtException();
        status = 1;
    }
    exitHost();
    return status;
}
