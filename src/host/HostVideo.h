#ifndef PELLUMO_HOST_HOSTVIDEO_H
#define PELLUMO_HOST_HOSTVIDEO_H

#include <SDL/SDL_video.h>

#include "host/HostState.h"
#include "host/HostSurface.h"

// The screen surface; null until the first video set-up has finished.
extern HostSurface* screenSurface;

// The desktop backdrop, each null when its file is missing.
extern HostSurface* backgroundImage;
extern HostSurface* tileImage;
extern HostSurface* frameImage;
extern HostSurface* cursorImage;
extern HostSurface* smallCircleImage;
extern HostSurface* bigCircleImage;

// Opens the window with its OpenGL context: first with reinitialise false, again at every
// switch between window and fullscreen with reinitialise true. Without a display or OpenGL the
// program prints SDL's reason on stderr and exits with status 1.
void setVideoMode(bool windowedMode, bool reinitialise);

// The window's actual size; makes the virtual screen (600 high when scaled), tells the game its
// size, remakes the render texture when its size changes and sets the viewport. Nothing happens
// before the screen surface exists.
void setViewportSize(int width, int height, bool scale);

// The size the window was given (a window manager may resize it): in a window, the drawing
// area takes that size, keeping the context, and the viewport follows. Nothing in fullscreen,
// whose size is the screen's, or before the first set-up.
void followWindowSize(int width, int height);

// Performs the first video set-up and returns the new screen surface (800 by 600).
HostSurface* createScreenSurface();

// Viewport and projection of a virtual screen of that size: origin top left, y downwards.
void setVirtualProjection(int width, int height);

// Sorts the modes, prints them (the current size marked "* ") and takes the first as the
// fullscreen size; with no mode the size stays as it was.
void chooseFromVideoModes(SDL_Rect* modes, int count, int currentWidth, int currentHeight);

// Picks the fullscreen mode for "-switchmodes" from SDL's list and prints the list.
void chooseFullscreenMode();

// Sort order of fullscreen modes: nearest the desktop's aspect first, then nearest 600 high,
// modes lower than 600 last.
int compareVideoModes(const SDL_Rect* a, const SDL_Rect* b);

// The caption: title and version, with the frame count when frames is not 0. Static buffer,
// valid until the next call.
const char* formatWindowCaption(int frames);

// The smallest power of two not below n; 1 for n of 1 or less.
int nextPowerOfTwo(int n);

// Copies name into destination without one leading "/"; destination must hold the name.
void copyResourcePath(char* destination, const char* name);

#endif
