#include "host/HostWindowSize.h"

#include <SDL/SDL.h>

#include "host/HostVideo.h"

// Last: Xlib's macros would reach the headers above.
#include <SDL/SDL_syswm.h>

namespace {

// The host's own connection and the window that the window manager sizes (SDL draws in a
// window inside it, which follows).
Display* watcher = nullptr;
Window watchedWindow = 0;

bool sizeNoted = false;
int notedWidth = 0;
int notedHeight = 0;

// Notes the size of the last configure notice of the window; other events are only taken off
// the queue. Reads what has come without waiting for the server.
void readWindowNotices()
{
    if (watcher == nullptr)
        return;
    while (XPending(watcher) > 0) {
        XEvent event;
        XNextEvent(watcher, &event);
        if (event.type == ConfigureNotify && event.xconfigure.window == watchedWindow)
            noteWindowSize(event.xconfigure.width, event.xconfigure.height);
    }
}

} // namespace

void watchWindowSize()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11)
        return;
    if (watcher == nullptr)
        watcher = XOpenDisplay(DisplayString(info.info.x11.display));
    if (watcher == nullptr || watchedWindow == info.info.x11.wmwindow)
        return;
    watchedWindow = info.info.x11.wmwindow;
    XSelectInput(watcher, watchedWindow, StructureNotifyMask);
    XFlush(watcher);
}

void noteWindowSize(int width, int height)
{
    sizeNoted = true;
    notedWidth = width;
    notedHeight = height;
}

void followNotedWindowSize()
{
    readWindowNotices();
    if (!sizeNoted)
        return;
    sizeNoted = false;
    followWindowSize(notedWidth, notedHeight);
}

void stopWatchingWindowSize()
{
    if (watcher != nullptr)
        XCloseDisplay(watcher);
    watcher = nullptr;
    watchedWindow = 0;
    sizeNoted = false;
}
