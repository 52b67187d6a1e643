#ifndef PELLUMO_HOST_HOSTFRAME_H
#define PELLUMO_HOST_HOSTFRAME_H

// Composes one frame: the desktop backdrop, the game's screen, the own cursor; then presents it.
void renderFrame();

// Shows the composed frame: a plain swap, or the stretched present when the window is not
// 800 by 600 and the virtual screen is scaled.
void presentFrame();
void presentStretched();

// Scissor off; twice clears to black and swaps, so that both buffers are black.
void clearScreenTwice();

#endif
