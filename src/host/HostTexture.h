#ifndef PELLUMO_HOST_HOSTTEXTURE_H
#define PELLUMO_HOST_HOSTTEXTURE_H

#include "host/HostSurface.h"

struct SDL_Surface;

// Most images that can be loaded; every successful load takes one registry entry.
constexpr int TEXTURE_REGISTRY_SIZE = 256;

// One loaded image: its picture as read and its sampling, so that it can be uploaded again into
// a new context whatever became of its file.
struct TextureRegistryEntry {
    SDL_Surface* picture; // RGBA bytes of the picture's own size
    unsigned int textureName;
    bool smooth;
    bool inAtlas; // a place in a shared texture, at (atlasX, atlasY)
    int atlasX;
    int atlasY;
};

extern TextureRegistryEntry textureRegistry[TEXTURE_REGISTRY_SIZE];
extern int textureRegistryCount;

// Loads an image file (PNG and what else SDL_image reads) into a texture: a small one into a
// place in a texture shared with others, any other into a new one of its own. A relative path
// is taken from the folder of the program. Null when the file cannot be loaded or the registry
// is full. Pictures are drawn unscaled on the pixel grid, each pixel's centre on a texel's
// centre, so they are sampled texel for pixel: the same pixels as smooth sampling, for less work.
HostSurface* loadImageTexture(const char* path);
HostSurface* loadTexture(const char* path);
// The same for a picture that is drawn turned: sampled smoothly.
HostSurface* loadTurnedTexture(const char* path);

// Uploads every registered image again under its texture name (after a new context), from the
// picture read at its load.
void reloadAllTextures();

// A new texture of that size, its pixels not set, bound now; sampled smoothly or texel for pixel.
unsigned int newBlankTexture(int width, int height, bool smooth);

// Deletes the texture, once nothing queued draws from it; nothing for 0.
void deleteTexture(unsigned int name);

// Gives the surface a new render texture of that size, deleting the one it replaces; it is
// sampled smoothly, since it is drawn stretched.
void createRenderTexture(HostSurface* surface, int width, int height);

#endif
