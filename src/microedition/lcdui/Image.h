#ifndef PELLUMO_MICROEDITION_LCDUI_IMAGE_H
#define PELLUMO_MICROEDITION_LCDUI_IMAGE_H

#include <cstdint>

#include "lang/DClass.h"
#include "lang/DString.h"

struct HostSurface;

namespace javax {
namespace microedition {
namespace lcdui {

class Graphics;
class Image;
using GraphicsPtr = qcl::lang::DPtr<Graphics, qcl::lang::DObjectPtr>;
using ImagePtr = qcl::lang::DPtr<Image, qcl::lang::DObjectPtr>;

// A picture loaded from a file, a mutable off-screen image, or the screen: a counted wrapper
// around a host surface, which it never frees.
class Image : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "Image";

    // An image without surface (the class factory's).
    Image();
    // An image over the surface, with the surface's size.
    explicit Image(HostSurface* hostSurface);
    ~Image() override;

    qcl::lang::DClass* getClass() override;
    // The image's one Graphics, made by the first call.
    virtual GraphicsPtr getGraphics();
    // The size taken at creation.
    virtual std::int32_t getWidth();
    virtual std::int32_t getHeight();

    // A new mutable image over a new off-screen surface.
    static ImagePtr createImage(std::int32_t imageWidth, std::int32_t imageHeight);
    // Loads an image file named relative to the folder that holds res/ ("/res/a.png" and
    // "res/a.png" are the same file); null when it cannot be loaded or the name leads out of
    // that folder (an absolute name, a ".." part). A null name fails.
    static ImagePtr createImage(const qcl::lang::DStringPtr& name);

    static qcl::lang::DObject* newInstance();
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;

    HostSurface* surface; // not owned
    GraphicsPtr graphics;
    std::int32_t width;
    std::int32_t height;

private:
    // Images whose Graphics keeps them alive, so that the cycles can be broken at exit.
    static Image* imagesWithGraphics;
    static void releaseGraphicsCycles();
    Image* nextWithGraphics;
};

} // namespace lcdui
} // namespace microedition
} // namespace javax

#endif
