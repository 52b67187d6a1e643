#include "host/HostTexture.h"

#include <SDL/SDL.h>
#include <SDL/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/HostDrawOrder.h"
#include "host/HostGlState.h"
#include "host/HostPaths.h"
#include "host/HostPictureFile.h"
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

// Whether every pixel of the RGBA picture has alpha 255.
bool picturesOpaque(const SDL_Surface* picture)
{
    for (int row = 0; row < picture->h; ++row) {
        const Uint8* pixel
            = static_cast<const Uint8*>(picture->pixels) + static_cast<std::size_t>(row) * picture->pitch;
        for (int column = 0; column < picture->w; ++column, pixel += 4) {
            if (pixel[3] != 0xFF)
                return false;
        }
    }
    return true;
}

// The alpha values of the RGBA picture.
struct AlphaView {
    const SDL_Surface* picture;
    int width;
    int height;

    int at(int x, int y) const
    {
        return static_cast<const Uint8*>(
            picture->pixels)[static_cast<std::size_t>(y) * picture->pitch + 4 * x + 3];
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

SDL_Surface* newRgbaSurface(int width, int height)
{
    return SDL_CreateRGBSurface(
        SDL_SWSURFACE, width, height, 32, RED_MASK, GREEN_MASK, BLUE_MASK, ALPHA_MASK);
}

// The image converted to RGBA bytes, rows of four bytes a pixel without gaps, as OpenGL reads
// them with an unpack alignment of 4.
SDL_Surface* convertToRgba(SDL_Surface* image)
{
    SDL_Surface* format = newRgbaSurface(1, 1);
    if (format == nullptr)
        return nullptr;
    SDL_Surface* converted = SDL_ConvertSurface(image, format->format, SDL_SWSURFACE);
    SDL_FreeSurface(format);
    return converted;
}

// Clear texels in the rectangle of the texture bound now, sent a band at a time from one block of
// zeros rather than from a clear picture of the texture's size.
void clearTexels(int x, int y, int width, int height)
{
    constexpr int BAND_WIDTH = 1024;
    constexpr int BAND_HEIGHT = 64;
    static const std::vector<Uint8> zeros(static_cast<std::size_t>(BAND_WIDTH) * BAND_HEIGHT * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int top = y; top < y + height; top += BAND_HEIGHT) {
        for (int left = x; left < x + width; left += BAND_WIDTH) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, std::min(BAND_WIDTH, x + width - left),
                std::min(BAND_HEIGHT, y + height - top), GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
        }
    }
}

} // namespace

