#ifndef PELLUMO_HOST_HOSTWINDOWSIZE_H
#define PELLUMO_HOST_HOSTWINDOWSIZE_H

// The size of the window as the window manager gives it. SDL reports a new size only when it
// differs both from the size of the last video mode and from the size it reported last, so it
// misses a resize back to the mode's size, and one to the size it reported before a mode
// switch. The host therefore watches the window's size on a connection to the X server of its
// own, and follows the last size given once the events of a pass are drained.

// Starts watching the window of the video mode just set (after every set-up).
void watchWindowSize();

// Keeps a size that SDL reported for the window.
void noteWindowSize(int width, int height);

// Follows the last size the window was given, if it was given one since the last call.
void followNotedWindowSize();

// Closes the watching connection; before SDL shuts down.
void stopWatchingWindowSize();

#endif
