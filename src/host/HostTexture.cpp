#include "host/HostTexture.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/HostGlState.h"
#include "host/HostPaths.h"
#include "host/HostVideo.h"

TextureRegistryEntry textureRegistry[TEXTURE_REGISTRY_SIZE];
int textureRegistryCount = 0;

namespace {

// Bytes R, G, B, A in memory, the layout that GL_RGBA with GL_UNSIGNED_BYTE reads.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
constexpr Uint32 RED_MASK = 0x000000FF, GREEN_MASK = 0x0000FF00, BLUE_MASK = 0x00FF0000,
                 ALPHA_MASK = 0xFF000000;
#else
constexpr Uint32 RED_MASK = 0xFF000000, GREEN_MASK = 0x00FF0000, BLUE_MASK = 0x0000FF00,
                 ALPHA_MASK = 0x000000FF;
#endif

void setTextureParameters(bool smooth)
{
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
}

// Whether every pixel of the picture in the padded RGBA bytes has alpha 255.
bool picturesOpaque(const SDL_Surface* padded, int width, int height)
{
    for (int row = 0; row < height; ++row) {
        const Uint8* pixel
            = static_cast<const Uint8*>(padded->pixels) + static_cast<std::size_t>(row) * padded->pitch;
        for (int column = 0; column < width; ++column, pixel += 4) {
            if (pixel[3] != 0xFF)
                return false;
        }
    }
    return true;
}

// The picture's alpha values, read from the padded RGBA bytes.
struct AlphaView {
    const SDL_Surface* padded;
    int width;
    int height;

    int at(int x, int y) const
    {
        return static_cast<const Uint8*>(
            padded->pixels)[static_cast<std::size_t>(y) * padded->pitch + 4 * x + 3];
    }
    bool clearRect(int left, int top, int right, int bottom) const
    {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (at(x, y) != 0)
                    return false;
            }
        }
        return true;
    }
};

// The box around every pixel that shows, widened by the margin on each side, inside the picture.
void measureShown(const AlphaView& view, int margin, int* box)
{
    int left = view.width;
    int top = view.height;
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
            if (view.at(x, y) == 0)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (right == 0) {
        box[0] = box[1] = box[2] = box[3] = 0;
        return;
    }
    box[0] = std::max(left - margin, 0);
    box[1] = std::max(top - margin, 0);
    box[2] = std::min(right + margin, view.width);
    box[3] = std::min(bottom + margin, view.height);
}

// A clear box grown from the picture's centre while its next row or column stays clear, then
// narrowed by the margin on each side; empty when the centre shows.
void measureHole(const AlphaView& view, int margin, int* box)
{
    box[0] = box[1] = box[2] = box[3] = 0;
    int left = view.width / 2;
    int top = view.height / 2;
    int right = left + 1;
    int bottom = top + 1;
    if (view.width == 0 || view.height == 0 || !view.clearRect(left, top, right, bottom))
        return;
    for (bool grown = true; grown;) {
        grown = false;
        if (left > 0 && view.clearRect(left - 1, top, left, bottom))
            --left, grown = true;
        if (right < view.width && view.clearRect(right, top, right + 1, bottom))
            ++right, grown = true;
        if (top > 0 && view.clearRect(left, top - 1, right, top))
            --top, grown = true;
        if (bottom < view.height && view.clearRect(left, bottom, right, bottom + 1))
            ++bottom, grown = true;
    }
    if (right - left > 2 * margin && bottom - top > 2 * margin) {
        box[0] = left + margin;
        box[1] = top + margin;
        box[2] = right - margin;
        box[3] = bottom - margin;
    }
}

// The distance from the picture's centre that takes in every pixel that shows, rounded up.
int measureReach(const AlphaView& view)
{
    std::int64_t farthest = 0;
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
            if (view.at(x, y) == 0)
                continue;
            // The pixel's corner farthest from the centre, in half pixels.
            const std::int64_t dx = std::max(std::abs(2 * x - view.width), std::abs(2 * x + 2 - view.width));
            const std::int64_t dy
                = std::max(std::abs(2 * y - view.height), std::abs(2 * y + 2 - view.height));
            farthest = std::max(farthest, dx * dx + dy * dy);
        }
    }
    return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(farthest)) / 2.0));
}

// Which pixels of the picture show, one byte a pixel; null when there is no memory for it.
std::uint8_t* measureShows(const AlphaView& view)
{
    const std::size_t size = static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);
    auto* shows = static_cast<std::uint8_t*>(std::malloc(size > 0 ? size : 1));
    if (shows == nullptr)
        return nullptr;
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x)
            shows[static_cast<std::size_t>(y) * view.width + x] = view.at(x, y) != 0 ? 1 : 0;
    }
    return shows;
}

