#include <gtest/gtest.h>

#include "microedition/lcdui/Canvas.h"
#include "microedition/lcdui/LcduiWindow.h"

using namespace javax::microedition::lcdui;
using namespace qcl::lang;

namespace {

// A canvas that paints a red square and remembers what it was given.
class PaintingCanvas : public Canvas {
public:
    void paint(const GraphicsPtr& g) override
    {
        ++paints;
        graphics = g.get();
        g->setColor(0xFF0000);
        g->fillRect(10, 10, 5, 5);
    }
    int paints = 0;
    Graphics* graphics = nullptr;
};

// The window opens at the first repaint, so this test opens it itself.
class CanvasWindow : public LcduiWindowTest {
protected:
    void SetUp() override
    {
        if (!startVideoForTest())
            GTEST_SKIP() << "no DISPLAY: the window tests need an X server (Xvfb)";
        units = javax::microedition::midpStaticUnits(&count);
        buildStaticUnits(units, count);
    }
};

TEST_F(CanvasWindow, TheFirstRepaintOpensTheWindowAndPaintsThroughTheScreensGraphics)
{
    DPtr<PaintingCanvas, CanvasPtr> canvas(new PaintingCanvas());
    EXPECT_EQ(canvas->getWidth(), 0);
    EXPECT_EQ(canvas->getHeight(), 0);
    EXPECT_EQ(SDL_GetVideoSurface(), nullptr);

    canvas->repaint();
    ASSERT_NE(SDL_GetVideoSurface(), nullptr);
    EXPECT_EQ(canvas->getWidth(), 800);
    EXPECT_EQ(canvas->getHeight(), 600);
    EXPECT_EQ(canvas->paints, 1);
    EXPECT_EQ(readPixel(12, 12), (Pixel { 255, 0, 0 }));

    canvas->repaint(1, 2, 3, 4);
    canvas->serviceRepaints();
    EXPECT_EQ(canvas->paints, 2);
    EXPECT_EQ(canvas->graphics, canvas->screenImage->getGraphics().get());
    // The screen keeps its first size; the game learns later sizes from the host.
    screenSurface->width = 1066;
    EXPECT_EQ(canvas->getWidth(), 800);
}

TEST(Canvas, AKeyCodeIsItsOwnGameAction)
{
    CanvasPtr canvas(new Canvas());
    EXPECT_FALSE(canvas->isShown());
    const int codes[] = { 8, 1, -6, -7, 97, 0 };
    for (int code : codes)
        EXPECT_EQ(canvas->getGameAction(code), code);
}

} // namespace
