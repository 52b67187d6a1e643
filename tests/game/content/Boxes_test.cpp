/*
 * Draws boxes, gradients and tiled pictures through GameCanvas and compares single pixels with the
 * places they must come from. The sheet, splash and tile pictures encode a pixel's position in its
 * colour, so a pixel read back names its source. BoxWindow writes these pictures and one settings
 * text with a resource for each layout under test, which the tests look up by name. Pixels that
 * stay black show where nothing was drawn.
 */
#include <gtest/gtest.h>

#include "game/GameCanvas.h"
#include "game/content/ContentWindow.h"

using namespace qcl::lang;

namespace {

// A 12 by 12 frame sheet of nine 4 by 4 parts; its top-left pixel and its centre part are
// transparent, so that what lies under them shows.
Rgba frameSheet(int x, int y)
{
    // Red and green hold 16 times the column and row, at most 16 * 11 = 176, so neighbouring
    // pixels differ by far more than the tolerance of 2.
    const bool clear = (x == 0 && y == 0) || (x >= 4 && x < 8 && y >= 4 && y < 8);
    return Rgba { static_cast<std::uint8_t>(16 * x), static_cast<std::uint8_t>(16 * y), 128,
        static_cast<std::uint8_t>(clear ? 0 : 255) };
}

Rgba splashPicture(int x, int y)
{
    // At most 2 * 99 = 198 and 4 * 59 = 236, so no channel overflows its byte in a picture of 100
    // by 60.
    return Rgba { static_cast<std::uint8_t>(2 * x), static_cast<std::uint8_t>(4 * y), 50, 255 };
}

Pixel pixelOf(Rgba c)
{
    return Pixel { c.r, c.g, c.b };
}

// Ten rectangles of x, y, width and height: the nine parts row by row from the top left, which
// makes 4 the centre, then frame 9, the 2 by 2 ornament at (8, 8).
const char* const FRAME_PARTS
    = "imagemap=0,0,4,4,4,0,4,4,8,0,4,4,0,4,4,4,4,4,4,4,8,4,4,4,0,8,4,4,4,8,4,4,8,8,4,4,8,8,"
      "2,2\n";

class BoxWindow : public ContentWindowTest {
protected:
    void SetUp() override
    {
        ContentWindowTest::SetUp();
        if (IsSkipped())
            return;
        files.writeImage("frame.png", 12, 12, frameSheet);
        files.writeSolidImage("small.png", 10, 6, { 255, 255, 255, 255 });
        files.writeImage("splash.png", 100, 60, splashPicture);
        // Red is eight times the column, at most 8 * 29 = 232, and so shows where each tile
        // starts.
        files.writeImage("tile.png", 30, 10, [](int x, int) {
            return Rgba { static_cast<std::uint8_t>(8 * x), 0, 0, 255 };
        });
        files.writeSolidImage("glyphs.png", 8, 8, { 0, 255, 0, 255 });
        // The one glyph is 5 wide and 8 high; the caption test relies on that width.
        files.writeMap("font.map", fontMapValues({ { 0, 0, 5, 8 } }, {}));
        const std::string frame
            = std::string("image=frame.png\n") + FRAME_PARTS + "background=solid,0x0000ff\n";
        // The names thirteen to fifteen count the entries of the layout line, the word frame
        // included: 1 + 9 parts + 3 ornaments = 13.
        ResourceFiles::useSettings("[frame]\n" + frame + "layout=frame,0,1,2,3,4,5,6,7,8\n" + "[thirteen]\n"
            + frame + "layout=frame,0,1,2,3,4,5,6,7,8,9,9,9\n" + "[fourteen]\n" + frame
            + "layout=frame,0,1,2,3,4,5,6,7,8,9,9,9,9\n" + "[fifteen]\n" + frame
            + "layout=frame,0,1,2,3,4,5,6,7,8,9,9,9,9,9\n"
            + "[boxed]\nimage=small.png\nbackground=solid,0x0000ff\n"
            + "[vgrad]\nbackground=vgrad,0x000000,0xff0000\nlayout=aframe\n"
            + "[hgrad]\nbackground=hgrad,0x0000ff,0x000000\nlayout=aframe\n"
            + "[tiled]\nimage=tile.png\nlayout=tile\n" + "[splash]\nimage=splash.png\nlayout=splash\n"
            + "[placed]\nimage=small.png\nlayout=right,5\ncaption=center,10,5\n"
            + "[font]\nimage=glyphs.png\nmap=font.map\ncharset=A\nfontwidth=4\nfontheight=8\nbaseline=4\n"
            + "[other]\nimage=glyphs.png\nmap=font.map\ncharset=A\nfontwidth=4\nfontheight=8\nbaseline=4\n");
    }

