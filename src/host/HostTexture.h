#ifndef PELLUMO_HOST_HOSTTEXTURE_H
#define PELLUMO_HOST_HOSTTEXTURE_H

#include <cstdint>

#include "host/HostSurface.h"

// Most images that can be loaded; every successful load takes one registry entry.
constexpr int TEXTURE_REGISTRY_SIZE = 256;

// One loaded image: its file and sampling, so that it can be uploaded again into a new context.
struct TextureRegistryEntry {
    char* path;
    unsigned int textureName;
    bool smooth;
    bool inAtlas; // a place in a shared texture, at (atlasX, atlasY)
    int atlasX;
    int atlasY;
};

extern TextureRegistryEntry textureRegistry[TEXTURE_REGISTRY_SIZE];
extern int textureRegistryCount;

// Sizes of an uploaded image and of its texture, and the picture's place in the texture.
struct UploadedImage {
    int width;
    int height;
    unsigned int textureName;
    int textureWidth;
    int textureHeight;
    int atlasX;
    int atlasY;
    bool inAtlas; // the texture is shared with other pictures
    bool opaque; // every pixel of the picture has alpha 255
    int shown[4]; // see HostSurface
    int hole[4];
    int reach;
    std::uint8_t* shows; // see HostSurface; made with the C allocator, for the caller to keep
};

// Loads an image file (PNG and what else SDL_image reads) into a texture: a small one into a
// place in a texture shared with others, any other into a new one of its own. A relative path
// is taken from the folder of the program. Null when the file cannot be loaded or the registry
// is full. Pictures are drawn unscaled on the pixel grid, each pixel's centre on a texel's
// centre, so they are sampled texel for pixel: the same pixels as smooth sampling, for less work.
HostSurface* loadImageTexture(const char* path);
HostSurface* loadTexture(const char* path);
// The same for a picture that is drawn turned: sampled smoothly.
HostSurface* loadTurnedTexture(const char* path);

// Uploads the image file into the texture bound now, padded to power-of-two sizes, sampled
// smoothly or texel for pixel.
bool uploadImageTexture(const char* path, bool smooth, UploadedImage* result);

// Uploads every registered image again under its texture name (after a new context).
void reloadAllTextures();

// A new texture of that size, its pixels not set, bound now; sampled smoothly or texel for pixel.
unsigned int newBlankTexture(int width, int height, bool smooth);

// Gives the surface a new render texture of that size, deleting the one it replaces; it is
// sampled smoothly, since it is drawn stretched.
void createRenderTexture(HostSurface* surface, int width, int height);

#endif
