#ifndef PELLUMO_HOST_HOSTFRAME_H
#define PELLUMO_HOST_HOSTFRAME_H

// Composes one frame and presents it.
void renderFrame();

// Clears the back buffer and draws the desktop backdrop, the game's screen and the own cursor.
// Before the screen surface exists it only clears. The backdrop waits for the game's first
// drawing (or the end of its paint) and is drawn then, from no clip and full opacity, leaving the
// clip and colour as they were. Its cached ground and column leave out the box whose every pixel
// that drawing replaces whatever lies under it.
void composeFrame();

// Drops the composed backdrops that later frames draw from, whose textures are gone with the
// context: at a first video set-up, when an earlier window's context may have had them, and after
// a mode change that made a new context.
void forgetBackdropCache();

// The own cursor image centred on the window point (x, y), unclipped and untinted; only while
// it is active, the host runs and the pointer is in the window. A pointer at (0, 0) has not
// entered yet and is not drawn.
void drawOwnCursor(int x, int y);

// Shows the composed frame: a plain swap, or the stretched present when the window is not
// 800 by 600 and the virtual screen is scaled.
void presentFrame();
void presentStretched();

// Copies the virtual screen into the render texture and draws it over the whole window, opaque
// and unclipped; then drawing continues in virtual pixels. Nothing happens before the first
// viewport.
void stretchFrame();

// Scissor off; twice clears to black and swaps, so that both buffers are black.
void clearScreenTwice();

#endif