    // Expects the screen pixel (x, y) to show the sheet's pixel (sx, sy), with some room for
    // rounding in the drawing.
    static void expectFramePixel(int x, int y, int sx, int sy)
    {
        EXPECT_TRUE(near(readPixel(x, y), pixelOf(frameSheet(sx, sy)), 2))
            << "at (" << x << ", " << y << ") " << readPixel(x, y) << " wanted sheet (" << sx << ", " << sy
            << ")";
    }
};

// The 10 by 6 picture starts at 300 + (40 - 10) / 2 = 315 and 100 + (30 - 6) / 2 = 112 and ends at
// (324, 117). The checks lie on both sides of these two corners.
TEST_F(BoxWindow, ABoxWithoutLayoutIsFilledAndItsPictureCentred)
{
    GameCanvas::drawBox(g, resource("boxed"), 300, 100, 40, 30, nullptr);
    EXPECT_EQ(readPixel(300, 100), BLUE);
    EXPECT_EQ(readPixel(339, 129), BLUE);
    EXPECT_EQ(readPixel(340, 100), BLACK);
    EXPECT_EQ(readPixel(314, 112), BLUE);
    EXPECT_EQ(readPixel(315, 112), WHITE);
    EXPECT_EQ(readPixel(324, 117), WHITE);
    EXPECT_EQ(readPixel(325, 117), BLUE);
    // The fill's colour stays set; every box ends with the resource "font" current.
    EXPECT_EQ(g->getColor(), 0x0000FF);
    EXPECT_EQ(GameCanvas::currentFont, resource("font"));
}

TEST_F(BoxWindow, AFrameLayoutFillsOnlyInsideItsBorderAndDrawsTheNineParts)
{
    // With this option set, the resource "frame" can be drawn translucent, and its pixels would no
    // longer match the sheet.
    GameCanvas::options &= ~GameCanvas::OPT_PANEL_FRAMES;
    GameCanvas::drawBox(g, resource("frame"), 100, 100, 40, 30, nullptr);
    // Corners.
    EXPECT_EQ(readPixel(100, 100), BLACK);
    // The corner pixel just checked is black because the sheet is transparent there and the fill
    // stays out of the border.
    expectFramePixel(101, 100, 1, 0);
    expectFramePixel(136, 100, 8, 0);
    expectFramePixel(100, 126, 0, 8);
    expectFramePixel(139, 129, 11, 11);
    // Edges tiled from their start.
    expectFramePixel(105, 100, 5, 0);
    // The edges start after the 4 pixel corner, at 104: (135 - 104) % 4 = 3 gives column 4 + 3 =
    // 7. The sides are 22 high, not a multiple of 4, so their last tile is cut.
    expectFramePixel(135, 103, 7, 3);
    expectFramePixel(100, 111, 0, 7);
    expectFramePixel(139, 125, 11, 5);
    expectFramePixel(133, 129, 5, 11);
    // The fill shows through the transparent centre part, and only there.
    EXPECT_EQ(readPixel(104, 104), BLUE);
    EXPECT_EQ(readPixel(135, 125), BLUE);
    EXPECT_EQ(readPixel(140, 100), BLACK);
    EXPECT_EQ(readPixel(100, 130), BLACK);
}

TEST_F(BoxWindow, OrnamentsNeedFourteenAndFifteenEntries)
{
    GameCanvas::drawBox(g, resource("thirteen"), 100, 100, 40, 30, nullptr);
    GameCanvas::drawBox(g, resource("fourteen"), 200, 100, 40, 30, nullptr);
    GameCanvas::drawBox(g, resource("fifteen"), 300, 100, 40, 30, nullptr);
    // Ornament frame 9 is the sheet's (8, 8), centred on each side and, with fifteen, the centre.
    struct Spot {
        int x, y;
    };
    // Offsets of a 2 by 2 ornament in a 40 by 30 box: (40 - 2) / 2 = 19 and (30 - 2) / 2 = 14
    // centre it, while 38 and 28 put it against the far sides.
    const Spot sides[] = { { 19, 0 }, { 0, 14 }, { 38, 14 }, { 19, 28 } };
    for (const Spot& s : sides) {
        EXPECT_FALSE(near(readPixel(100 + s.x, 100 + s.y), pixelOf(frameSheet(8, 8)), 2))
            << s.x << ", " << s.y;
        expectFramePixel(200 + s.x, 100 + s.y, 8, 8);
        expectFramePixel(300 + s.x, 100 + s.y, 8, 8);
    }
    // Fourteen entries hold ornaments for the four sides only, so the fill is still seen in the
    // centre.
    EXPECT_EQ(readPixel(219, 114), BLUE);
    expectFramePixel(319, 114, 8, 8);
}

TEST_F(BoxWindow, PanelFramesAreTranslucentOnlyForTheResourceFrame)
{
    GameCanvas::options |= GameCanvas::OPT_PANEL_FRAMES;
    GameCanvas::state = GameCanvas::STATE_PLAY;
    GameCanvas::drawBox(g, resource("frame"), 100, 100, 40, 30, nullptr);
    GameCanvas::drawBox(g, resource("fifteen"), 200, 100, 40, 30, nullptr);
    // The state picks the opacity: 176 in play, 224 at game over.
    GameCanvas::state = GameCanvas::STATE_GAME_OVER;
    GameCanvas::drawBox(g, resource("frame"), 300, 100, 40, 30, nullptr);
    // The three checks read the first column and last row of the bottom right corner, which is the
    // opaque sheet pixel (8, 11).
    const Pixel full = pixelOf(frameSheet(8, 11));
    // The border lies on black, so blending leaves colour * alpha / 255: green 176 becomes 121 at
    // alpha 176 and 154 at 224.
    const auto scaled = [&full](int alpha) {
        return Pixel { full.r * alpha / 255, full.g * alpha / 255, full.b * alpha / 255 };
    };
    EXPECT_TRUE(near(readPixel(136, 129), scaled(176), 2)) << readPixel(136, 129);
    EXPECT_TRUE(near(readPixel(236, 129), full, 2)) << readPixel(236, 129);
    EXPECT_TRUE(near(readPixel(336, 129), scaled(224), 2)) << readPixel(336, 129);
    // Back at full opacity afterwards.
    GameCanvas::drawResAt(g, resource("boxed"), 0, 500, 100);
    EXPECT_EQ(readPixel(500, 100), WHITE);
}

TEST_F(BoxWindow, GradientsStepEachChannelAndLeaveTheColourWhite)
{
    GameCanvas::drawBox(g, resource("vgrad"), 100, 100, 10, 4, nullptr);
    // 255 * row / 4, cut to a whole number. The end colour is not reached, as the last row is only
    // three quarters of the way.
    const int reds[] = { 0, 63, 127, 191 };
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(readPixel(100, 100 + row), (Pixel { reds[row], 0, 0 })) << row;
        EXPECT_EQ(readPixel(109, 100 + row), (Pixel { reds[row], 0, 0 })) << row;
    }
    EXPECT_EQ(readPixel(110, 100), BLACK);
    EXPECT_EQ(readPixel(100, 104), BLACK);
    GameCanvas::drawBox(g, resource("hgrad"), 200, 100, 2, 3, nullptr);
    EXPECT_EQ(readPixel(200, 102), BLUE);
    // Half of 255 is cut to 127, and 255 - 127 leaves 128.
    EXPECT_EQ(readPixel(201, 102), (Pixel { 0, 0, 128 }));
    // Pictures drawn next are not tinted by the last shade.
    g->drawImage(GameCanvas::getRes(resource("boxed"))->images->get(0), 300, 100, 0);
    EXPECT_EQ(readPixel(300, 100), WHITE);
    // A width of 0 leaves no steps to divide the colour range by; nothing may be drawn.
    GameCanvas::drawGradient(g, 400, 100, 0, 5, 0xFFFFFF, 0, GameCanvas::FILL_HGRAD);
    EXPECT_EQ(readPixel(400, 100), BLACK);
}

