/*
 * Passes drawing calls to the host's primitives together with the target image's surface. Colour
 * and clip are also kept in fields, so the getters answer without asking the host. Those fields
 * belong to one Graphics and do not follow changes made through another.
 */
#include "microedition/lcdui/Graphics.h"

#include "host/HostDraw.h"

using namespace qcl::lang;

namespace javax {
namespace microedition {
namespace lcdui {

DClassPtr Graphics::classRecord;

// target stays null here and must be set before any colour, clip, opacity, line or rectangle call,
// since those go through it.
Graphics::Graphics()
    : clipX(0)
    , clipY(0)
    , clipRight(0)
    , clipBottom(0)
    , colour(0)
{
}

// The image caches this Graphics while target refers back to it, a cycle that
// Image::releaseGraphicsCycles breaks.
Graphics::Graphics(const ImagePtr& image)
    : target(image)
    , clipX(0)
    , clipY(0)
    , colour(0)
{
    // This only records the initial clip; the host is not told until setClip is called.
    clipRight = target->getWidth();
    clipBottom = target->getHeight();
}

Graphics::~Graphics() = default;

DClass* Graphics::getClass()
{
    return classRecord.get();
}

std::int32_t Graphics::getColor()
{
    return colour;
}

void Graphics::setColor(std::int32_t rgb)
{
    colour = rgb;
    setDrawColor(target->surface, rgb);
}

std::int32_t Graphics::getClipX()
{
    return clipX;
}

std::int32_t Graphics::getClipY()
{
    return clipY;
}

std::int32_t Graphics::getClipWidth()
{
    return clipRight - clipX;
}

std::int32_t Graphics::getClipHeight()
{
    return clipBottom - clipY;
}

// The edges are stored exclusive: x 10 with width 100 gives clipRight 110, from which getClipWidth
// returns 110 - 10 = 100.
void Graphics::setClip(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    clipX = x;
    clipY = y;
    clipRight = x + width;
    clipBottom = y + height;
    setSurfaceClip(target->surface, x, y, width, height);
}

void Graphics::drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    drawSurfaceLine(target->surface, x1, y1, x2, y2, colour);
}

void Graphics::fillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    fillSurfaceRect(target->surface, x, y, width, height, colour);
}

void Graphics::drawImage(const ImagePtr& image, std::int32_t x, std::int32_t y, std::int32_t)
{
    if (image == nullptr || image->surface == nullptr || target == nullptr || target->surface == nullptr)
        return;
    // Surfaces are compared, not Image objects, so two images sharing one surface also count as
    // the same target.
    if (image->surface == target->surface)
        return;
    drawSurfaceImage(target->surface, image->surface, x, y);
}

// The colour field is left alone: getColor still returns the last setColor value, and lines and
// rectangles still pass it.
void Graphics::setAlpha(std::int32_t alpha)
{
    setSurfaceAlpha(target->surface, alpha);
}

DObject* Graphics::newInstance()
{
    return new Graphics();
}

void Graphics::initStatics(int init, int)
{
    buildClassRecord(
        classRecord, init, "javax.microedition.lcdui.Graphics", "qcl.lang.DObject", newInstance, true);
}

} // namespace lcdui
} // namespace microedition
} // namespace javax
