#include "host/HostSurface.h"

#include <cstdlib>
#include <vector>

namespace {

// Every surface made, so that they stay reachable: images and the drawing code keep raw
// pointers to them for the program's whole life.
std::vector<HostSurface*>& allSurfaces()
{
    static std::vector<HostSurface*>* surfaces = new std::vector<HostSurface*>();
    return *surfaces;
}

} // namespace

HostSurface* newHostSurface(int width, int height)
{
    HostSurface* surface = static_cast<HostSurface*>(std::calloc(1, sizeof(HostSurface)));
    if (surface == nullptr)
        std::abort();
    surface->width = width;
    surface->height = height;
    surface->alpha = 255;
    surface->textureWidth = -1;
    surface->textureHeight = -1;
    surface->textureName = 0;
    allSurfaces().push_back(surface);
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
