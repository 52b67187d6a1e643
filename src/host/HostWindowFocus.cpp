#include "host/HostWindowFocus.h"

#include <SDL/SDL.h>

// Last: Xlib's macros would reach the headers above.
#include <SDL/SDL_syswm.h>
#include <X11/Xlibint.h>

namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

// Xlib's own making of a focus event from what the server sent, which the host's run first.
WireToEvent makeFocusIn = nullptr;
WireToEvent makeFocusOut = nullptr;
bool fullscreenShown = false;
// A focus change was kept from SDL since the last look at the focus.
bool focusChangeHeld = false;

// Runs as Xlib reads the event from SDL's connection, before SDL sees it; false drops it. The
// connection gets the focus changes of the window that SDL's window manager manages and of the
// root window.
Bool passUnlessHeld(WireToEvent make, Display* display, XEvent* event, xEvent* wire)
{
    if (make == nullptr || make(display, event, wire) == False)
        return False;
    if (fullscreenShown) {
        focusChangeHeld = true;
        return False;
    }
    // SDL never asked for the root window's focus changes; the host did.
    return event->xfocus.window == DefaultRootWindow(display) ? False : True;
}

Bool makeFocusInUnlessHeld(Display* display, XEvent* event, xEvent* wire)
{
    return passUnlessHeld(makeFocusIn, display, event, wire);
}

Bool makeFocusOutUnlessHeld(Display* display, XEvent* event, xEvent* wire)
{
    return passUnlessHeld(makeFocusOut, display, event, wire);
}

// A new start of SDL has a new connection, whose own makers are kept again.
void hookFocusEvents(Display* display)
{
    const WireToEvent previousIn = XESetWireToEvent(display, FocusIn, makeFocusInUnlessHeld);
    if (previousIn != makeFocusInUnlessHeld)
        makeFocusIn = previousIn;
    const WireToEvent previousOut = XESetWireToEvent(display, FocusOut, makeFocusOutUnlessHeld);
    if (previousOut != makeFocusOutUnlessHeld)
        makeFocusOut = previousOut;
}

// The focus moving on from the pointer to another client shows only on the root window.
void watchRootFocus(Display* display)
{
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, root, &attributes) != 0)
        XSelectInput(display, root, attributes.your_event_mask | FocusChangeMask);
}

bool readWindowInfo(SDL_SysWMinfo& info)
{
    SDL_VERSION(&info.version);
    return SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11;
}

// The deepest window under the pointer: the one that gets the keys while the focus follows it.
Window windowUnderPointer(Display* display)
{
    Window over = DefaultRootWindow(display);
    for (;;) {
        Window root = None;
        Window child = None;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned int buttons = 0;
        if (!XQueryPointer(display, over, &root, &child, &rootX, &rootY, &x, &y, &buttons) || child == None)
            return over;
        over = child;
    }
}

// Whether the focus is the game's: on one of its windows, or following the pointer over one.
bool focusIsGames(const SDL_SysWMinfo& info)
{
    Display* display = info.info.x11.display;
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    if (focus == PointerRoot)
        focus = windowUnderPointer(display);
    return focus != None
        && (focus == info.info.x11.wmwindow || focus == info.info.x11.fswindow
            || focus == info.info.x11.window);
}

} // namespace

void holdFocusInFullscreen(bool fullscreen)
{
    SDL_SysWMinfo info;
    if (!readWindowInfo(info))
        return;
    info.info.x11.lock_func();
    hookFocusEvents(info.info.x11.display);
    watchRootFocus(info.info.x11.display);
    fullscreenShown = fullscreen;
    info.info.x11.unlock_func();
}

void passHeldFocusChange()
{
    SDL_SysWMinfo info;
    if (!focusChangeHeld || !readWindowInfo(info))
        return;
    focusChangeHeld = false;
    Display* display = info.info.x11.display;
    info.info.x11.lock_func();
    const bool gamesFocus = focusIsGames(info);
    if (gamesFocus != ((SDL_GetAppState() & SDL_APPINPUTFOCUS) != 0)) {
        // As the server would send it: SDL takes it as its own, pausing or resuming the game and
        // leaving or entering fullscreen after its delay.
        XEvent event = {};
        event.xfocus.type = gamesFocus ? FocusIn : FocusOut;
        event.xfocus.display = display;
        event.xfocus.window = info.info.x11.wmwindow;
        event.xfocus.mode = NotifyNormal;
        event.xfocus.detail = NotifyNonlinear;
        XPutBackEvent(display, &event);
    }
    info.info.x11.unlock_func();
}
