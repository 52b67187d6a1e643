/*
 * Runs a canvas's painting synchronously: repaint gets the screen image's Graphics, passes it to
 * the virtual paint and then flushes the surface. The screen image is made on the first repaint
 * and kept, and the size getters read from it. The event handlers are empty so that a subclass
 * overrides only those it needs.
 */
#include "microedition/lcdui/Canvas.h"

#include "host/HostDraw.h"
#include "host/HostVideo.h"

using namespace qcl::lang;

namespace javax {
namespace microedition {
namespace lcdui {

DClassPtr Canvas::classRecord;

Canvas::Canvas() = default;

Canvas::~Canvas() = default;

DClass* Canvas::getClass()
{
    return classRecord.get();
}

bool Canvas::isShown()
{
    return false;
}

std::int32_t Canvas::getWidth()
{
    return screenImage == nullptr ? 0 : screenImage->getWidth();
}

std::int32_t Canvas::getHeight()
{
    return screenImage == nullptr ? 0 : screenImage->getHeight();
}

void Canvas::addCommand(const DObjectPtr&) { }

void Canvas::removeCommand(const DObjectPtr&) { }

std::int32_t Canvas::getGameAction(std::int32_t keyCode)
{
    return keyCode;
}

void Canvas::setFullScreenMode(bool) { }
void Canvas::keyPressed(std::int32_t) { }
void Canvas::keyRepeated(std::int32_t) { }
void Canvas::keyReleased(std::int32_t) { }
void Canvas::pointerPressed(std::int32_t, std::int32_t) { }
void Canvas::pointerReleased(std::int32_t, std::int32_t) { }
void Canvas::pointerDragged(std::int32_t, std::int32_t) { }
void Canvas::paint(const GraphicsPtr&) { }
void Canvas::showNotify() { }
void Canvas::hideNotify() { }

// An existing screenSurface is reused, so a second canvas draws on the same surface through an
// Image of its own. An override of paint must not call repaint, which would enter paint again
// before the first call returns.
void Canvas::repaint(std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    // The first repaint of the program opens the window.
    if (screenImage == nullptr)
        screenImage = new Image(screenSurface != nullptr ? screenSurface : createScreenSurface());
    GraphicsPtr g = screenImage->getGraphics();
    paint(g);
    // Only the local reference goes; the image caches its Graphics, so colour and clip values
    // carry over to the next repaint.
    g = nullptr;
    flushSurface(screenImage->surface);
}

void Canvas::repaint()
{
    // On the first call both sizes are still 0, which does no harm because the rectangle is
    // ignored.
    repaint(0, 0, getWidth(), getHeight());
}

void Canvas::serviceRepaints() { }

DObject* Canvas::newInstance()
{
    return new Canvas();
}

void Canvas::initStatics(int init, int)
{
    buildClassRecord(
        classRecord, init, "javax.microedition.lcdui.Canvas", "qcl.lang.DObject", newInstance, true);
}

} // namespace lcdui
} // namespace microedition
} // namespace javax
