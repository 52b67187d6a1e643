#ifndef PELLUMO_HOST_HOSTQUADBATCHES_H
#define PELLUMO_HOST_HOSTQUADBATCHES_H

#include <cstddef>
#include <cstdint>

#include "host/HostGlState.h"
#include "host/HostSurface.h"

// Textured quads drawn texel for pixel, queued in batches of one OpenGL state each and drawn a
// batch a call. A quad joins an earlier batch of its state when no pixel it changes is one that a
// quad queued after that batch changes: such drawings give the same pixels in either order.

// The screen box (left, top, right, bottom) showing the source's texels of the same size at
// (left - dx, top - dy), drawn with the OpenGL state in force.
void queueQuad(const HostSurface* source, int left, int top, int right, int bottom, int dx, int dy);

// Every batch in its order, each with its state; afterwards OpenGL holds the state in force
// before, and the queue is empty.
void drawQuadBatches();
// How many batches have been drawn since the start.
std::size_t quadBatchesDrawn();
// How many quads have been queued since the start.
std::size_t quadsQueued();

#endif
