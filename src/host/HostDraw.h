#ifndef PELLUMO_HOST_HOSTDRAW_H
#define PELLUMO_HOST_HOSTDRAW_H

#include "host/HostSurface.h"

// Drawing primitives. The ones with a target surface are the game's. Each begins where drawings
// begin (HostDrawOrder.h), which draws what waits before it, such as the frame's backdrop.
// Everything lands in the window's back buffer in virtual-screen pixels, origin top left. A
// target surface supplies only its opacity; a source supplies its texture. Textured drawing is
// tinted by the current colour, which only the colour calls below change.

// Blending on; current colour white with that opacity (0..1).
void setDrawAlpha(float opacity);
// Current colour 0xRRGGBB with the target's opacity.
void setDrawColor(HostSurface* target, int rgb);
// Stores the opacity 0..255 in the surface and makes the current colour white with it.
void setSurfaceAlpha(HostSurface* surface, int alpha);

// Untextured rectangle in the colour with the target's opacity; afterwards the current colour is
// white with that opacity. A negative size draws nothing.
void fillSurfaceRect(HostSurface* target, int x, int y, int width, int height, int rgb);
// A one-pixel line from (x1, y1) to (x2, y2), both ends included, otherwise as fillSurfaceRect.
void drawSurfaceLine(HostSurface* target, int x1, int y1, int x2, int y2, int rgb);

// The whole picture at (x, y), unscaled. Nothing for a null surface or one without texture.
void drawTexture(HostSurface* surface, int x, int y);
// drawTexture of the source when both surfaces exist.
void drawSurfaceImage(HostSurface* target, HostSurface* source, int x, int y);
// The source's sub-rectangle at (x, y), unscaled, when both surfaces exist.
void drawTextureRegion(
    HostSurface* target, HostSurface* source, int x, int y, int sourceX, int sourceY, int width, int height);
// The source's sub-rectangle repeated unscaled from (x, y) over the box of boxWidth by boxHeight,
// the tiles at its right and bottom edges cut at the box, in one draw call: tiles outside the
// clip and clear parts of the picture are left out. Nothing for a size that is not positive.
void drawTextureTiled(HostSurface* target, HostSurface* source, int x, int y, int boxWidth, int boxHeight,
    int sourceX, int sourceY, int width, int height);
// The whole picture at (x, y) turned about its centre; positive angles turn clockwise. Such
// pictures are loaded with loadTurnedTexture, to be sampled smoothly.
void drawTextureRotated(HostSurface* surface, int x, int y, float angle);

// Scissor box in virtual-screen pixels (y downwards); a negative size clips everything away.
void setClipRect(int x, int y, int width, int height);
void setSurfaceClip(HostSurface* surface, int x, int y, int width, int height);
// Called after every canvas paint; nothing to do.
void flushSurface(HostSurface* surface);

// The surface's width or height; 0 for null.
int getSurfaceWidth(const HostSurface* surface);
int getSurfaceHeight(const HostSurface* surface);

#endif
