/*
 * Holds the state of host and game as plain globals; initHostDefaults sets the startup, fullscreen
 * and desktop sizes back to the window's.
 */
#include <SDL/SDL.h>

#include "host/HostState.h"

volatile std::sig_atomic_t quitRequested = 0;
int displayModeRequest = DISPLAY_WINDOW;
int ownCursorWanted = 0;

int windowed = 1;
int scaleMode = 1;
int showFps = 0;
bool hostPaused = false;
int gameTimeMillis = 0;
bool ownCursorActive = false;
bool mouseInWindow = true;
// Visible to other files only through the header's extern; a const is otherwise file-local.
const int windowWidth = 800;
const int windowHeight = 600;
int startupScreenWidth = 800;
int startupScreenHeight = 600;
int fullscreenWidth = 800;
int fullscreenHeight = 600;
int desktopWidth = 800;
int desktopHeight = 600;
int fpsSecond = -1;
int fpsFrameCount = 0;

void initHostDefaults()
{
    startupScreenWidth = windowWidth;
    fullscreenWidth = windowWidth;
    desktopWidth = windowWidth;
    startupScreenHeight = windowHeight;
    fullscreenHeight = windowHeight;
    desktopHeight = windowHeight;
}

int getGameTime()
{
    return gameTimeMillis;
}

void sleepMillis(int milliseconds)
{
    // Must not be negative: the cast turns -1 into 4294967295, about 49 days.
    SDL_Delay(static_cast<Uint32>(milliseconds));
}
