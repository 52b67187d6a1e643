#ifndef PELLUMO_HOST_HOSTDRAWORDER_H
#define PELLUMO_HOST_HOSTDRAWORDER_H

#include "host/HostBox.h"

// Drawings reach the frame in the order they are asked for, though some are held back: pictures
// drawn unturned wait in the queue (HostQuadBatches.h), and a frame's backdrop waits for the
// game's first drawing. Every drawing begins here, which first draws what is held back before it.

// Draws what waits for the next drawing, given the box (screen pixels) whose every pixel that
// drawing replaces whatever lies under it; what the box covers may be left out.
using WaitingDrawing = void (*)(const Box& replaced);

// The drawing that waits for the next one to begin; null for none. It is drawn once.
void waitForNextDrawing(WaitingDrawing drawing);

// A drawing that joins the queue begins here: what waits for it is drawn first.
void beginQueuedDraw(const Box& replaced);
// A drawing straight to OpenGL begins here: what waits for it, then the queue. So does whatever
// copies or reads pixels, presents the frame, deletes a texture or drops OpenGL's state.
void beginImmediateDraw(const Box& replaced);
// The same for a drawing that replaces no pixel whatever lies under it.
void beginImmediateDraw();

#endif
