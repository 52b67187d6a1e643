#ifndef PELLUMO_HOST_HOSTTESTSEAMS_H
#define PELLUMO_HOST_HOSTTESTSEAMS_H

// What the tests that drive the real program ask of it through the environment. Each does
// nothing when its variable is unset.

// With PELLUMO_STOP_AT naming the step, the program stops itself (SIGSTOP) the first time it
// reaches it, so that a test can send it a signal at that moment of the start; the steps are
// "start", "window", "preload" and "loading".
void stopAtStartStep(const char* step);
// Whether PELLUMO_TRACE is set: the game then writes a line a tick to stderr (traceState).
bool stateTraceWanted();

#endif
