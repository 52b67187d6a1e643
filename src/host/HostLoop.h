#ifndef PELLUMO_HOST_HOSTLOOP_H
#define PELLUMO_HOST_HOSTLOOP_H

#include <SDL/SDL_types.h>

#include "host/HostClock.h"

// The host's run after the static units are built: reads the switches, starts the game, opens
// the window with the first paint, runs the loop until a quit is requested and performs the
// exit sequence. An exception that ends the start or the loop is reported on stderr and the
// exit sequence still runs. Returns the process status: 0, or 1 after such an exception.
int runHost(int argc, const char* const* argv);

// One pass of the main loop: clock (read from hostTicks), tick and frame (unless paused; a
// paused host draws one frame, then none), events, the cursor and display-mode requests (the
// time of a switch left out of the clock), the frame-rate caption and a 1 ms sleep (50 ms
// while paused).
void runHostPass(GameClock& clock);

// Applies ownCursorWanted when it differs from the cursor in use and the cursor image exists.
void applyCursorRequest();

// Switches between window and fullscreen when displayModeRequest asks for the other mode;
// whether it switched.
bool applyDisplayModeRequest();

// Counts the pass and, once a second (tick count `now`), shows the count in the caption.
void updateFrameRateCaption(Uint32 now);

// Returns a fullscreen window to a plain 800 by 600 window, then ends SDL.
void exitHost();

// Prints the exception being handled on stderr: an exception of the class library with its
// class name and message, any other with what it says.
void reportUncaughtException();

#endif