// Frame sizes up to the largest that the settings take (a picture's side of 32767 pixels) and
// an offset past every frame: the nine-part box made of them is measured and drawn inside the
// int range (the sanitizer build stops on a sum beyond it).
TEST_F(BoxWindow, TheLargestFrameSizesTheSettingsTakeStayInTheIntRange)
{
    const std::string nineParts = "layout=frame,0,1,2,3,4,5,6,7,8\n";
    // "cut" has two frames for a layout that asks for nine, and "shifted" moves the frame numbers
    // by 8191, past both, so its size is expected to be 0 by 0.
    ResourceFiles::useSettings("[tall]\nimage=frame.png,1,32767\n" + nineParts
        + "[square]\nimage=frame.png,32767,32767\n" + nineParts
        + "[cut]\nimage=frame.png\nimagemap=0,0,32767,4,32767,32767,4,32767\n" + nineParts
        + "[shifted]\nresource=cut\noffset=8191\n" + nineParts);
    struct Case {
        const char* name;
        int frame;
        int width, height;
    };
    const Case cases[] = {
        { "tall", 0, 1, 32767 },
        { "square", 8, 32767, 32767 },
        { "cut", 0, 32767, 4 },
        { "cut", 1, 4, 32767 },
        { "shifted", 1, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " frame " + std::to_string(c.frame));
        const int index = resource(c.name);
        EXPECT_EQ(GameCanvas::getResWidth(index, c.frame), c.width);
        EXPECT_EQ(GameCanvas::getResHeight(index, c.frame), c.height);
        GameCanvas::drawBox(g, index, 100, 100, 40, 30, nullptr);
        // This box runs from -32767 to 0, so sums with large negative coordinates are tried too.
        // The drawing calls have no expected pixels; they only have to return.
        GameCanvas::drawBox(g, index, -32767, -32767, 32767, 32767, nullptr);
        GameCanvas::drawResAt(g, index, c.frame, 100, 100);
    }
}

