#include "host/HostFrame.h"

#include <SDL/SDL.h>
#include <SDL/SDL_opengl.h>

#include "host/HostDraw.h"
#include "host/HostDrawOrder.h"
#include "host/HostGlState.h"
#include "host/HostState.h"
#include "host/HostTexture.h"
#include "host/HostVideo.h"

namespace {

// One turn of the small circle every 20 s of game time, of the big one every 60 s.
constexpr int SMALL_CIRCLE_PERIOD = 20000;
constexpr int BIG_CIRCLE_PERIOD = 60000;

float turnAngle(int period)
{
    return static_cast<float>(gameTimeMillis % period) * 6.28f / static_cast<float>(period);
}

// A tile corner lies at the screen's centre.
void drawTiledGround(int width, int height)
{
    const int tileWidth = tileImage->width;
    const int tileHeight = tileImage->height;
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    for (int y = (height / 2) % tileHeight - tileHeight; y < height; y += tileHeight) {
        for (int x = (width / 2) % tileWidth - tileWidth; x < width; x += tileWidth)
            drawTexture(tileImage, x, y);
    }
}

// The tiled ground and the background column under it change only with the screen's size or
// the pictures: composed once, they are copied into a texture and drawn from there, one opaque
// quad in place of every tile and a blended column. The copy holds the very pixels that drawing
// them made, so the frame is the same.
struct BackdropCache {
    GLuint texture = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    int width = -1;
    int height = -1;
    const HostSurface* tiles = nullptr;
    const HostSurface* background = nullptr;
};

// One for the window's size and one for fullscreen's, so that a switch finds its backdrop made;
// a size that neither holds takes the one used less lately.
constexpr int BACKDROP_CACHES = 2;
BackdropCache backdropCaches[BACKDROP_CACHES];
// The one drawn from or filled last.
int lastBackdropCache = 0;

bool backdropCacheHolds(const BackdropCache& cache, int width, int height)
{
    return cache.texture != 0 && cache.width == width && cache.height == height && cache.tiles == tileImage
        && cache.background == backgroundImage;
}

// The cache that holds the backdrop of that size, or null.
BackdropCache* findBackdropCache(int width, int height)
{
    for (int i = 0; i < BACKDROP_CACHES; ++i) {
        if (backdropCacheHolds(backdropCaches[i], width, height)) {
            lastBackdropCache = i;
            return &backdropCaches[i];
        }
    }
    return nullptr;
}

void clipToColumn(int width)
{
    if (backgroundImage != nullptr)
        setClipRect(width / 2 - backgroundImage->width / 2, 0, backgroundImage->width, windowHeight);
}

void drawGroundAndColumn(int width, int height)
{
    if (tileImage != nullptr)
        drawTiledGround(width, height);
    clipToColumn(width);
    if (backgroundImage != nullptr)
        drawTexture(
            backgroundImage, (width - backgroundImage->width) / 2, (height - backgroundImage->height) / 2);
}

// Copies the virtual screen's pixels as they are now into the texture of the cache used less
// lately.
void fillBackdropCache(int width, int height)
{
    lastBackdropCache = (lastBackdropCache + 1) % BACKDROP_CACHES;
    BackdropCache& cache = backdropCaches[lastBackdropCache];
    const int textureWidth = nextPowerOfTwo(width);
    const int textureHeight = nextPowerOfTwo(height);
    if (cache.texture == 0 || cache.textureWidth != textureWidth || cache.textureHeight != textureHeight) {
        deleteTexture(cache.texture);
        // Texel for pixel: the quad lies on the pixel grid.
        cache.texture = newBlankTexture(textureWidth, textureHeight, false);
        cache.textureWidth = textureWidth;
        cache.textureHeight = textureHeight;
    }
    beginImmediateDraw();
    useTexture(cache.texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    cache.width = width;
    cache.height = height;
    cache.tiles = tileImage;
    cache.background = backgroundImage;
}

// The cache drawn opaque, leaving out the hole: the four boxes around it, each sampling the
// texels that the whole quad would, in one draw.
void drawBackdropCache(const BackdropCache& cache, int width, int height, const Box& hole)
{
    const Box boxes[4] = {
        { 0, 0, width, hole.top },
        { 0, hole.bottom, width, height },
        { 0, hole.top, hole.left, hole.bottom },
        { hole.right, hole.top, width, hole.bottom },
    };
    const int count = isEmpty(hole) ? 1 : 4;
    GLshort positions[4 * 12];
    GLfloat coordinates[4 * 12];
    int corners = 0;
    const float textureWidth = static_cast<float>(cache.textureWidth);
    const float textureHeight = static_cast<float>(cache.textureHeight);
    for (int i = 0; i < count; ++i) {
        const Box box = count == 1 ? Box { 0, 0, width, height } : boxes[i];
        if (isEmpty(box))
            continue;
        // Two triangles; the copy has its bottom row at t = 0.
        const int xs[6] = { box.left, box.right, box.left, box.right, box.left, box.right };
        const int ys[6] = { box.top, box.top, box.bottom, box.top, box.bottom, box.bottom };
        for (int k = 0; k < 6; ++k) {
            positions[2 * corners] = static_cast<GLshort>(xs[k]);
            positions[2 * corners + 1] = static_cast<GLshort>(ys[k]);
            coordinates[2 * corners] = static_cast<float>(xs[k]) / textureWidth;
            coordinates[2 * corners + 1] = static_cast<float>(height - ys[k]) / textureHeight;
            ++corners;
        }
    }
    beginImmediateDraw();
    useTexturing(true);
    useBlending(false);
    useTexture(cache.texture);
    glVertexPointer(2, GL_SHORT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    glDrawArrays(GL_TRIANGLES, 0, corners);
}

// Whether the virtual screen lies wholly in the window, so that its pixels can be read back.
bool screenInWindow(int width, int height)
{
    return width <= screenSurface->outputWidth && height <= screenSurface->outputHeight;
}

// The background column clips the circles and the frame drawn after it. The cached ground and
// column leave out the hole, whose every pixel the game's next drawing replaces; the first
// frame of a backdrop is drawn whole, since its pixels are copied into the cache.
void drawBackdrop(int width, int height, const Box& hole)
{
    const BackdropCache* cache = nullptr;
    if (tileImage == nullptr && backgroundImage == nullptr) {
        // Nothing to keep.
    } else if ((cache = findBackdropCache(width, height)) != nullptr) {
        drawBackdropCache(*cache, width, height, hole);
    } else {
        drawGroundAndColumn(width, height);
        if (screenInWindow(width, height))
            fillBackdropCache(width, height);
    }
    clipToColumn(width);
    if (smallCircleImage != nullptr) {
        drawTextureRotated(smallCircleImage, (width - smallCircleImage->width) / 2 + 300,
            (height - smallCircleImage->height) / 2 + 215, turnAngle(SMALL_CIRCLE_PERIOD));
    }
    if (bigCircleImage != nullptr) {
        drawTextureRotated(bigCircleImage, (width - bigCircleImage->width) / 2 - 394,
            (height - bigCircleImage->height) / 2 - 444, turnAngle(BIG_CIRCLE_PERIOD));
    }
    if (frameImage != nullptr)
        drawTexture(frameImage, (width - frameImage->width) / 2, (height - frameImage->height) / 2);
}

void drawPointer()
{
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    drawOwnCursor(x, y);
}

} // namespace

void drawOwnCursor(int x, int y)
{
    if (cursorImage == nullptr || !mouseInWindow || !ownCursorActive || hostPaused)
        return;
    if (x == 0 && y == 0)
        return;
    useNoScissor();
    // Neither the game's last colour nor its opacity may tint the pointer.
    setDrawAlpha(1.0f);
    drawTexture(
        cursorImage, mapPointerX(x) - cursorImage->width / 2, mapPointerY(y) - cursorImage->height / 2);
}

namespace {

// The frame's backdrop, drawn from no clip and full opacity; the clip and colour in force are
// restored afterwards.
void drawWaitingBackdrop(const Box& replaced)
{
    if (screenSurface == nullptr)
        return;
    const GlState saved = currentGlState();
    useNoScissor();
    setDrawAlpha(1.0f);
    const int width = screenSurface->width;
    const int height = screenSurface->height;
    drawBackdrop(width, height, intersect(replaced, Box { 0, 0, width, height }));
    // The software renderer's threads draw the backdrop while the game's drawing is set up.
    beginImmediateDraw();
    glFlush();
    useGlState(saved);
}

void clearToBlack()
{
    beginImmediateDraw();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace

void forgetBackdropCache()
{
    for (BackdropCache& cache : backdropCaches)
        cache = BackdropCache();
}

void renderFrame()
{
    composeFrame();
    if (screenSurface != nullptr)
        presentFrame();
}

void composeFrame()
{
    // Nothing of the previous frame's clip or colour carries over, nor what was set in OpenGL
    // between frames.
    beginImmediateDraw();
    forgetGlState();
    useNoScissor();
    clearToBlack();
    if (screenSurface == nullptr)
        return;
    setDrawAlpha(1.0f);
    // The game starts from the clip and colour that the backdrop leaves.
    clipToColumn(screenSurface->width);
    waitForNextDrawing(drawWaitingBackdrop);
    gameRepaint();
    // A paint that drew nothing has the backdrop alone.
    beginQueuedDraw(Box { 0, 0, 0, 0 });
    drawPointer();
    beginImmediateDraw();
}

void presentFrame()
{
    beginImmediateDraw();
    const bool windowSized = screenSurface != nullptr && screenSurface->outputWidth == windowWidth
        && screenSurface->outputHeight == windowHeight;
    if (windowSized || scaleMode == 0)
        SDL_GL_SwapBuffers();
    else
        presentStretched();
}

void presentStretched()
{
    if (screenSurface == nullptr)
        return;
    stretchFrame();
    SDL_GL_SwapBuffers();
}

void stretchFrame()
{
    if (!hasTexture(screenSurface) || screenSurface->outputWidth <= 0 || screenSurface->outputHeight <= 0)
        return;
    const int width = screenSurface->width;
    const int height = screenSurface->height;
    const int outputWidth = screenSurface->outputWidth;
    const int outputHeight = screenSurface->outputHeight;
    beginImmediateDraw();
    useTexture(screenSurface->textureName);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    setVirtualProjection(outputWidth, outputHeight);
    useTexturing(true);
    useBlending(false);
    useNoScissor();
    useColour(1.0f, 1.0f, 1.0f, 1.0f);
    const float sMax = static_cast<float>(width) / static_cast<float>(screenSurface->textureWidth);
    const float tMax = static_cast<float>(height) / static_cast<float>(screenSurface->textureHeight);
    // The copied frame has its bottom row at t = 0.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(0, outputHeight);
    glTexCoord2f(0.0f, tMax);
    glVertex2i(0, 0);
    glTexCoord2f(sMax, tMax);
    glVertex2i(outputWidth, 0);
    glTexCoord2f(sMax, 0.0f);
    glVertex2i(outputWidth, outputHeight);
    glEnd();
    setVirtualProjection(width, height);
}

void clearScreenTwice()
{
    useNoScissor();
    for (int i = 0; i < 2; ++i) {
        clearToBlack();
        SDL_GL_SwapBuffers();
    }
}
