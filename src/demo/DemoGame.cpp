// The game's entry points answered by the demo canvas.

#include "demo/DemoCanvas.h"
#include "host/HostShared.h"
#include "lang/DStaticUnits.h"

namespace {

DemoCanvasPtr demoCanvas;

// Creates the canvas on first use, so the host may call the entry points in any order. demoCanvas
// keeps ownership; the raw pointer is for immediate use.
DemoCanvas* canvas()
{
    if (demoCanvas == nullptr)
        demoCanvas = new DemoCanvas();
    return demoCanvas.get();
}

// Drops the canvas at exit with the other statics.
void demoStatics(int init, int)
{
    // A call to canvas() after this would build a new canvas with its starting state.
    if (init == qcl::lang::STATICS_RELEASE)
        demoCanvas = nullptr;
}

const qcl::lang::DStaticUnit DEMO_UNITS[] = {
    { "DemoCanvas", demoStatics },
};

} // namespace

void gameScreenSize(int width, int height)
{
    canvas()->setScreenSize(width, height);
}

void gameTick()
{
    canvas()->tick(getGameTime());
}

void gameRepaint()
{
    // repaint only asks for a paint; serviceRepaints has it done before this returns.
    canvas()->repaint();
    canvas()->serviceRepaints();
}

void gameKeyPressed(int code)
{
    canvas()->keyPressed(code);
}

void gameKeyReleased(int code)
{
    canvas()->keyReleased(code);
}

void gamePointerPressed(int x, int y)
{
    canvas()->pointerPressed(x, y);
}

void gamePointerReleased(int x, int y)
{
    // DemoCanvas does not override this one, so a release leaves the sprite where the last press
    // or drag put it.
    canvas()->pointerReleased(x, y);
}

void gamePointerDragged(int x, int y)
{
    canvas()->pointerDragged(x, y);
}

const qcl::lang::DStaticUnit* gameStaticUnits(std::size_t* count)
{
    *count = sizeof(DEMO_UNITS) / sizeof(DEMO_UNITS[0]);
    return DEMO_UNITS;
}
