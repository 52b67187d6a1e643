#ifndef PELLUMO_HOST_HOSTWINDOWFOCUS_H
#define PELLUMO_HOST_HOSTWINDOWFOCUS_H

// SDL leaves fullscreen 200 ms after its window loses the keyboard focus and enters it again
// 1.5 s after the focus comes back. Under a window manager whose focus follows the pointer, the
// fullscreen window that SDL puts over the screen, which no window manager manages, takes the
// focus from the window as it comes up under the pointer: SDL then puts the picture back into the
// window manager's frame at the fullscreen size, cut off, and out again, switch after switch. In
// fullscreen SDL holds the keyboard (a grab), so no key is lost by the focus: the host keeps the
// window's focus losses from SDL while the window is fullscreen.

// Before every video mode: whether the mode is fullscreen.
void holdFocusInFullscreen(bool fullscreen);

#endif
