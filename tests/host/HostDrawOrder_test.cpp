#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "host/HostDrawOrder.h"
#include "host/HostQuadBatches.h"
#include "support/VideoWindow.h"

namespace {

// The queue is drawn to the window's OpenGL context.
class HostDrawOrderWindow : public VideoWindowTest { };

std::vector<Box> drawnWith;
// How many batches had been drawn when each waiting drawing began.
std::vector<std::size_t> batchesDrawnBefore;

// Begins drawings of its own, as the backdrop does.
void recordDrawing(const Box& replaced)
{
    drawnWith.push_back(replaced);
    batchesDrawnBefore.push_back(quadBatchesDrawn());
    beginQueuedDraw(Box { 1, 1, 2, 2 });
    beginImmediateDraw();
}

// The waiting drawing is drawn once, by the first drawing that begins after it, queued or not,
// and is given the box that drawing replaces; the queue is drawn after it, by the first drawing
// straight to OpenGL.
TEST_F(HostDrawOrderWindow, TheWaitingDrawingIsDrawnOnceBeforeTheNextDrawingWithTheBoxItReplaces)
{
    const HostSurface* picture = makeSolidImage(4, 4, Rgba { 200, 40, 40, 255 });
    ASSERT_NE(picture, nullptr);
    const auto queuePicture = [picture] { queueQuad(picture, 0, 0, 4, 4, 0, 0); };
    const Box replaced { 10, 20, 30, 40 };
    const struct {
        const char* what;
        void (*begin)(const Box&);
    } beginnings[] = {
        { "a queued drawing", beginQueuedDraw },
        { "an immediate drawing", beginImmediateDraw },
    };
    for (const auto& b : beginnings) {
        drawnWith.clear();
        batchesDrawnBefore.clear();
        queuePicture();
        const std::size_t drawn = quadBatchesDrawn();
        waitForNextDrawing(recordDrawing);
        b.begin(replaced);
        b.begin(Box { 0, 0, 0, 0 });
        beginImmediateDraw();
        ASSERT_EQ(drawnWith.size(), 1u) << b.what;
        EXPECT_EQ(drawnWith[0].left, 10) << b.what;
        EXPECT_EQ(drawnWith[0].top, 20) << b.what;
        EXPECT_EQ(drawnWith[0].right, 30) << b.what;
        EXPECT_EQ(drawnWith[0].bottom, 40) << b.what;
        EXPECT_EQ(batchesDrawnBefore[0], drawn)
            << b.what << ": the queue was drawn before the waiting drawing";
        EXPECT_EQ(quadBatchesDrawn(), drawn + 1) << b.what << ": the queue was not drawn once";
    }
    // A wait taken back draws nothing; a queued drawing leaves the queue waiting, an immediate
    // one draws it.
    drawnWith.clear();
    waitForNextDrawing(recordDrawing);
    waitForNextDrawing(nullptr);
    queuePicture();
    const std::size_t drawn = quadBatchesDrawn();
    beginQueuedDraw(replaced);
    EXPECT_EQ(quadBatchesDrawn(), drawn);
    beginImmediateDraw();
    EXPECT_EQ(quadBatchesDrawn(), drawn + 1);
    EXPECT_TRUE(drawnWith.empty());
}

} // namespace
