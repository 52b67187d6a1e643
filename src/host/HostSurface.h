#ifndef PELLUMO_HOST_HOSTSURFACE_H
#define PELLUMO_HOST_HOSTSURFACE_H

#include <cstdint>

// The host's record of a drawing surface: the screen (virtual screen size, window size and the
// render texture of the stretched present), an off-screen surface (size only) or an image (its
// picture fills width by height pixels of its texture from (atlasX, atlasY)). Made with the C allocator
// and never freed: images keep pointing at them for the program's whole life.
struct HostSurface {
    std::int32_t width; // picture width; for the screen the virtual screen's width
    std::int32_t height; // picture height; for the screen the virtual screen's height
    std::int32_t alpha; // opacity 0..255 of drawing through this surface
    std::int32_t outputWidth; // screen only: the window's width in pixels
    std::int32_t outputHeight; // screen only: the window's height in pixels
    std::int32_t textureWidth; // a power of two; -1 while there is no texture
    std::int32_t textureHeight; // a power of two; -1 while there is no texture
    unsigned int textureName; // OpenGL texture name; 0 while there is none
    std::int32_t opaque; // an image whose every pixel has alpha 255: drawn at full opacity, no
                         // blend can change its pixels
    std::int32_t scanned; // an image whose boxes below were measured at upload
    // Outside this box (left, top, right, bottom, right and bottom excluded) every pixel of the
    // picture has alpha 0, as has every pixel inside the hole. For a picture sampled smoothly
    // both keep a pixel's margin to the pixels that show, so that filtering never reaches one.
    std::int32_t shown[4];
    std::int32_t hole[4];
    // Every pixel that shows lies within this distance of the picture's centre, however the
    // picture is turned (a scanned image only).
    std::int32_t reach;
    // One byte a pixel of the picture, row by row, not 0 where its alpha is not 0; null where
    // the clear pixels are not known (a picture sampled smoothly, or no picture).
    const std::uint8_t* shows;
    // The picture's top left in its texture, which it may share with other pictures.
    std::int32_t atlasX;
    std::int32_t atlasY;
};

// A new surface of that size and opacity 255, without texture or output size.
HostSurface* newHostSurface(int width, int height);

// A new off-screen surface for a mutable image; it carries no texture.
HostSurface* createOffscreenSurface(int width, int height);

// Whether the surface has a texture to draw from.
bool hasTexture(const HostSurface* surface);

#endif
