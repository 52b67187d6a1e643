/*
 * Checks the pixel arithmetic of GameCanvas::computeLayout and slideOffset. A layout starts from
 * settings text and a screen size: the view is centred on the screen, the insets cut the inner
 * frame out of it, the grid box is centred in that frame and the field is placed from the view's
 * corner. The results are read back from GameCanvas statics, which the next layout overwrites.
 */
#include <climits>
#include <string>

#include "game/ui/UiTest.h"

namespace {

class Layout : public UiTest {
protected:
    // computeLayout is passed the view size only, so the settings and the screen size have to be
    // in place before the call.
    static void layOut(
        const std::string& settings, int screenWidth, int screenHeight, int viewWidth, int viewHeight)
    {
        useSettings(settings);
        GameCanvas::screenWidth = screenWidth;
        GameCanvas::screenHeight = screenHeight;
        GameCanvas::computeLayout(viewWidth, viewHeight);
    }
};

// The game's own settings.
const char* const GAME_SETTINGS
    = "psize=40\ngridsize=8,11\nbasesize=320,480\niframe=0,0,0,40\nfieldpos=0,0\n";

TEST_F(Layout, Centres320By480ViewIn800By600Screen)
{
    layOut("psize=40\ngridsize=6,8\nbasesize=320,480\niframe=0,0,0,0\nfieldpos=0,0\n", 800, 600, 320, 480);
    EXPECT_EQ(GameCanvas::viewX, 240);
    EXPECT_EQ(GameCanvas::viewY, 60);
    EXPECT_EQ(GameCanvas::cellSize, 40);
    EXPECT_EQ(GameCanvas::gridCols, 6);
    EXPECT_EQ(GameCanvas::gridRows, 8);
    EXPECT_EQ(GameCanvas::fieldCols, 6);
    EXPECT_EQ(GameCanvas::fieldRows, 8);
    EXPECT_EQ(GameCanvas::baseWidth, 320);
    EXPECT_EQ(GameCanvas::baseHeight, 480);
    // The grid box: 6 by 8 cells and one pixel, centred in the inner frame (the whole view).
    EXPECT_EQ(GameCanvas::gridWidth, 241);
    EXPECT_EQ(GameCanvas::gridHeight, 321);
    // The halves are taken separately: 240 + 160 - 120 = 280. Halving the difference to the full
    // 241 would give 39 and put the box at 279.
    EXPECT_EQ(GameCanvas::gridX, 280);
    EXPECT_EQ(GameCanvas::gridY, 140);
    EXPECT_EQ(GameCanvas::fieldX, 240);
    EXPECT_EQ(GameCanvas::fieldY, 60);
    EXPECT_EQ(GameCanvas::fieldWidth, 241);
    EXPECT_EQ(GameCanvas::fieldHeight, 321);
    EXPECT_TRUE(GameCanvas::screenSettled);
    EXPECT_TRUE(GameCanvas::redrawBackground);
}

TEST_F(Layout, GameSettingsOnFullscreen1280By1024)
{
    layOut(GAME_SETTINGS, 1280, 1024, 320, 480);
    EXPECT_EQ(GameCanvas::viewX, 480);
    EXPECT_EQ(GameCanvas::viewY, 272);
    EXPECT_EQ(GameCanvas::innerX, 480);
    EXPECT_EQ(GameCanvas::innerY, 272);
    EXPECT_EQ(GameCanvas::innerWidth, 320);
    // The bottom inset of 40 leaves 440 of the 480 rows, exactly 11 cells; the closing pixel makes
    // the grid box 441, one more than the frame.
    EXPECT_EQ(GameCanvas::innerHeight, 440);
    EXPECT_EQ(GameCanvas::gridWidth, 321);
    EXPECT_EQ(GameCanvas::gridHeight, 441);
    EXPECT_EQ(GameCanvas::gridX, 480);
    EXPECT_EQ(GameCanvas::gridY, 272);
    EXPECT_EQ(GameCanvas::fieldX, 480);
    EXPECT_EQ(GameCanvas::fieldY, 272);
    EXPECT_EQ(GameCanvas::fieldWidth, 321);
    EXPECT_EQ(GameCanvas::fieldHeight, 441);
}

TEST_F(Layout, OddDifferencesTruncateTowardZero)
{
    struct Case {
        int screenWidth, viewWidth, viewX;
    };
    // 801 - 320 = 481 halves to 240, and 300 - 321 = -21 halves to -10, where rounding down would
    // give -11. A view wider than the screen starts left of it.
    const Case cases[] = { { 800, 320, 240 }, { 801, 320, 240 }, { 300, 321, -10 }, { 300, 340, -20 } };
    for (const Case& c : cases) {
        layOut(GAME_SETTINGS, c.screenWidth, 600, c.viewWidth, 480);
        EXPECT_EQ(GameCanvas::viewX, c.viewX) << c.screenWidth << " " << c.viewWidth;
    }
}

TEST_F(Layout, InsetsMoveTheGridBoxInsideTheInnerFrame)
{
    layOut(
        "psize=40\ngridsize=6,8\nbasesize=320,480\niframe=10,20,30,60\nfieldpos=0,0\n", 800, 600, 320, 480);
    // The insets are left, top, right, bottom: x is 240 + 10, y is 60 + 20, the width 320 - 10 -
    // 30 and the height 480 - 20 - 60.
    EXPECT_EQ(GameCanvas::innerX, 250);
    EXPECT_EQ(GameCanvas::innerY, 80);
    EXPECT_EQ(GameCanvas::innerWidth, 280);
    EXPECT_EQ(GameCanvas::innerHeight, 400);
    EXPECT_EQ(GameCanvas::gridX, 250 + 140 - 120);
    EXPECT_EQ(GameCanvas::gridY, 80 + 200 - 160);
}

TEST_F(Layout, FieldReachingBelowTheViewIsCutAtItsBottom)
{
    layOut("psize=40\ngridsize=6,8\nbasesize=320,480\niframe=0,0,0,0\nfieldpos=0,200\n", 800, 600, 320, 480);
    // The field starts at 60 + 200 = 260 and its 321 rows would end at 581; the view ends at 540,
    // which leaves 280. The width is not affected.
    EXPECT_EQ(GameCanvas::fieldY, 260);
    EXPECT_EQ(GameCanvas::fieldHeight, 280);
    EXPECT_EQ(GameCanvas::fieldWidth, 241);
}

TEST_F(Layout, EveryLayoutCopiesTheGridSizeIntoTheField)
{
    layOut("psize=30\ngridsize=10,12\nbasesize=320,480\niframe=0,0,0,0\nfieldpos=5,6\n", 800, 600, 320, 480);
    // A field narrowed to 8 columns must not survive the next layout: the width has to come from
    // 10 columns, 10 * 30 + 1 = 301, and not from 8, which would give 241.
    GameCanvas::fieldCols = 8;
    GameCanvas::computeLayout(320, 480);
    EXPECT_EQ(GameCanvas::fieldCols, 10);
    EXPECT_EQ(GameCanvas::fieldWidth, 301);
    EXPECT_EQ(GameCanvas::fieldX, 245);
    EXPECT_EQ(GameCanvas::fieldY, 66);
}

TEST_F(Layout, MissingListsAndAMissingCellSizeFallBack)
{
    // Each number falls back by itself: the 7 columns are kept while the 0 rows become 8.
    layOut("gridsize=7,0\n", 800, 600, 320, 480);
    EXPECT_EQ(GameCanvas::cellSize, 40);
    EXPECT_EQ(GameCanvas::gridCols, 7);
    EXPECT_EQ(GameCanvas::gridRows, 8);
    // Without "basesize" the base layout is the view itself.
    EXPECT_EQ(GameCanvas::baseWidth, 320);
    EXPECT_EQ(GameCanvas::baseHeight, 480);
    EXPECT_EQ(GameCanvas::innerX, 240);
    EXPECT_EQ(GameCanvas::innerWidth, 320);
    EXPECT_EQ(GameCanvas::fieldX, 240);
}

// A grid size of 0 or less and a missing cell size fall back to the default, so that balls keep
// their cells and a level is not lost at its first drop; sums of huge ones end at the limits of
// the int range (the sanitizer build stops on one that leaves it).
TEST_F(Layout, SizesNotAboveZeroFallBackAndHugeOnesStayInTheIntRange)
{
    struct Case {
        const char* settings;
        int cell, cols, rows, gridWidth, gridHeight;
    };
    // The last case needs 8192 * 2147483647 + 1, which is held at INT_MAX, while its two rows
    // still give the exact 2 * 8192 + 1 = 16385.
    const Case cases[] = {
        { "gridsize=0,0\n", 40, 6, 8, 241, 321 },
        { "gridsize=-1,5\n", 40, 6, 5, 241, 201 },
        { "psize=30\ngridsize=4,0\n", 30, 4, 8, 121, 241 },
        { "psize=8192\ngridsize=2147483647,2\n", 8192, INT_MAX, 2, INT_MAX, 16385 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        layOut(c.settings, 800, 600, 320, 480);
        EXPECT_EQ(GameCanvas::cellSize, c.cell);
        EXPECT_EQ(GameCanvas::gridCols, c.cols);
        EXPECT_EQ(GameCanvas::fieldCols, c.cols);
        EXPECT_EQ(GameCanvas::gridRows, c.rows);
        EXPECT_EQ(GameCanvas::fieldRows, c.rows);
        EXPECT_EQ(GameCanvas::gridWidth, c.gridWidth);
        EXPECT_EQ(GameCanvas::gridHeight, c.gridHeight);
    }

    // The largest insets and places the settings take, on views at the ends of the int range.
    layOut("iframe=8192,-8192,8192,0\nfieldpos=8192,-8192\n", INT_MAX, INT_MIN, INT_MIN, INT_MAX);
    // The difference has to be halved before it is narrowed to int: (INT_MAX - INT_MIN) / 2 is
    // INT_MAX, but a difference first held at INT_MAX would halve to 1073741823. The insets and
    // field places then push past the range and stop at its ends.
    EXPECT_EQ(GameCanvas::viewX, INT_MAX);
    EXPECT_EQ(GameCanvas::viewY, INT_MIN + 1);
    EXPECT_EQ(GameCanvas::innerX, INT_MAX);
    EXPECT_EQ(GameCanvas::innerWidth, INT_MIN);
    EXPECT_EQ(GameCanvas::fieldX, INT_MAX);
    EXPECT_EQ(GameCanvas::fieldY, INT_MIN);
}

TEST_F(Layout, SlideOffsetRunsFromStartToEnd)
{
    GameCanvas::slideStartX = 100;
    GameCanvas::slideStartY = -50;
    GameCanvas::slideEndX = -220;
    GameCanvas::slideEndY = 250;
    struct Case {
        std::int64_t elapsed;
        int x, y;
    };
    // At 299 of 300 the x part is -320 * 299 / 300 = -318.9, cut to -318, so x is 100 - 318 =
    // -218. The end is reached only when the whole duration has passed.
    const Case cases[] = { { 0, 100, -50 }, { 150, -60, 100 }, { 299, -218, 249 }, { 300, -220, 250 } };
    for (const Case& c : cases) {
        const qcl::lang::DintArrayPtr offset = GameCanvas::slideOffset(c.elapsed, 300);
        EXPECT_EQ(offset->length, 2);
        EXPECT_EQ(offset->data[0], c.x) << c.elapsed;
        EXPECT_EQ(offset->data[1], c.y) << c.elapsed;
    }
}

} // namespace
