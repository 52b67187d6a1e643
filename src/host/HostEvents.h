#ifndef PELLUMO_HOST_HOSTEVENTS_H
#define PELLUMO_HOST_HOSTEVENTS_H

#include <SDL/SDL_events.h>

// Translates one SDL event into the game's key and pointer calls and the host's requests:
// focus pauses and resumes the host, Alt+Enter toggles the display-mode request (unless it is
// 0), Alt+F4 and closing the window request the quit, a resize is kept for drainEvents.
void translateEvent(const SDL_Event& event);

// Translates every queued event, then follows the last size the window was given.
void drainEvents();

// Sends the release of every key and of the left button that the game saw pressed, for
// events that are about to be dropped.
void releaseHeldInput();

// Takes every queued event from the queue and drops it.
void discardEvents();

#endif
