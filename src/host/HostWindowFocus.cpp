#include "host/HostWindowFocus.h"

#include <SDL/SDL.h>

// Last: Xlib's macros would reach the headers above.
#include <SDL/SDL_syswm.h>
#include <X11/Xlibint.h>

namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

// Xlib's own making of a focus loss from what the server sent, which the host's runs first.
WireToEvent makeFocusLoss = nullptr;
// The window that the window manager manages, while SDL shows it fullscreen; 0 in a window.
Window heldWindow = 0;

// Runs as Xlib reads the event from SDL's connection, before SDL sees it; false drops it.
Bool makeUnlessHeld(Display* display, XEvent* event, xEvent* wire)
{
    if (makeFocusLoss == nullptr || makeFocusLoss(display, event, wire) == False)
        return False;
    return heldWindow != 0 && event->xfocus.window == heldWindow ? False : True;
}

} // namespace

void holdFocusInFullscreen(bool fullscreen)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11)
        return;
    // A new start of SDL has a new connection, whose own maker is kept again.
    const WireToEvent previous = XESetWireToEvent(info.info.x11.display, FocusOut, makeUnlessHeld);
    if (previous != makeUnlessHeld)
        makeFocusLoss = previous;
    heldWindow = fullscreen ? info.info.x11.wmwindow : 0;
}
