#include <gtest/gtest.h>

#include "game/GameCanvas.h"
#include "game/content/ContentWindow.h"
#include "lang/DExceptions.h"

using namespace qcl::lang;

namespace {

class ResourceDrawingWindow : public ContentWindowTest {
protected:
    void SetUp() override
    {
        ContentWindowTest::SetUp();
        if (IsSkipped())
            return;
        files.writeImage("sheet.png", 64, 48, coded);
    }

    // The top-left and bottom-right pixels of a frame of that size drawn at (x, y) from (sx, sy),
    // and nothing just outside it.
    static void expectFrame(int x, int y, int sx, int sy, int width, int height)
    {
        expectSheetPixel(x, y, sx, sy);
        expectSheetPixel(x + width - 1, y + height - 1, sx + width - 1, sy + height - 1);
        EXPECT_EQ(readPixel(x - 1, y), BLACK) << "left of (" << x << ", " << y << ")";
        EXPECT_EQ(readPixel(x + width, y + height - 1), BLACK) << "right of (" << x << ", " << y << ")";
        EXPECT_EQ(readPixel(x, y + height), BLACK) << "below (" << x << ", " << y << ")";
    }
};

TEST_F(ResourceDrawingWindow, EveryKindDrawsItsFrameAtThePoint)
{
    files.writeMap("sheet.map", mapValues({ { 0, 0, 4, 4 }, { 20, 10, 6, 5 } }, {}));
    ResourceFiles::useSettings("[image]\nimage=sheet.png\n[strip]\nimage=sheet.png,16,16\n"
                               "[cut]\nimage=sheet.png\nimagemap=0,0,8,8,30,12,7,9\n"
                               "[mapped]\nimage=sheet.png\nmap=sheet.map\n");
    GameCanvas::drawResAt(g, resource("image"), 0, 300, 300);
    expectFrame(300, 300, 0, 0, 64, 48);
    // Frame 5 of 16-pixel cells, four to a row.
    GameCanvas::drawResAt(g, resource("strip"), 5, 100, 100);
    expectFrame(100, 100, 16, 16, 16, 16);
    GameCanvas::drawResAt(g, resource("cut"), 1, 150, 100);
    expectFrame(150, 100, 30, 12, 7, 9);
    GameCanvas::drawResAt(g, resource("mapped"), 1, 200, 100);
    expectFrame(200, 100, 20, 10, 6, 5);
}

TEST_F(ResourceDrawingWindow, FramesOutsideAResourceDrawNothing)
{
    files.writeMap("sheet.map", mapValues({ { 0, 0, 4, 4 } }, {}));
    ResourceFiles::useSettings("[image]\nimage=sheet.png\n[strip]\nimage=sheet.png,16,16\n"
                               "[cut]\nimage=sheet.png\nimagemap=0,0,8,8,30,12\n"
                               "[mapped]\nimage=sheet.png\nmap=sheet.map\n[missing]\nimage=nothing.png\n"
                               "[nothing-cut]\nimage=nothing.png\nimagemap=0,0,4,4\n"
                               "[nothing-mapped]\nimage=nothing.png\nmap=sheet.map\n");
    struct Case {
        const char* name;
        int frame;
    };
    const Case cases[] = {
        { "image", 1 },
        { "image", -1 },
        { "strip", 12 }, // the sheet holds three rows of four cells
        { "strip", -2 },
        { "cut", 1 },
        { "cut", -5 },
        { "mapped", 1 },
        { "mapped", -1 },
        { "missing", 0 },
        { "nothing-cut", 0 },
        { "nothing-mapped", 0 },
        { "no-section", 0 },
    };
    for (const Case& c : cases)
        GameCanvas::drawResAt(g, resource(c.name), c.frame, 10, 10);
    GameCanvas::drawResAt(g, -1, 0, 10, 10);
    GameCanvas::drawResAt(g, 50, 0, 10, 10);
    for (int y = 0; y < 80; y += 3) {
        for (int x = 0; x < 80; x += 3)
            ASSERT_EQ(readPixel(x, y), BLACK) << x << ", " << y;
    }
    GameCanvas::drawResAt(g, resource("strip"), 11, 10, 10);
    expectFrame(10, 10, 48, 32, 16, 16);
}

TEST_F(ResourceDrawingWindow, AnchorsPlaceTheFrameInItsBox)
{
    ResourceFiles::useSettings("[cut]\nimage=sheet.png\nimagemap=0,0,30,10,0,0,31,4\n");
    const int cut = resource("cut");
    GameCanvas::drawRes(g, cut, 0, 10, 20, 100, 50, GameCanvas::ANCHOR_RIGHT | GameCanvas::ANCHOR_BOTTOM);
    expectFrame(80, 60, 0, 0, 30, 10);
    GameCanvas::drawRes(g, cut, 0, 200, 20, 100, 50, GameCanvas::ANCHOR_CENTER | GameCanvas::ANCHOR_MIDDLE);
    expectFrame(235, 40, 0, 0, 30, 10);
    GameCanvas::drawRes(g, cut, 1, 400, 20, 100, 50, GameCanvas::ANCHOR_CENTER);
    expectFrame(435, 20, 0, 0, 31, 4);
    // Without a box the point is the frame's right edge and vertical middle.
    GameCanvas::drawResAnchored(g, cut, 0, 600, 300, GameCanvas::ANCHOR_RIGHT | GameCanvas::ANCHOR_MIDDLE);
    expectFrame(570, 295, 0, 0, 30, 10);
}

TEST_F(ResourceDrawingWindow, AnAliasDrawsItsTargetsShiftedFrameAnchoredByThatFrame)
{
    ResourceFiles::useSettings("[cut]\nimage=sheet.png\nimagemap=0,0,2,2,4,0,4,4,0,10,6,6,10,20,20,8\n"
                               "[alias]\nresource=cut\noffset=2\n");
    resource("cut");
    GameCanvas::drawRes(g, resource("alias"), 1, 100, 100, 100, 100, GameCanvas::ANCHOR_RIGHT);
    expectFrame(180, 100, 10, 20, 20, 8);
}

TEST_F(ResourceDrawingWindow, MapFramesCanBeDrawnAtTheOffsetsOfTheMapsFirstAnimation)
{
    // Two frames. The first layout lists one part per frame in one step, last frame first; the
    // other gives each frame a step of its own.
    const std::vector<MapRect> frames = { { 0, 0, 4, 4 }, { 20, 10, 6, 5 } };
    files.writeMap("parts.map", mapValues(frames, { { { 1, { { 1, 30, 31 }, { 0, 10, 11 } } } } }));
    files.writeMap(
        "steps.map", mapValues(frames, { { { 1, { { 0, 40, 41 } } }, { 1, { { 1, 50, 51 } } } } }));
    ResourceFiles::useSettings(
        "[parts]\nimage=sheet.png\nmap=parts.map\n[steps]\nimage=sheet.png\nmap=steps.map\n");
    GameCanvas::drawMapFrame(g, resource("parts"), 0, 100, 100);
    expectFrame(110, 111, 0, 0, 4, 4);
    GameCanvas::drawMapFrame(g, resource("parts"), 1, 100, 100);
    expectFrame(130, 131, 20, 10, 6, 5);
    GameCanvas::drawMapFrameAlt(g, resource("steps"), 0, 0, 300, 100);
    expectFrame(340, 141, 0, 0, 4, 4);
    GameCanvas::drawMapFrameAlt(g, resource("steps"), 0, 1, 300, 100);
    expectFrame(350, 151, 20, 10, 6, 5);
    GameCanvas::drawMapFrame(g, resource("parts"), 2, 500, 100);
    EXPECT_EQ(readPixel(500, 100), BLACK);
    // An empty slot (sprites the settings did not put where the first one says) draws nothing.
    GameCanvas::drawMapFrame(g, 40, 0, 0, 0);
    GameCanvas::drawMapFrameAlt(g, 40, 0, 0, 0, 0);
    EXPECT_EQ(readPixel(0, 0), BLACK);
}

TEST_F(ResourceDrawingWindow, AnAnimListShowsEachEntryForItsShareOfTheTtl)
{
    ResourceFiles::useSettings("[walk]\nanim=7,8,9,10\nttl=1000\n[still]\nanim=7,8\n[empty]\nttl=100\n"
                               "[cells]\nimage=sheet.png\nimagemap=0,0,8,8,20,0,8,8\nanim=1,0\nttl=200\n");
    const int walk = resource("walk");
    struct Case {
        std::int64_t time;
        bool loop;
        int frame;
    };
    const Case cases[] = {
        { 0, false, 7 },
        { 249, false, 7 },
        { 250, false, 8 },
        { 750, false, 10 },
        { 999, false, 10 },
        { 1000, false, -1 },
        { -250, false, -1 },
        { 1250, true, 8 },
        { 1000, true, 7 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameCanvas::getAnimFrame(walk, c.time, c.loop), c.frame)
            << c.time << (c.loop ? " looping" : "");
    // Without a ttl only the very start shows the first entry, unless it loops.
    EXPECT_EQ(GameCanvas::getAnimFrame(resource("still"), 0, false), 7);
    EXPECT_EQ(GameCanvas::getAnimFrame(resource("still"), 10, false), -1);
    EXPECT_EQ(GameCanvas::getAnimFrame(resource("still"), 12345, true), 7);
    EXPECT_EQ(GameCanvas::getAnimFrame(resource("empty"), 10, true), 0);
    EXPECT_EQ(GameCanvas::getAnimFrame(-1, 10, true), 0);
    EXPECT_EQ(GameCanvas::getAnimLength(walk), 4);
    EXPECT_EQ(GameCanvas::getAnimLength(resource("empty")), 0);

    // Drawn: the entry's frame of the resource itself.
    EXPECT_EQ(GameCanvas::drawAnim(g, resource("cells"), 1150, 100, 100, true), 0);
    expectFrame(100, 100, 0, 0, 8, 8);
    EXPECT_EQ(GameCanvas::drawAnim(g, resource("cells"), 250, 200, 100, false), -1);
    EXPECT_EQ(readPixel(200, 100), BLACK);
}

TEST_F(ResourceDrawingWindow, AMapAnimationDrawsTheActiveStepAndSaysWhenTheAskedOneHasRunOut)
{
    // Animation 0: a step of 2 units (100 ms) showing frame 0, then one of 3 units showing frame 1.
    // Animation 1 runs far longer, so it cannot tell when animation 0 has ended.
    const std::vector<MapRect> frames = { { 0, 0, 4, 4 }, { 20, 10, 4, 4 }, { 40, 20, 4, 4 } };
    files.writeMap("anim.map",
        mapValues(frames,
            { { { 2, { { 0, 0, 0 } } }, { 3, { { 1, 10, 0 }, { 2, 20, 0 } } } },
                { { 100, { { 2, 0, 0 } } } } }));
    ResourceFiles::useSettings("[anim]\nimage=sheet.png\nmap=anim.map\n[plain]\nimage=sheet.png\n");
    const int anim = resource("anim");
    struct Case {
        std::int64_t time;
        int answer;
        int firstFrame; // the frame at the drawing point, -1 for none
    };
    const Case cases[] = {
        { 0, 0, 0 },
        { 99, 0, 0 },
        { 100, 2, -1 },
        { 249, 2, -1 },
        { 250, -2, -1 },
        { 5000, -2, -1 },
    };
    for (const Case& c : cases) {
        clearBackBuffer();
        EXPECT_EQ(GameCanvas::drawMapAnimation(g, anim, 0, -1, -1, c.time, 100, 100, false), c.answer)
            << c.time;
        if (c.firstFrame == 0) {
            expectFrame(100, 100, 0, 0, 4, 4);
            EXPECT_EQ(readPixel(110, 100), BLACK);
        } else {
            // The last step stays on after its end.
            EXPECT_EQ(readPixel(100, 100), BLACK) << c.time;
            expectFrame(110, 100, 20, 10, 4, 4);
            expectFrame(120, 100, 40, 20, 4, 4);
        }
    }
    // A filter draws the one frame asked for and answers it at once; a step can be asked for.
    clearBackBuffer();
    EXPECT_EQ(GameCanvas::drawMapAnimation(g, anim, 0, -1, 2, 300, 100, 100, false), 2);
    EXPECT_EQ(readPixel(110, 100), BLACK);
    expectFrame(120, 100, 40, 20, 4, 4);
    EXPECT_EQ(GameCanvas::drawMapAnimation(g, anim, 0, 1, -1, 0, 300, 100, false), 2);
    expectFrame(310, 100, 20, 10, 4, 4);
    // The long animation is still running at 250 ms; a missing one draws nothing.
    EXPECT_EQ(GameCanvas::drawMapAnimation(g, anim, 1, -1, -1, 250, 500, 100, false), 2);
    EXPECT_EQ(GameCanvas::drawMapAnimation(g, anim, 5, -1, -1, 250, 500, 300, false), -1);
    EXPECT_EQ(GameCanvas::drawMapAnimation(g, resource("plain"), 0, -1, -1, 0, 0, 0, false), -1);
    EXPECT_EQ(GameCanvas::drawMapAnimation(g, -1, 0, -1, -1, 0, 0, 0, false), -1);
}

TEST_F(ResourceDrawingWindow, AMapAnimationThatRunsPastTheMapStopsThere)
{
    // One animation claiming 1000 steps of 1000 parts, in a map padded with zeros: the walk
    // ends at the last value.
    std::vector<int> values = mapValues({ { 0, 0, 4, 4 } }, { { { 1, { { 0, 0, 0 } } } } });
    values[7] = 1000;
    values[9] = 1000;
    files.writeMap("long.map", values, 4096);
    ResourceFiles::useSettings("[long]\nimage=sheet.png\nmap=long.map\n");
    EXPECT_EQ(GameCanvas::drawMapAnimation(g, resource("long"), 0, -1, -1, 0, 100, 100, false), 0);
    expectFrame(100, 100, 0, 0, 4, 4);
}

} // namespace
