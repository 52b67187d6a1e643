#ifndef PELLUMO_GAME_CORE_HOSTENTRYPOINTS_H
#define PELLUMO_GAME_CORE_HOSTENTRYPOINTS_H

#include "lang/DString.h"

// The application's start, run inside the class library's start function: makes the
// application object, publishes its canvas in GameCanvas::instance and, with
// GameCanvas::runOnStart, runs the canvas's own loop. The host's other entry points are in
// host/HostShared.h.
void gameStart(const qcl::lang::DStringArrayPtr& arguments);
// Starts with the canvas's own loop; returns 0 when the game has ended. The desktop host does
// not use it.
int gameStartWithFlag();

#endif