TEST_F(BoxWindow, TilesStartAtTheCornerAndTheClipCutsTheLastOne)
{
    const int tiled = resource("tiled");
    GameCanvas::fillTiled(g, tiled, 0, 100, 300, 100, 15);
    for (int x : { 100, 130, 160, 190 })
        EXPECT_EQ(readPixel(x, 300), BLACK) << x;
    // Column 29 of the first tile gives 8 * 29 = 232. The last tile starts at 190 and is cut at
    // 200, so x = 199 shows its column 9 with 72.
    EXPECT_EQ(readPixel(129, 300), (Pixel { 232, 0, 0 }));
    EXPECT_EQ(readPixel(199, 314), (Pixel { 72, 0, 0 }));
    EXPECT_EQ(readPixel(200, 300), BLACK);
    EXPECT_EQ(readPixel(150, 315), BLACK);
    // The clip used to cut the last tile must not outlast the call; later drawing would be cut as
    // well.
    EXPECT_EQ(g->getClipX(), 0);
    EXPECT_EQ(g->getClipWidth(), 800);
    EXPECT_EQ(g->getClipHeight(), 600);

    // Inside a clip of the caller's, and outside it altogether.
    g->setClip(150, 0, 650, 600);
    GameCanvas::drawBox(g, tiled, 100, 400, 100, 10, nullptr);
    EXPECT_EQ(readPixel(149, 400), BLACK);
    // The tiles are still counted from the box's left side, not from the clip: column 151 - 130 =
    // 21 gives 168.
    EXPECT_EQ(readPixel(151, 400), (Pixel { 168, 0, 0 }));
    // The area ends at x = 100, left of the caller's clip at 150. Replacing that clip instead of
    // intersecting it would show tiles here.
    GameCanvas::fillTiled(g, tiled, 0, 0, 500, 100, 10);
    EXPECT_EQ(readPixel(50, 500), BLACK);
    EXPECT_EQ(readPixel(99, 505), BLACK);
    EXPECT_EQ(g->getClipX(), 150);
    EXPECT_EQ(g->getClipWidth(), 650);
}

