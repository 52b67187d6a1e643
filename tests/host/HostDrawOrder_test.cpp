#include <gtest/gtest.h>

#include <vector>

#include "host/HostDrawOrder.h"

namespace {

std::vector<Box> drawnWith;

// Begins drawings of its own, as the backdrop does.
void recordDrawing(const Box& replaced)
{
    drawnWith.push_back(replaced);
    beginQueuedDraw(Box { 1, 1, 2, 2 });
    beginImmediateDraw();
}

// The waiting drawing is drawn once, by the first drawing that begins after it, queued or not,
// and is given the box that drawing replaces.
TEST(HostDrawOrder, TheWaitingDrawingIsDrawnOnceBeforeTheNextDrawingWithTheBoxItReplaces)
{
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
        waitForNextDrawing(recordDrawing);
        b.begin(replaced);
        b.begin(Box { 0, 0, 0, 0 });
        beginImmediateDraw();
        ASSERT_EQ(drawnWith.size(), 1u) << b.what;
        EXPECT_EQ(drawnWith[0].left, 10) << b.what;
        EXPECT_EQ(drawnWith[0].top, 20) << b.what;
        EXPECT_EQ(drawnWith[0].right, 30) << b.what;
        EXPECT_EQ(drawnWith[0].bottom, 40) << b.what;
    }
    // A wait taken back draws nothing.
    drawnWith.clear();
    waitForNextDrawing(recordDrawing);
    waitForNextDrawing(nullptr);
    beginImmediateDraw();
    EXPECT_TRUE(drawnWith.empty());
}

} // namespace
