/*
 * Turns SDL events into calls to the game and changes to the host's shared flags. drainEvents
 * empties SDL's queue through translateEvent, which maps pointer positions to virtual-screen
 * pixels and looks up key codes. Focus changes pause or resume the host. The last pointer state is
 * kept so that a press can be ended without a button event from SDL.
 */
#include "host/HostEvents.h"

#include <SDL/SDL.h>

#include "host/HostCursor.h"
#include "host/HostFrame.h"
#include "host/HostInput.h"
#include "host/HostState.h"
#include "host/HostVideo.h"
#include "host/HostWindowFocus.h"
#include "host/HostWindowSize.h"

namespace {

// The left button as the game last saw it, in virtual-screen pixels.
bool leftButtonHeld = false;
int heldPointerX = 0;
int heldPointerY = 0;

void holdPointer(bool held, int x, int y)
{
    leftButtonHeld = held;
    heldPointerX = x;
    heldPointerY = y;
}

void translateActiveEvent(const SDL_ActiveEvent& active)
{
    // Only the first state bit that is set counts, in this order.
    if ((active.state & SDL_APPMOUSEFOCUS) != 0) {
        mouseInWindow = active.gain != 0;
    } else if ((active.state & (SDL_APPACTIVE | SDL_APPINPUTFOCUS)) != 0) {
        if (active.gain != 0) {
            // A key pressed while paused (SDL keeps the keyboard for a moment after a
            // fullscreen window loses the focus) may have had its release sent elsewhere.
            if (hostPaused)
                releaseHeldInput();
            resumeHost();
        } else {
            pauseHost();
        }
    }
}

void translateKeyDown(const SDL_keysym& key)
{
    const bool alt = (key.mod & (KMOD_LALT | KMOD_RALT)) != 0;
    // A request of 0 turns the shortcut off, and Return is then looked up like other keys.
    if (alt && key.sym == SDLK_RETURN && displayModeRequest != 0) {
        displayModeRequest = displayModeRequest == DISPLAY_FULLSCREEN ? DISPLAY_WINDOW : DISPLAY_FULLSCREEN;
        // The game was not told of this press, so the release is to be kept from it too.
        swallowKeyRelease(key.sym);
        return;
    }
    if (alt && key.sym == SDLK_F4) {
        quitRequested = 1;
        return;
    }
    const int code = keyDownCode(key.sym, key.unicode);
    if (code != KEY_CODE_NONE)
        gameKeyPressed(code);
}

void translateKeyUp(const SDL_keysym& key)
{
    const int code = keyUpCode(key.sym);
    if (code != KEY_CODE_NONE)
        gameKeyReleased(code);
}

bool onlyLeftButton(Uint8 state)
{
    // Compares the whole state, so a drag with a second button also held is not passed on.
    return state == SDL_BUTTON(SDL_BUTTON_LEFT);
}

} // namespace

int mapPointerX(int x)
{
    if (scaleMode == 0 || screenSurface == nullptr || screenSurface->outputWidth <= 0)
        return x;
    // Multiplied first, as the integer quotient alone would lose the scale: width 640 shown at
    // 1280 turns x 300 into 300 * 640 / 1280 = 150.
    return x * screenSurface->width / screenSurface->outputWidth;
}

int mapPointerY(int y)
{
    if (scaleMode == 0 || screenSurface == nullptr || screenSurface->outputHeight <= 0)
        return y;
    return y * screenSurface->height / screenSurface->outputHeight;
}

void pauseHost()
{
    hostPaused = true;
    // Needs hostPaused set first: while the own cursor is active, the arrow is refused to a
    // running host.
    useSystemCursor();
    pauseAudio();
}

void resumeHost()
{
    hostPaused = false;
    resumeAudio();
    if (ownCursorActive)
        useOwnCursor();
}

void translateEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_ACTIVEEVENT:
        translateActiveEvent(event.active);
        break;
    case SDL_KEYDOWN:
        translateKeyDown(event.key.keysym);
        break;
    case SDL_KEYUP:
        translateKeyUp(event.key.keysym);
        break;
    case SDL_MOUSEMOTION:
        if (onlyLeftButton(event.motion.state)) {
            const int x = mapPointerX(event.motion.x);
            const int y = mapPointerY(event.motion.y);
            // A drag moves the kept position but not the held flag, so releaseHeldInput releases
            // at the latest point.
            holdPointer(leftButtonHeld, x, y);
            gamePointerDragged(x, y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            holdPointer(true, mapPointerX(event.button.x), mapPointerY(event.button.y));
            gamePointerPressed(heldPointerX, heldPointerY);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            holdPointer(false, mapPointerX(event.button.x), mapPointerY(event.button.y));
            gamePointerReleased(heldPointerX, heldPointerY);
        }
        break;
    case SDL_QUIT:
        quitRequested = 1;
        break;
    case SDL_VIDEORESIZE:
        noteWindowSize(event.resize.w, event.resize.h);
        break;
    default:
        break;
    }
}

void drainEvents()
{
    passHeldFocusChange();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        translateEvent(event);
    // Comes after the loop, so several resizes in one drain are followed once.
    followNotedWindowSize();
}

void releaseHeldInput()
{
    releaseHeldKeys();
    if (leftButtonHeld) {
        leftButtonHeld = false;
        gamePointerReleased(heldPointerX, heldPointerY);
    }
}

// Dropped events do not reach translateEvent, so the kept pointer state and quitRequested stay as
// they were.
void discardEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) { }
}

int sdlEventFilter(const SDL_Event* event)
{
    // A resize waits for the loop: the window's drawing area changes with a new video mode,
    // which cannot be set while SDL gathers events.
    if (event->type == SDL_VIDEOEXPOSE)
        renderFrame();
    // Returning 1 lets SDL queue the event; a queued expose then falls to translateEvent's default
    // case.
    return 1;
}
