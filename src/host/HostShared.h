#ifndef PELLUMO_HOST_HOSTSHARED_H
#define PELLUMO_HOST_HOSTSHARED_H

// What the host shell and the game share: the request globals that both sides write, the game
// clock, the host state that the host's own files read, and the game's entry points that the
// host calls. One thread reads and writes all of it; nothing is locked.

#include <cstddef>

union SDL_Event;

namespace qcl {
namespace lang {
struct DStaticUnit;
}
} // namespace qcl

// ---- Requests, written by the game and by the host loop ----

// Non-zero ends the main loop after the current pass (window closed, Alt+F4, the game's exit).
extern int quitRequested;
// 0: no switching (window only, Alt+Enter is a plain Enter); 1: window; 2: fullscreen.
extern int displayModeRequest;
// The game wants its own cursor image instead of the system pointer.
extern int ownCursorWanted;

// ---- Host state ----

// The current video mode is a window (1) or fullscreen (0).
extern int windowed;
// 1: fullscreen at desktop size with a virtual screen 600 pixels high stretched over it;
// 0 ("-switchmodes"): fullscreen in a listed video mode, no stretching.
extern int scaleMode;
// The caption shows the frame rate ("-showfps").
extern int showFps;
// The window is inactive or without input focus: clock stopped, no ticks, audio paused.
extern bool hostPaused;
// The game clock in milliseconds; read it through getGameTime.
extern int gameTimeMillis;
// The own cursor is in use; the first video set-up clears it when the cursor image is missing.
extern bool ownCursorActive;
extern bool mouseInWindow;
// Size of the window mode; its height is also the reference height of the virtual screen.
extern const int windowWidth;
extern const int windowHeight;
extern int startupScreenWidth;
extern int startupScreenHeight;
extern int fullscreenWidth;
extern int fullscreenHeight;
extern int desktopWidth;
extern int desktopHeight;
// Frame-rate caption: whole seconds at the last update and passes since then.
extern int fpsSecond;
extern int fpsFrameCount;

// The host's static initializer; runs after every other unit's. The globals above are
// defined in HostState.cpp.
void initHostDefaults();

// ---- Host services ----

// The game clock; the game reads its time only through this.
int getGameTime();
void sleepMillis(int milliseconds);
// Window focus: the paused host keeps presenting frames but stops the clock, ticks and audio.
void pauseHost();
void resumeHost();
void pauseAudio();
void resumeAudio();
// Window coordinates to virtual-screen pixels (after the first video set-up only).
int mapPointerX(int x);
int mapPointerY(int y);
// Installed by every video set-up: paints on expose, re-sizes the viewport on resize, keeps
// every event queued.
int sdlEventFilter(const SDL_Event* event);

// ---- The game's entry points, called by the host ----

// The virtual screen size; the first call starts the application.
void gameScreenSize(int width, int height);
// One step of the game at the current game clock.
void gameTick();
// Paints the game's frame into the frame being composed.
void gameRepaint();
// MIDP key codes (see HostInput.h).
void gameKeyPressed(int code);
void gameKeyReleased(int code);
// Virtual-screen coordinates.
void gamePointerPressed(int x, int y);
void gamePointerReleased(int x, int y);
void gamePointerDragged(int x, int y);
// The game's static units in start-up order; built after the library's and the MIDP classes'
// and before the host's defaults, released in reverse at exit. An empty list is fine.
const qcl::lang::DStaticUnit* gameStaticUnits(std::size_t* count);

#endif
