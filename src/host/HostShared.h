#ifndef PELLUMO_HOST_HOSTSHARED_H
#define PELLUMO_HOST_HOSTSHARED_H

// What the host shell and the game share: the request globals that both sides write, the game
// clock and the game's entry points that the host calls. One thread reads and writes all of it;
// nothing is locked. The host's own state is in HostState.h.

#include <csignal>
#include <cstddef>

namespace qcl {
namespace lang {
struct DStaticUnit;
}
} // namespace qcl

// ---- Requests, written by the game and by the host loop ----

// Non-zero ends the main loop after the current pass (window closed, Alt+F4, the game's exit,
// SIGINT, SIGTERM or SIGHUP), or the start at its next step. Set from a signal handler as well.
extern volatile std::sig_atomic_t quitRequested;
// 0: no switching (window only, Alt+Enter is a plain Enter), DISPLAY_WINDOW or
// DISPLAY_FULLSCREEN.
extern int displayModeRequest;
constexpr int DISPLAY_WINDOW = 1;
constexpr int DISPLAY_FULLSCREEN = 2;
// The game wants its own cursor image instead of the system pointer.
extern int ownCursorWanted;

// ---- Host services ----

// The game clock; the game reads its time only through this.
int getGameTime();
void sleepMillis(int milliseconds);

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
