#ifndef PELLUMO_HOST_HOSTSTATE_H
#define PELLUMO_HOST_HOSTSTATE_H

// The host shell's own state and services, which the game does not see. The globals are
// defined in HostState.cpp.

#include "host/HostShared.h"

union SDL_Event;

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

// Window focus: the paused host stops the clock, ticks and audio and draws one frame only.
void pauseHost();
void resumeHost();
void pauseAudio();
void resumeAudio();
// Window coordinates to virtual-screen pixels (after the first video set-up only).
int mapPointerX(int x);
int mapPointerY(int y);
// Installed by every video set-up: paints on expose, keeps every event queued.
int sdlEventFilter(const SDL_Event* event);

#endif
