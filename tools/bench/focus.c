/* Gives the input focus to the first top-level window whose name begins with a prefix, or
   takes it away to the root window: tools/bench/focus in PREFIX | tools/bench/focus out */
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>

/* Searches depth first, testing a window before its descendants, because a window manager may wrap
   a named window in a frame of its own. Returns None when nothing matches; an empty prefix matches
   the first window that has a name. */
static Window findNamed(Display* display, Window parent, const char* prefix)
{
    Window root, up, *children = NULL;
    unsigned count = 0;
    Window found = None;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        char* name = NULL;
        if (XFetchName(display, children[i], &name) && name != NULL) {
            if (strncmp(name, prefix, strlen(prefix)) == 0)
                found = children[i];
            XFree(name);
        }
        if (found == None)
            found = findNamed(display, children[i], prefix);
    }
    /* The list belongs to the caller of XQueryTree. The result is a window id, not a pointer into
       the list, so it outlives this. */
    if (children != NULL)
        XFree(children);
    return found;
}

int main(int argc, char** argv)
{
    /* The argument count is tested first, so argv[1] is not read when it isn't there. */
    const int in = argc == 3 && strcmp(argv[1], "in") == 0;
    if (!in && !(argc == 2 && strcmp(argv[1], "out") == 0)) {
        fprintf(stderr, "usage: %s in PREFIX | %s out\n", argv[0], argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    Window target = DefaultRootWindow(display);
    if (in) {
        target = findNamed(display, target, argv[2]);
        if (target == None) {
            fprintf(stderr, "no window named %s...\n", argv[2]);
            return 1;
        }
    }
    /* With "out" the target is still the root window. */
    XSetInputFocus(display, target, RevertToParent, CurrentTime);
    /* Waits until the server has handled the request. */
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