TEST_F(BoxWindow, ASplashPictureIsCentredAndItsEdgesRepeatedToTheBox)
{
    const int splash = resource("splash");
    GameCanvas::drawBox(g, splash, 0, 0, 300, 200, nullptr);
    struct Case {
        int x, y, sx, sy;
    };
    // The picture fills (100, 70) to (199, 129). The strips made of its edges repeat along the box
    // too, so x = 250 shows column 50 again, 100 pixels after x = 150.
    const Case cases[] = {
        { 100, 70, 0, 0 }, // the picture
        { 199, 129, 99, 59 }, { 150, 0, 50, 0 }, // its top row above it
        { 250, 69, 50, 0 }, { 0, 100, 0, 30 }, // its left column to the left
        { 99, 129, 0, 59 }, { 299, 100, 99, 30 }, // its right column to the right
        { 150, 199, 50, 59 }, // its bottom row below
    };
    for (const Case& c : cases)
        EXPECT_TRUE(near(readPixel(c.x, c.y), pixelOf(splashPicture(c.sx, c.sy)), 2))
            << "at (" << c.x << ", " << c.y << ") " << readPixel(c.x, c.y);
    const ResPtr res = GameCanvas::getRes(splash);
    EXPECT_EQ(res->type, GameCanvas::RES_IMAGEMAP);
    // Five rectangles of four numbers, for the picture and its four edges. The settings name none
    // for this resource, so they are added in code. Rectangle 3 has its x at 12, column 99 for the
    // right edge, and rectangle 4 its y at 17, row 59 for the bottom one.
    ASSERT_EQ(res->imageMap->length, 20);
    EXPECT_EQ(res->imageMap->data[12], 99);
    EXPECT_EQ(res->imageMap->data[17], 59);
}

TEST_F(BoxWindow, APositionPlacesThePictureAndTheCaptionUsesTheCurrentFont)
{
    // Starting from a font other than "font" makes the switch at the end of drawBox visible.
    GameCanvas::selectFont(resource("other"));
    GameCanvas::drawBox(g, resource("placed"), 100, 100, 40, 30, DStringPtr("A"));
    // right,5: the picture's right edge at the box's, 5 pixels down.
    EXPECT_EQ(readPixel(130, 105), WHITE);
    EXPECT_EQ(readPixel(129, 105), BLACK);
    EXPECT_EQ(readPixel(139, 110), WHITE);
    // center,10,5: the text centred, 10 pixels down, moved 5 to the right: 105 + 20 - 5/2.
    EXPECT_EQ(readPixel(123, 110), (Pixel { 0, 255, 0 }));
    EXPECT_EQ(readPixel(122, 110), BLACK);
    EXPECT_EQ(GameCanvas::currentFont, resource("font"));
    // Without a text there is no caption; without a record nothing at all.
    clearBackBuffer();
    GameCanvas::drawBox(g, resource("placed"), 100, 100, 40, 30, nullptr);
    EXPECT_EQ(readPixel(123, 110), BLACK);
    GameCanvas::selectFont(resource("other"));
    // Index -1 ends the call before the step that makes "font" current, so the selected font
    // stays.
    GameCanvas::drawBox(g, -1, 100, 100, 40, 30, DStringPtr("A"));
    EXPECT_EQ(GameCanvas::currentFont, resource("other"));
}

} // namespace
