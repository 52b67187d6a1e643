#ifndef PELLUMO_MICROEDITION_LCDUI_GRAPHICS_H
#define PELLUMO_MICROEDITION_LCDUI_GRAPHICS_H

#include <cstdint>

#include "microedition/lcdui/Image.h"

namespace javax {
namespace microedition {
namespace lcdui {

// The drawing context of an image. Every operation draws straight into the window's back buffer
// through the host's primitives, whatever the target; the target supplies the opacity. The clip
// is the window's: the last setClip of any Graphics holds until the next.
class Graphics : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "Graphics";
    static constexpr std::int32_t HCENTER = 1;
    static constexpr std::int32_t VCENTER = 2;

    // A Graphics without target (the class factory's).
    Graphics();
    // A Graphics over the image, clipped to the whole image.
    explicit Graphics(const ImagePtr& image);
    ~Graphics() override;

    qcl::lang::DClass* getClass() override;
    virtual std::int32_t getColor();
    // Colour 0xRRGGBB, with the target's opacity.
    virtual void setColor(std::int32_t rgb);
    virtual std::int32_t getClipX();
    virtual std::int32_t getClipY();
    virtual std::int32_t getClipWidth();
    virtual std::int32_t getClipHeight();
    virtual void setClip(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // A one-pixel line in the colour, both end points included.
    virtual void drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    virtual void fillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // The whole image with its top-left corner at (x, y); the anchor is ignored. Draws nothing
    // for a null image, an image without picture, no target, or the target itself.
    virtual void drawImage(const ImagePtr& image, std::int32_t x, std::int32_t y, std::int32_t anchor);
    // Opacity 0..255 of the following drawing through the target; the colour becomes white.
    void setAlpha(std::int32_t alpha);

    static qcl::lang::DObject* newInstance();
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;

    ImagePtr target;
    std::int32_t clipX;
    std::int32_t clipY;
    std::int32_t clipRight;
    std::int32_t clipBottom;
    std::int32_t colour;
};

} // namespace lcdui
} // namespace microedition
} // namespace javax

#endif
