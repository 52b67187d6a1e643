/*
 * Paints the background into the back buffer and checks single pixels together with the static
 * fields that GameCanvas::paintBackground leaves behind. Each backdrop has its own plain colour,
 * so a pixel tells which picture is there and how far a fade has gone. The tests supply the time
 * themselves through paintAt, and successive calls in a test build on the fade state of the one
 * before.
 */
#include "game/GameCanvas.h"
#include "game/content/ContentWindow.h"

using namespace qcl::lang;

namespace {

const Rgba BACKDROP_RED { 255, 0, 0, 255 };
const Rgba BACKDROP_GREEN { 0, 255, 0, 255 };
const Rgba BACKDROP_BLUE { 0, 0, 255, 255 };
const Rgba BACKDROP_YELLOW { 255, 255, 0, 255 };

constexpr int VIEW_X = 100;
constexpr int VIEW_Y = 50;

// The menu backdrop and three play backdrops in consecutive slots, each one colour, and a view
// of 320 by 480 at (100, 50): the play backdrop rests at y = 18 and slides down to y = 84.
class BackgroundsWindow : public ContentWindowTest {
protected:
    void SetUp() override
    {
        ContentWindowTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked before
        // the setup goes on.
        if (IsSkipped())
            return;
        files.writeSolidImage("bg0.png", 320, 480, BACKDROP_RED);
        files.writeSolidImage("bg1.png", 320, 512, BACKDROP_GREEN);
        files.writeSolidImage("bg2.png", 320, 512, BACKDROP_BLUE);
        files.writeSolidImage("bg3.png", 320, 512, BACKDROP_YELLOW);
        ResourceFiles::useSettings("[bg0]\nimage=bg0.png\n[bg1]\nimage=bg1.png\n[bg2]\nimage=bg2.png\n"
                                   "[bg3]\nimage=bg3.png\n");
        for (const char* name : { "bg0", "bg1", "bg2", "bg3" })
            resource(name);
        GameCanvas::viewX = VIEW_X;
        GameCanvas::viewY = VIEW_Y;
        GameCanvas::viewWidth = 320;
        GameCanvas::viewHeight = 480;
    }

    // Clears the buffer before painting, so that pixels left by an earlier paint cannot pass for
    // this one's.
    void paintAt(std::int32_t state, std::int64_t now)
    {
        GameCanvas::state = state;
        GameCanvas::now = now;
        clearBackBuffer();
        GameCanvas::paintBackground(g);
    }

    static Pixel at(int x, int y) { return readPixel(x, y); }
};

Pixel pixel(const Rgba& c)
{
    return Pixel { c.r, c.g, c.b };
}

} // namespace

TEST_F(BackgroundsWindow, TheMenuShowsItsBackdropAndAPlayScreenFadesToTheLevelsBackdrop)
{
    paintAt(GameCanvas::STATE_MENU, 0);
    EXPECT_EQ(at(VIEW_X + 10, VIEW_Y + 10), pixel(BACKDROP_RED)) << "the first fade starts from nothing";
    EXPECT_EQ(at(VIEW_X - 10, VIEW_Y + 10), (Pixel { 0, 0, 0 })) << "clipped to the view";
    paintAt(GameCanvas::STATE_MENU, 600);
    EXPECT_EQ(GameCanvas::previousBackgroundIndex, resource("bg0"));

    GameCanvas::selectedLevel = 2;
    paintAt(GameCanvas::STATE_PLAY, 10000);
    EXPECT_EQ(GameCanvas::backgroundIndex, resource("bg2"));
    EXPECT_EQ(at(VIEW_X + 10, VIEW_Y + 10), pixel(BACKDROP_RED)) << "the old backdrop still covers the new";
    // Half of the 500 ms fade has passed, so red and blue mix about equally.
    paintAt(GameCanvas::STATE_PLAY, 10250);
    EXPECT_TRUE(near(at(VIEW_X + 10, VIEW_Y + 10), Pixel { 128, 0, 127 }, 3)) << at(VIEW_X + 10, VIEW_Y + 10);
    // One millisecond past the fade's end at 10500, which is the first moment without the old
    // backdrop.
    paintAt(GameCanvas::STATE_PLAY, 10501);
    EXPECT_EQ(at(VIEW_X + 10, VIEW_Y + 10), pixel(BACKDROP_BLUE));
    EXPECT_EQ(GameCanvas::backgroundY, VIEW_Y + 480 - 512);
}

TEST_F(BackgroundsWindow, TheLevelPicksOneOfThreePlayBackdrops)
{
    const char* const expected[] = { "bg1", "bg2", "bg3", "bg1" };
    // The choice is (level - 1) % 3, so level 4 gives 0 and is back at bg1. The index is set by
    // the paint itself and does not wait for the fade.
    for (int level = 1; level <= 4; ++level) {
        GameCanvas::selectedLevel = level;
        paintAt(GameCanvas::STATE_LEVEL_INTRO, 1000 * level);
        EXPECT_EQ(GameCanvas::backgroundIndex, resource(expected[level - 1])) << "level " << level;
    }
}

TEST_F(BackgroundsWindow, ASlideInStartsWithTheBackdropLow)
{
    // With the old and new backdrop equal, no second colour can mix into the pixels read below.
    GameCanvas::previousBackgroundIndex = resource("bg1");
    GameCanvas::backgroundIndex = resource("bg1");
    GameCanvas::selectedLevel = 1;
    GameCanvas::transitionTime = 500;
    GameCanvas::transitionElapsed = 0;

    paintAt(GameCanvas::STATE_SLIDE_IN, 0);

    // The backdrop's top lies 34 rows below the view's top, so row 30 is still empty and row 40 is
    // covered.
    EXPECT_EQ(GameCanvas::backgroundY, VIEW_Y + 34);
    EXPECT_EQ(at(VIEW_X + 10, VIEW_Y + 30), (Pixel { 0, 0, 0 }));
    EXPECT_EQ(at(VIEW_X + 10, VIEW_Y + 40), pixel(BACKDROP_GREEN));
    EXPECT_EQ(GameCanvas::fieldX, VIEW_X);
    EXPECT_EQ(GameCanvas::fieldY, VIEW_Y);
    EXPECT_EQ(GameCanvas::fieldWidth, 320);
    EXPECT_EQ(GameCanvas::fieldHeight, 480);
}

TEST_F(BackgroundsWindow, SplashScreensHaveNoBackdrop)
{
    // A marker value: still 7 afterwards, it shows that a splash paint leaves the field rectangle
    // alone.
    GameCanvas::fieldWidth = 7;

    paintAt(GameCanvas::STATE_SPLASH, 0);

    EXPECT_EQ(at(VIEW_X + 10, VIEW_Y + 10), (Pixel { 0, 0, 0 }));
    EXPECT_EQ(GameCanvas::fieldWidth, 7);
    EXPECT_EQ(GameCanvas::backgroundIndex, -1);
}