namespace {

// Small pictures sampled texel for pixel share big textures, so that pictures drawn in turn
// need no change of texture: each holds its place on a shelf of a page, clear texels around it.
constexpr int ATLAS_SIZE = 1024;
constexpr int ATLAS_ITEM_LIMIT = 256;
constexpr int ATLAS_GAP = 2;

struct AtlasPage {
    GLuint name;
    int shelfX;
    int shelfY;
    int shelfHeight;
};

std::vector<AtlasPage>& atlasPages()
{
    static std::vector<AtlasPage>* pages = new std::vector<AtlasPage>();
    return *pages;
}

// The page's texture made clear, bound now.
void clearAtlasPage(GLuint name)
{
    useTexture(name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ATLAS_SIZE, ATLAS_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    clearTexels(0, 0, ATLAS_SIZE, ATLAS_SIZE);
    setTextureParameters(false);
}

bool fitsAtlas(int width, int height)
{
    return width > 0 && height > 0 && width <= ATLAS_ITEM_LIMIT && height <= ATLAS_ITEM_LIMIT;
}

// A place for a picture that fits: the page's texture name and the picture's top left.
void placeInAtlas(int width, int height, GLuint* name, int* x, int* y)
{
    std::vector<AtlasPage>& pages = atlasPages();
    if (!pages.empty()) {
        AtlasPage& page = pages.back();
        if (page.shelfX + width > ATLAS_SIZE) {
            page.shelfY += page.shelfHeight + ATLAS_GAP;
            page.shelfX = 0;
            page.shelfHeight = 0;
        }
    }
    if (pages.empty() || pages.back().shelfY + height > ATLAS_SIZE) {
        GLuint made = 0;
        glGenTextures(1, &made);
        clearAtlasPage(made);
        pages.push_back(AtlasPage { made, 0, 0, 0 });
    }
    AtlasPage& page = pages.back();
    *name = page.name;
    *x = page.shelfX;
    *y = page.shelfY;
    page.shelfX += width + ATLAS_GAP;
    page.shelfHeight = std::max(page.shelfHeight, height);
}

// The picture of the file as RGBA bytes of its own size; null when it cannot be read.
SDL_Surface* readPicture(const char* path)
{
    SDL_Surface* image = loadPictureFile(path);
    if (image == nullptr)
        return nullptr;
    SDL_Surface* picture = convertToRgba(image);
    SDL_FreeSurface(image);
    return picture;
}

// Sizes of an uploaded picture and of its texture, and the picture's place in the texture.
struct UploadedImage {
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

void measurePicture(const SDL_Surface* picture, bool smooth, UploadedImage* result)
{
    result->opaque = picturesOpaque(picture);
    const AlphaView view { picture, picture->w, picture->h };
    // Sampled texel for pixel, a clear pixel draws nothing; sampled smoothly, one beside a pixel
    // that shows takes some of its colour.
    const int margin = smooth ? 1 : 0;
    measureShown(view, margin, result->shown);
    measureHole(view, margin, result->hole);
    result->reach = measureReach(view);
    // Sampled smoothly, a clear pixel may take colour from its neighbours.
    result->shows = smooth ? nullptr : measureShows(view);
}

// Into the atlas place at (x, y) of the texture bound now.
void uploadIntoPlace(const SDL_Surface* picture, int x, int y)
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(
        GL_TEXTURE_2D, 0, x, y, picture->w, picture->h, GL_RGBA, GL_UNSIGNED_BYTE, picture->pixels);
}

// The picture padded with clear texels to power-of-two sizes as the whole of the texture bound
// now, sampled smoothly or texel for pixel; its sizes.
void uploadWhole(const SDL_Surface* picture, bool smooth, int* textureWidth, int* textureHeight)
{
    const int width = nextPowerOfTwo(picture->w);
    const int height = nextPowerOfTwo(picture->h);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    uploadIntoPlace(picture, 0, 0);
    clearTexels(picture->w, 0, width - picture->w, picture->h);
    clearTexels(0, picture->h, width, height - picture->h);
    setTextureParameters(smooth);
    *textureWidth = width;
    *textureHeight = height;
}

// A picture small enough and sampled texel for pixel takes a place in an atlas page; any other
// a texture of its own.
void uploadPicture(const SDL_Surface* picture, bool smooth, UploadedImage* result)
{
    result->inAtlas = !smooth && fitsAtlas(picture->w, picture->h);
    if (result->inAtlas) {
        GLuint page = 0;
        placeInAtlas(picture->w, picture->h, &page, &result->atlasX, &result->atlasY);
        useTexture(page);
        uploadIntoPlace(picture, result->atlasX, result->atlasY);
        result->textureName = page;
        result->textureWidth = ATLAS_SIZE;
        result->textureHeight = ATLAS_SIZE;
        return;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    useTexture(name);
    result->textureName = name;
    result->atlasX = 0;
    result->atlasY = 0;
    uploadWhole(picture, smooth, &result->textureWidth, &result->textureHeight);
}

HostSurface* loadSampledTexture(const char* path, bool smooth)
{
    if (path == nullptr || textureRegistryCount >= TEXTURE_REGISTRY_SIZE)
        return nullptr;
    SDL_Surface* picture = readPicture(programFilePath(path).c_str());
    if (picture == nullptr)
        return nullptr;
    UploadedImage uploaded {};
    uploadPicture(picture, smooth, &uploaded);
    measurePicture(picture, smooth, &uploaded);
    HostSurface* surface = newHostSurface(picture->w, picture->h);
    surface->textureWidth = uploaded.textureWidth;
    surface->textureHeight = uploaded.textureHeight;
    surface->textureName = uploaded.textureName;
    surface->atlasX = uploaded.atlasX;
    surface->atlasY = uploaded.atlasY;
    surface->opaque = uploaded.opaque ? 1 : 0;
    surface->scanned = 1;
    surface->reach = uploaded.reach;
    surface->shows = uploaded.shows;
    for (int i = 0; i < 4; ++i) {
        surface->shown[i] = uploaded.shown[i];
        surface->hole[i] = uploaded.hole[i];
    }
    TextureRegistryEntry& entry = textureRegistry[textureRegistryCount++];
    entry.picture = picture;
    entry.textureName = uploaded.textureName;
    entry.smooth = smooth;
    entry.inAtlas = uploaded.inAtlas;
    entry.atlasX = uploaded.atlasX;
    entry.atlasY = uploaded.atlasY;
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
    for (const AtlasPage& page : atlasPages())
        clearAtlasPage(page.name);
    for (int i = 0; i < textureRegistryCount; ++i) {
        const TextureRegistryEntry& entry = textureRegistry[i];
        useTexture(entry.textureName);
        if (entry.inAtlas) {
            uploadIntoPlace(entry.picture, entry.atlasX, entry.atlasY);
            continue;
        }
        int textureWidth = 0;
        int textureHeight = 0;
        uploadWhole(entry.picture, entry.smooth, &textureWidth, &textureHeight);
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

void deleteTexture(unsigned int name)
{
    if (name == 0)
        return;
    beginImmediateDraw();
    GLuint texture = name;
    glDeleteTextures(1, &texture);
    forgetTexture(name);
}

void createRenderTexture(HostSurface* surface, int width, int height)
{
    deleteTexture(surface->textureName);
    surface->textureName = newBlankTexture(width, height, true);
}
