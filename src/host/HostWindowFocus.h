#ifndef PELLUMO_HOST_HOSTWINDOWFOCUS_H
#define PELLUMO_HOST_HOSTWINDOWFOCUS_H

// SDL leaves fullscreen 200 ms after its window loses the keyboard focus and enters it again
// 1.5 s after the focus comes back. Under a window manager whose focus follows the pointer, the
// fullscreen window that SDL puts over the screen (no window manager's) comes up under the
// pointer, and the focus moves from the managed window to the pointer, which is over the game:
// SDL would take that for a loss and put the picture back into the window manager's frame at the
// fullscreen size, cut off, and out again, switch after switch. So in fullscreen the host keeps
// the focus changes from SDL, looks where the focus went, and gives SDL a loss only when it left
// the game, and a gain when it came back.

// Before every video mode: whether the mode is fullscreen.
void holdFocusInFullscreen(bool fullscreen);

// Before SDL's events are read: queues for SDL the loss or the gain that the focus changes held
// since the last call add up to.
void passHeldFocusChange();

#endif
