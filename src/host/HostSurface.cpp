#include "host/HostSurface.h"

#include <cstdlib>

HostSurface* newHostSurface(int width, int height)
{
    HostSurface* surface = static_cast<HostSurface*>(std::calloc(1, sizeof(HostSurface)));
    surface->width = width;
    surface->height = height;
    surface->alpha = 255;
    surface->textureWidth = -1;
    surface->textureHeight = -1;
    surface->textureName = 0;
    return surface;
}

HostSurface* createOffscreenSurface(int width, int height)
{
    return newHostSurface(width, height);
}

bool hasTexture(const HostSurface* surface)
{
    return surface != nullptr && surface->textureName != 0 && surface->textureWidth > 0
        && surface->textureHeight > 0;
}
