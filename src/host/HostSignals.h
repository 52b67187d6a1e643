#ifndef PELLUMO_HOST_HOSTSIGNALS_H
#define PELLUMO_HOST_HOSTSIGNALS_H

// SIGINT, SIGTERM and SIGHUP (the terminal that started the game closed) request the quit that
// closing the window requests, at any moment from the first line of main on: the handler only
// sets quitRequested, which the start's steps and the main loop look at, and the game saves what
// it saves at a quit. A second one of them ends the program at once, as the signal's default
// action does: a start that hangs inside a library never reaches its next step.
// Installed before SDL starts, so that SDL installs no handler of its own (SDL's turn the
// signals into SDL_QUIT events, which SDL drops when the host sets its event filter).
// A signal that the program was started with ignored stays ignored (a script's background job
// ignores SIGINT, nohup SIGHUP).
void watchQuitSignals();

#endif
