/*
 * Draws with a Graphics and reads pixels back from the window, so the checks cover what reaches
 * the screen and not just stored state. The fixture opens the window, wraps its surface in an
 * Image and hands the tests that image's Graphics. Colour, opacity and clip persist from call to
 * call, so the order of setters and draws matters within a test. The last test needs no window: it
 * uses a Graphics without a target image.
 */
#include <gtest/gtest.h>

#include "lang/DExceptions.h"
#include "microedition/lcdui/Graphics.h"
#include "microedition/lcdui/Image.h"
#include "microedition/lcdui/LcduiWindow.h"

using namespace javax::microedition::lcdui;
using namespace qcl::lang;

namespace {

const Pixel BLACK = { 0, 0, 0 };
const Pixel WHITE = { 255, 255, 255 };

class GraphicsWindow : public LcduiWindowTest {
protected:
    void SetUp() override
    {
        LcduiWindowTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the code
        // below would go on without a window.
        if (IsSkipped())
            return;
        screen = new Image(screenSurface);
        g = screen->getGraphics();
    }

    // An image of the test's own, as Image::createImage loads it.
    ImagePtr loadSolidImage(int width, int height, Rgba colour)
    {
        // The counter gives each image its own file name, so a test can load several without one
        // overwriting another.
        const std::string file = "solid" + std::to_string(++imageCount) + ".png";
        std::vector<Rgba> pixels(static_cast<std::size_t>(width * height), colour);
        EXPECT_TRUE(writePng(folder + "/" + file, width, height, pixels));
        return Image::createImage(DStringPtr(resourceName(file).c_str()));
    }

    ImagePtr screen;
    GraphicsPtr g;
};

TEST_F(GraphicsWindow, AGraphicsStartsClippedToItsImageAndKeepsTheClipItIsGiven)
{
    EXPECT_EQ(g->getClipX(), 0);
    EXPECT_EQ(g->getClipY(), 0);
    EXPECT_EQ(g->getClipWidth(), 800);
    EXPECT_EQ(g->getClipHeight(), 600);
    // The clip is stored but not yet applied to the window.
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);

    g->setClip(10, 20, 30, 40);
    EXPECT_EQ(g->getClipX(), 10);
    EXPECT_EQ(g->getClipY(), 20);
    EXPECT_EQ(g->getClipWidth(), 30);
    EXPECT_EQ(g->getClipHeight(), 40);
    g->setColor(0xFF0000);
    g->fillRect(0, 0, 800, 600);
    // The clip covers x 10 to 39 and y 20 to 59: the last pixel inside is 10 + 30 - 1 = 39 across
    // and 20 + 40 - 1 = 59 down.
    EXPECT_EQ(readPixel(10, 20), RED);
    EXPECT_EQ(readPixel(39, 59), RED);
    EXPECT_EQ(readPixel(40, 20), BLACK);
    EXPECT_EQ(readPixel(10, 60), BLACK);
}

TEST_F(GraphicsWindow, TheColourTintsImagesAndFullOpacityResetsIt)
{
    ImagePtr white = loadSolidImage(20, 20, { 255, 255, 255, 255 });
    ASSERT_FALSE(white.isNull());
    g->setColor(0xFF0000);
    EXPECT_EQ(g->getColor(), 0xFF0000);
    g->drawImage(white, 100, 100, Graphics::HCENTER | Graphics::VCENTER);
    // The anchor is ignored: the top-left corner is at the point.
    EXPECT_EQ(readPixel(100, 100), RED);
    // The 20 pixel image spans 100 to 119; centred on the point it would span 90 to 109 and colour
    // 99 as well.
    EXPECT_EQ(readPixel(119, 119), RED);
    EXPECT_EQ(readPixel(99, 99), BLACK);

    // Full opacity also takes the red tint away, which is why the same picture now shows white
    // though no setColor came between.
    g->setAlpha(255);
    g->drawImage(white, 200, 100, 0);
    EXPECT_EQ(readPixel(210, 110), WHITE);

    g->setAlpha(128);
    g->drawImage(white, 300, 100, 0);
    // White at 128 of 255 over the black window gives about 255 * 128 / 255 = 128; the margin of 2
    // allows for rounding.
    EXPECT_TRUE(near(readPixel(310, 110), Pixel { 128, 128, 128 }, 2)) << readPixel(310, 110);
    g->setAlpha(255);
}

TEST_F(GraphicsWindow, ImagesWithoutPictureAndTheTargetItselfDrawNothing)
{
    ImagePtr offscreen = Image::createImage(50, 50);
    ImagePtr empty(new Image());
    GraphicsPtr orphan(new Graphics());
    ImagePtr white = loadSolidImage(50, 50, { 255, 255, 255, 255 });
    g->setAlpha(255);
    g->drawImage(screen, 0, 0, 0);
    g->drawImage(offscreen, 0, 0, 0);
    g->drawImage(empty, 0, 0, 0);
    g->drawImage(nullptr, 0, 0, 0);
    orphan->drawImage(white, 0, 0, 0);
    // Drawing into an off-screen image lands in the window.
    offscreen->getGraphics()->drawImage(white, 100, 0, 0);
    EXPECT_EQ(readPixel(25, 25), BLACK);
    EXPECT_EQ(readPixel(125, 25), WHITE);
}

TEST_F(GraphicsWindow, LinesAreOnePixelWideInTheColour)
{
    // A gradient fill as the game draws it: one line a row.
    const int shades[] = { 0x3F0000, 0x7F0000, 0xBF0000, 0xFF0000 };
    for (int row = 0; row < 4; ++row) {
        g->setColor(shades[row]);
        g->drawLine(10, 10 + row, 19, 10 + row);
    }
    EXPECT_EQ(readPixel(10, 10), (Pixel { 0x3F, 0, 0 }));
    // The end point belongs to the line: x 10 to 19 is ten pixels, and 20 stays black.
    EXPECT_EQ(readPixel(19, 13), (Pixel { 0xFF, 0, 0 }));
    EXPECT_EQ(readPixel(20, 10), BLACK);
    EXPECT_EQ(readPixel(10, 14), BLACK);
}

TEST(Graphics, WithoutTargetDrawingFailsButDrawImageAndTheClipAreSafe)
{
    GraphicsPtr orphan(new Graphics());
    const std::function<void()> calls[] = {
        [&] { orphan->setColor(0x123456); },
        [&] { orphan->fillRect(0, 0, 1, 1); },
        [&] { orphan->setAlpha(10); },
        [&] { orphan->drawLine(0, 0, 1, 1); },
        [&] { orphan->setClip(10, 20, 30, 40); },
    };
    // ADD_FAILURE records a miss and lets the loop go on, so one call that does not throw does not
    // hide the others.
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (DNullPointerExceptionPtr& e) {
            EXPECT_STREQ(e->getMessage()->toCString(), "null Image pointer");
        }
    }
    // setClip keeps the new clip before it fails; the colour was stored too.
    EXPECT_EQ(orphan->getClipX(), 10);
    EXPECT_EQ(orphan->getClipWidth(), 30);
    EXPECT_EQ(orphan->getClipHeight(), 40);
    EXPECT_EQ(orphan->getColor(), 0x123456);
    orphan->drawImage(ImagePtr(new Image()), 0, 0, 0);
}

} // namespace
