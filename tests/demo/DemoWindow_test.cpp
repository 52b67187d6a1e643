#include <gtest/gtest.h>

#include <cstdlib>

#include "demo/DemoCanvas.h"
#include "host/HostFrame.h"
#include "microedition/MidpStaticUnits.h"
#include "support/VideoWindow.h"

namespace {

// The demo behind the game's entry points, in the real window with the backdrop of res/pc/.
// With PELLUMO_SCREENSHOT set to a file name the composed frame is also saved there as a PNG
// (tools/screenshot.sh).
class DemoWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!startVideoForTest())
            GTEST_SKIP() << "no DISPLAY: the window tests need an X server (Xvfb)";
        midpUnits = javax::microedition::midpStaticUnits(&midpCount);
        qcl::lang::buildStaticUnits(midpUnits, midpCount);
        gameUnits = gameStaticUnits(&gameCount);
        qcl::lang::buildStaticUnits(gameUnits, gameCount);
        // As the program starts: the size, the first repaint (which opens the window), the viewport.
        gameScreenSize(startupScreenWidth, startupScreenHeight);
        gameRepaint();
        setViewportSize(windowWidth, windowHeight, true);
    }

    void TearDown() override
    {
        if (gameUnits != nullptr)
            qcl::lang::releaseStaticUnits(gameUnits, gameCount);
        if (midpUnits != nullptr)
            qcl::lang::releaseStaticUnits(midpUnits, midpCount);
    }

    static Pixel readPixel(int x, int y)
    {
        unsigned char rgba[4] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(x, screenSurface->height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return Pixel { rgba[0], rgba[1], rgba[2] };
    }

    static void saveScreenshot(const char* path)
    {
        const int width = screenSurface->width;
        const int height = screenSurface->height;
        std::vector<unsigned char> rows(static_cast<std::size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        std::vector<Rgba> pixels;
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &rows[(static_cast<std::size_t>(y) * width + x) * 4];
                pixels.push_back(Rgba { p[0], p[1], p[2], 255 });
            }
        }
        ASSERT_TRUE(writePng(path, width, height, pixels)) << path;
    }

    const qcl::lang::DStaticUnit* midpUnits = nullptr;
    const qcl::lang::DStaticUnit* gameUnits = nullptr;
    std::size_t midpCount = 0;
    std::size_t gameCount = 0;
};

TEST_F(DemoWindow, TheCanvasIsDrawnInItsFrameOverTheBackdropAndFollowsKeysAndMouse)
{
    ASSERT_NE(backgroundImage, nullptr);
    ASSERT_NE(frameImage, nullptr);
    // The view's top-left corner is (240, 60); the sprite sits in the middle at first.
    gameTimeMillis = 7000;
    gamePointerPressed(240 + 250, 60 + 120);
    gameKeyPressed(8); // the next colour
    gameTick();
    gameKeyPressed(2); // hold left for 500 ms: 120 pixels
    gameTimeMillis = 7500;
    gameTick();
    gameKeyReleased(2);
    ownCursorActive = true;
    composeFrame();
    if (const char* path = std::getenv("PELLUMO_SCREENSHOT"))
        saveScreenshot(path);

    // The bezel around the view, the gradient inside it, the translucent palette strip.
    EXPECT_FALSE(readPixel(230, 300) == readPixel(250, 300));
    EXPECT_TRUE(near(readPixel(250, 62), Pixel { 0x1C, 0x3A, 0x6E }, 3)) << readPixel(250, 62);
    // Enter chose the second swatch (x 326 to 353, y 492 to 519): framed in white.
    EXPECT_EQ(readPixel(340, 506), (Pixel { 0x60, 0xE0, 0xFF }));
    EXPECT_EQ(readPixel(324, 506), (Pixel { 255, 255, 255 }));
    EXPECT_FALSE(readPixel(300, 506) == readPixel(324, 506));
    // The mouse put the sprite at (250, 120) of the view, the held key 120 pixels left of it.
    EXPECT_FALSE(readPixel(240 + 130, 60 + 120) == readPixel(240 + 250, 60 + 120));
    EXPECT_EQ(readPixel(240 + 250, 60 + 120), readPixel(240 + 260, 60 + 120));
}

} // namespace
