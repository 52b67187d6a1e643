/*
 * Keeps one held-back drawing in a single slot and runs it when the next drawing begins.
 */
#include "host/HostDrawOrder.h"

#include "host/HostQuadBatches.h"

namespace {

WaitingDrawing waiting = nullptr;

} // namespace

void waitForNextDrawing(WaitingDrawing drawing)
{
    waiting = drawing;
}

void beginQueuedDraw(const Box& replaced)
{
    if (waiting == nullptr)
        return;
    // Taken first: the waiting drawing begins drawings of its own.
    const WaitingDrawing drawing = waiting;
    waiting = nullptr;
    drawing(replaced);
}

void beginImmediateDraw(const Box& replaced)
{
    // Goes before the flush, so that quads queued by the waiting drawing are flushed too.
    beginQueuedDraw(replaced);
    drawQuadBatches();
}

void beginImmediateDraw()
{
    beginImmediateDraw(Box { 0, 0, 0, 0 });
}