// The image converted to RGBA bytes and padded with transparent pixels to the texture size.
SDL_Surface* padToTexture(SDL_Surface* image, int textureWidth, int textureHeight)
{
    SDL_Surface* padded = SDL_CreateRGBSurface(
        SDL_SWSURFACE, textureWidth, textureHeight, 32, RED_MASK, GREEN_MASK, BLUE_MASK, ALPHA_MASK);
    if (padded == nullptr)
        return nullptr;
    SDL_Surface* converted = SDL_ConvertSurface(image, padded->format, SDL_SWSURFACE);
    if (converted == nullptr) {
        SDL_FreeSurface(padded);
        return nullptr;
    }
    SDL_LockSurface(padded);
    SDL_LockSurface(converted);
    std::memset(padded->pixels, 0, static_cast<std::size_t>(padded->pitch) * textureHeight);
    const std::size_t rowBytes = static_cast<std::size_t>(converted->w) * 4;
    for (int row = 0; row < converted->h; ++row) {
        std::memcpy(static_cast<Uint8*>(padded->pixels) + static_cast<std::size_t>(row) * padded->pitch,
            static_cast<const Uint8*>(converted->pixels) + static_cast<std::size_t>(row) * converted->pitch,
            rowBytes);
    }
    SDL_UnlockSurface(converted);
    SDL_UnlockSurface(padded);
    SDL_FreeSurface(converted);
    return padded;
}

} // namespace

bool uploadImageTexture(const char* path, bool smooth, UploadedImage* result)
{
    SDL_Surface* image = IMG_Load(path);
    if (image == nullptr)
        return false;
    const int textureWidth = nextPowerOfTwo(image->w);
    const int textureHeight = nextPowerOfTwo(image->h);
    const int imageWidth = image->w;
    const int imageHeight = image->h;
    SDL_Surface* padded = padToTexture(image, textureWidth, textureHeight);
    SDL_FreeSurface(image);
    if (padded == nullptr)
        return false;
    result->opaque = picturesOpaque(padded, imageWidth, imageHeight);
    const AlphaView view { padded, imageWidth, imageHeight };
    // Sampled texel for pixel, a clear pixel draws nothing; sampled smoothly, one beside a pixel
    // that shows takes some of its colour.
    const int margin = smooth ? 1 : 0;
    measureShown(view, margin, result->shown);
    measureHole(view, margin, result->hole);
    result->reach = measureReach(view);
    // Sampled smoothly, a clear pixel may take colour from its neighbours.
    result->shows = smooth ? nullptr : measureShows(view);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(
        GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, padded->pixels);
    SDL_FreeSurface(padded);
    setTextureParameters(smooth);
    result->width = imageWidth;
    result->height = imageHeight;
    result->textureWidth = textureWidth;
    result->textureHeight = textureHeight;
    return true;
}

namespace {

HostSurface* loadSampledTexture(const char* path, bool smooth)
{
    if (path == nullptr || textureRegistryCount >= TEXTURE_REGISTRY_SIZE)
        return nullptr;
    const std::string file = programFilePath(path);
    GLuint name = 0;
    glGenTextures(1, &name);
    useTexture(name);
    UploadedImage uploaded;
    if (!uploadImageTexture(file.c_str(), smooth, &uploaded)) {
        deleteTexture(name);
        return nullptr;
    }
    HostSurface* surface = newHostSurface(uploaded.width, uploaded.height);
    surface->textureWidth = uploaded.textureWidth;
    surface->textureHeight = uploaded.textureHeight;
    surface->textureName = name;
    surface->opaque = uploaded.opaque ? 1 : 0;
    surface->scanned = 1;
    surface->reach = uploaded.reach;
    surface->shows = uploaded.shows;
    for (int i = 0; i < 4; ++i) {
        surface->shown[i] = uploaded.shown[i];
        surface->hole[i] = uploaded.hole[i];
    }
    TextureRegistryEntry& entry = textureRegistry[textureRegistryCount++];
    entry.path = strdup(file.c_str());
    entry.textureName = name;
    entry.smooth = smooth;
    return surface;
}

} // namespace

HostSurface* loadTexture(const char* path)
{
    return loadSampledTexture(path, false);
}

HostSurface* loadImageTexture(const char* path)
{
    return loadSampledTexture(path, false);
}

HostSurface* loadTurnedTexture(const char* path)
{
    return loadSampledTexture(path, true);
}

void reloadAllTextures()
{
    for (int i = 0; i < textureRegistryCount; ++i) {
        useTexture(textureRegistry[i].textureName);
        UploadedImage ignored;
        if (uploadImageTexture(textureRegistry[i].path, textureRegistry[i].smooth, &ignored))
            std::free(ignored.shows);
    }
}

unsigned int newBlankTexture(int width, int height, bool smooth)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    useTexture(name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    setTextureParameters(smooth);
    return name;
}

void createRenderTexture(HostSurface* surface, int width, int height)
{
    deleteTexture(surface->textureName);
    surface->textureName = newBlankTexture(width, height, true);
}
