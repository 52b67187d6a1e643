#include "microedition/lcdui/Image.h"

#include <cstring>

#include "host/HostDraw.h"
#include "host/HostSurface.h"
#include "host/HostTexture.h"
#include "host/HostVideo.h"
#include "microedition/lcdui/Graphics.h"

using namespace qcl::lang;

namespace javax {
namespace microedition {
namespace lcdui {

namespace {

// The longest resource name, with its terminating NUL.
constexpr std::size_t RESOURCE_PATH_SIZE = 8192;

// Whether a resource path (its leading "/" already dropped) stays below the resource root: not
// absolute and without a ".." part. Image names come from the game's settings file.
bool staysBelowRoot(const char* path)
{
    if (path[0] == '/')
        return false;
    for (const char* part = path; *part != '\0';) {
        const char* end = std::strchr(part, '/');
        const std::size_t length = end == nullptr ? std::strlen(part) : static_cast<std::size_t>(end - part);
        if (length == 2 && part[0] == '.' && part[1] == '.')
            return false;
        if (end == nullptr)
            break;
        part = end + 1;
    }
    return true;
}

} // namespace

DClassPtr Image::classRecord;
Image* Image::imagesWithGraphics = nullptr;

Image::Image()
    : surface(nullptr)
    , width(0)
    , height(0)
    , nextWithGraphics(nullptr)
{
}

Image::Image(HostSurface* hostSurface)
    : surface(hostSurface)
    , width(getSurfaceWidth(hostSurface))
    , height(getSurfaceHeight(hostSurface))
    , nextWithGraphics(nullptr)
{
}

Image::~Image()
{
    // Only reached off the list when the cached Graphics was dropped by hand.
    for (Image** link = &imagesWithGraphics; *link != nullptr; link = &(*link)->nextWithGraphics) {
        if (*link == this) {
            *link = nextWithGraphics;
            break;
        }
    }
}

DClass* Image::getClass()
{
    return classRecord.get();
}

GraphicsPtr Image::getGraphics()
{
    if (graphics == nullptr) {
        graphics = new Graphics(ImagePtr(this));
        nextWithGraphics = imagesWithGraphics;
        imagesWithGraphics = this;
    }
    return graphics;
}

std::int32_t Image::getWidth()
{
    return width;
}

std::int32_t Image::getHeight()
{
    return height;
}

ImagePtr Image::createImage(std::int32_t imageWidth, std::int32_t imageHeight)
{
    return ImagePtr(new Image(createOffscreenSurface(imageWidth, imageHeight)));
}

ImagePtr Image::createImage(const DStringPtr& name)
{
    const char* text = name->toCString();
    if (text == nullptr || std::strlen(text) >= RESOURCE_PATH_SIZE)
        return nullptr;
    char path[RESOURCE_PATH_SIZE];
    copyResourcePath(path, text);
    if (!staysBelowRoot(path))
        return nullptr;
    HostSurface* loaded = loadImageTexture(path);
    if (loaded == nullptr)
        return nullptr;
    return ImagePtr(new Image(loaded));
}

DObject* Image::newInstance()
{
    return new Image();
}

void Image::releaseGraphicsCycles()
{
    // An image and its Graphics hold each other; breaking the pair lets both go.
    while (imagesWithGraphics != nullptr) {
        Image* image = imagesWithGraphics;
        imagesWithGraphics = image->nextWithGraphics;
        image->nextWithGraphics = nullptr;
        image->graphics = nullptr;
    }
}

void Image::initStatics(int init, int)
{
    if (init == STATICS_BUILD) {
        classRecord = new DClass("javax.microedition.lcdui.Image", "qcl.lang.DObject", newInstance, true);
    } else {
        releaseGraphicsCycles();
        classRecord = nullptr;
    }
}

} // namespace lcdui
} // namespace microedition
} // namespace javax
