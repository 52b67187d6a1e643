// close_window TITLE SECONDS: waits up to SECONDS for a top-level window whose name begins with
// TITLE and that takes the close request, then sends it the request the close button of a
// window manager sends (WM_DELETE_WINDOW). Exit status 0 once sent, 1 when no such window
// showed in time, 2 on wrong use or without a display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr auto POLL_PAUSE = std::chrono::milliseconds(50);

bool takesCloseRequest(Display* display, Window window, Atom deleteAtom)
{
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0)
        return false;
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || protocols[i] == deleteAtom;
    XFree(protocols);
    return found;
}

bool nameBegins(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr)
        return false;
    const bool matches = std::strncmp(name, title, std::strlen(title)) == 0;
    XFree(name);
    return matches;
}

// The first child of the root window that matches, or None.
Window findWindow(Display* display, const char* title, Atom deleteAtom)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return None;
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        if (nameBegins(display, children[i], title) && takesCloseRequest(display, children[i], deleteAtom))
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// A window that goes away between the query and the reads is no error here.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TITLE SECONDS\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Atom protocolsAtom = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));
    Window window = None;
    while ((window = findWindow(display, argv[1], deleteAtom)) == None) {
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "%s: no window \"%s\" within %s s\n", argv[0], argv[1], argv[2]);
            XCloseDisplay(display);
            return 1;
        }
        std::this_thread::sleep_for(POLL_PAUSE);
    }
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocolsAtom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteAtom);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
