#include "host/HostDraw.h"

#include <SDL/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "host/HostDrawOrder.h"
#include "host/HostGlState.h"
#include "host/HostQuadBatches.h"
#include "host/HostState.h"
#include "host/HostVideo.h"

namespace {

// Quads are strips of four corners: top left, top right, bottom left, bottom right.
struct Quad {
    GLshort positions[8];
    GLfloat coordinates[8];
};

GLshort toShort(float value)
{
    return static_cast<GLshort>(static_cast<std::int32_t>(value));
}

void setCorners(Quad& quad, float left, float top, float right, float bottom)
{
    const float xs[4] = { left, right, left, right };
    const float ys[4] = { top, top, bottom, bottom };
    for (int i = 0; i < 4; ++i) {
        quad.positions[2 * i] = toShort(xs[i]);
        quad.positions[2 * i + 1] = toShort(ys[i]);
    }
}

void setCoordinates(Quad& quad, float s0, float t0, float s1, float t1)
{
    const GLfloat coordinates[8] = { s0, t0, s1, t0, s0, t1, s1, t1 };
    for (int i = 0; i < 8; ++i)
        quad.coordinates[i] = coordinates[i];
}

void drawQuad(const Quad& quad)
{
    glVertexPointer(2, GL_SHORT, 0, quad.positions);
    glTexCoordPointer(2, GL_FLOAT, 0, quad.coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// The opacity of the current colour, as the colour calls below set it.
float drawOpacity()
{
    return currentGlState().colour[3];
}

int screenWidth()
{
    return screenSurface != nullptr ? screenSurface->width : windowWidth;
}

int screenHeight()
{
    return screenSurface != nullptr ? screenSurface->height : windowHeight;
}

// Where quads can lie: the range of their corners.
const Box EVERYWHERE { -32768, -32768, 32767, 32767 };
const Box NOTHING { 0, 0, 0, 0 };
// Pixels a turned picture may reach beyond its measured reach.
constexpr int TURNED_MARGIN = 4;

int clampToInt(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The box of that corner and size, its far edges kept in the int range.
Box boxAt(int x, int y, int width, int height)
{
    return Box { x, y, clampToInt(static_cast<std::int64_t>(x) + width),
        clampToInt(static_cast<std::int64_t>(y) + height) };
}

// The box moved by (dx, dy), its edges kept in the int range.
Box movedBox(const Box& box, std::int64_t dx, std::int64_t dy)
{
    return Box { clampToInt(box.left + dx), clampToInt(box.top + dy), clampToInt(box.right + dx),
        clampToInt(box.bottom + dy) };
}

// The clip in force in screen pixels (y downwards); everywhere when the scissor is off.
Box clipBox()
{
    const GlState& state = currentGlState();
    if (!state.scissorEnabled)
        return EVERYWHERE;
    const int* box = state.scissorBox;
    return Box { box[0], screenHeight() - box[1] - box[3], box[0] + box[2], screenHeight() - box[1] };
}

// What a drawing can change: the clip in force within the screen.
Box visibleBox()
{
    return intersect(clipBox(), Box { 0, 0, screenWidth(), screenHeight() });
}

// What of the source's region (x, y, width, height) can show: the region within the picture's
// shown box, and the clear hole inside that.
struct Cut {
    Box region;
    Box hole;
    // Whether anything of the whole region is left out.
    bool trimmed;
};

Cut cutOf(const HostSurface* source, int x, int y, int width, int height)
{
    const Box whole = boxAt(x, y, width, height);
    Cut cut { whole, NOTHING, false };
    if (source->scanned != 0) {
        cut.region = intersect(
            whole, Box { source->shown[0], source->shown[1], source->shown[2], source->shown[3] });
        cut.hole = intersect(
            cut.region, Box { source->hole[0], source->hole[1], source->hole[2], source->hole[3] });
    }
    cut.trimmed = cut.region.left != whole.left || cut.region.top != whole.top
        || cut.region.right != whole.right || cut.region.bottom != whole.bottom || !isEmpty(cut.hole);
    return cut;
}

// The pieces of the cut that show, the picture's pixel (px, py) at the screen's (px + dx, py + dy),
// within the box visible.
void addPieces(
    const HostSurface* source, const Cut& cut, std::int64_t dx, std::int64_t dy, const Box& visible)
{
    const Box& region = cut.region;
    const Box& hole = cut.hole;
    Box pieces[4] = { region, {}, {}, {} };
    int count = 1;
    if (!isEmpty(hole)) {
        // Above, below, and left and right of the hole.
        pieces[0] = Box { region.left, region.top, region.right, hole.top };
        pieces[1] = Box { region.left, hole.bottom, region.right, region.bottom };
        pieces[2] = Box { region.left, hole.top, hole.left, hole.bottom };
        pieces[3] = Box { hole.right, hole.top, region.right, hole.bottom };
        count = 4;
    }
    for (int i = 0; i < count; ++i) {
        const Box shown = intersect(movedBox(pieces[i], dx, dy), visible);
        // A piece that shows lies on the screen, its texels in the picture: dx and dy are small.
        if (!isEmpty(shown))
            queueQuad(source, shown.left, shown.top, shown.right, shown.bottom, static_cast<int>(dx),
                static_cast<int>(dy));
    }
}

// Textured drawing from the source: an opaque picture at full opacity replaces what lies under
// it, blended or not; unblended, the renderer need not read the pixels under it.
void useSource(const HostSurface* source)
{
    useTexturing(true);
    useTexture(source->textureName);
    useBlending(!(source->opaque != 0 && drawOpacity() == 1.0f));
}

// Where the drawing of the cut at (left, top) replaces every pixel whatever lies under it: all
// of the quad within the clip, for an opaque picture drawn whole and unblended; else nothing.
Box replacedBox(const HostSurface* source, const Cut& cut, int left, int top, int width, int height)
{
    if (source->opaque == 0 || drawOpacity() != 1.0f || cut.trimmed)
        return NOTHING;
    return intersect(boxAt(left, top, width, height), clipBox());
}

// The region of the source drawn unscaled at (left, top), leaving out what is clear in the
// picture: blended, a pixel of alpha 0 leaves the pixel under it as it was. The pieces that show
// are quads of their own, each sampling the texels that the whole quad would at the same pixels;
// they join the queue once its state is the source's.
void drawRegion(const HostSurface* source, int left, int top, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0) {
        beginQueuedDraw(NOTHING);
        return;
    }
    const Cut cut = cutOf(source, x, y, width, height);
    beginQueuedDraw(replacedBox(source, cut, left, top, width, height));
    if (isEmpty(cut.region))
        return;
    useSource(source);
    addPieces(
        source, cut, static_cast<std::int64_t>(left) - x, static_cast<std::int64_t>(top) - y, EVERYWHERE);
}

// The first and the end index of the tiles of size `size` from `start` that meet [from, to).
void tileRange(std::int64_t start, std::int64_t size, std::int64_t from, std::int64_t to, std::int64_t* first,
    std::int64_t* end)
{
    *first = from > start ? (from - start) / size : 0;
    *end = (to - start + size - 1) / size;
}

// A fill at full opacity replaces the pixels under it, blended or not; unblended, the renderer
// need not read them.
bool opaqueFill(const HostSurface* target)
{
    return target->alpha == 255;
}

void finishFill(HostSurface* target)
{
    setDrawAlpha(static_cast<float>(target->alpha) / 255.0f);
}

int clampSize(int size)
{
    return size < 0 ? 0 : size;
}

// The box in the colour with the target's opacity, cut to what can show; afterwards the current
// colour is white with that opacity.
void fillBox(HostSurface* target, const Box& box, int rgb)
{
    const Box shown = intersect(box, visibleBox());
    beginImmediateDraw(opaqueFill(target) ? shown : NOTHING);
    if (!isEmpty(shown)) {
        Quad quad;
        setCorners(quad, static_cast<float>(shown.left), static_cast<float>(shown.top),
            static_cast<float>(shown.right), static_cast<float>(shown.bottom));
        setCoordinates(quad, 0.0f, 0.0f, 0.0f, 0.0f);
        useTexturing(false);
        useBlending(!opaqueFill(target));
        setDrawColor(target, rgb);
        drawQuad(quad);
    }
    finishFill(target);
}

// The points of the sloped line from (x1, y1) to (x2, y2), both ends included, that lie in the
// box. They are the pixels of the Bresenham walk from (x1, y1): each step moves one pixel along
// the longer axis, and the other axis has moved by its share of the steps, halves rounded up.
// Each point is found on its own, so that only the steps within the box are taken.
void addLinePoints(int x1, int y1, int x2, int y2, const Box& box)
{
    if (isEmpty(box))
        return;
    const std::int64_t lengthX = std::abs(static_cast<std::int64_t>(x2) - x1);
    const std::int64_t lengthY = std::abs(static_cast<std::int64_t>(y2) - y1);
    const bool alongX = lengthX >= lengthY;
    const std::uint64_t majorLength = static_cast<std::uint64_t>(alongX ? lengthX : lengthY);
    const std::uint64_t minorLength = static_cast<std::uint64_t>(alongX ? lengthY : lengthX);
    const std::int64_t majorStart = alongX ? x1 : y1;
    const std::int64_t minorStart = alongX ? y1 : x1;
    const int majorStep = (alongX ? x1 < x2 : y1 < y2) ? 1 : -1;
    const int minorStep = (alongX ? y1 < y2 : x1 < x2) ? 1 : -1;
    const std::int64_t majorFrom = alongX ? box.left : box.top;
    const std::int64_t majorTo = alongX ? box.right : box.bottom;
    const std::int64_t minorFrom = alongX ? box.top : box.left;
    const std::int64_t minorTo = alongX ? box.bottom : box.right;
    // The steps whose coordinate along the longer axis lies in the box.
    const std::int64_t first
        = std::max<std::int64_t>(0, majorStep > 0 ? majorFrom - majorStart : majorStart - (majorTo - 1));
    const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(majorLength),
        majorStep > 0 ? majorTo - 1 - majorStart : majorStart - majorFrom);
    for (std::int64_t step = first; step <= last; ++step) {
        // Below 2^64, as both lengths are below 2^32.
        const std::uint64_t share = static_cast<std::uint64_t>(step) * minorLength;
        const std::uint64_t halfUp = 2 * (share % majorLength) >= majorLength ? 1 : 0;
        const std::int64_t minorMoved = static_cast<std::int64_t>(share / majorLength + halfUp);
        const std::int64_t along = majorStart + majorStep * step;
        const std::int64_t across = minorStart + minorStep * minorMoved;
        if (across < minorFrom || across >= minorTo)
            continue;
        const std::int64_t x = alongX ? along : across;
        const std::int64_t y = alongX ? across : along;
        glVertex2f(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    }
}

} // namespace

void setDrawAlpha(float opacity)
{
    useBlending(true);
    useColour(1.0f, 1.0f, 1.0f, opacity);
}

void setDrawColor(HostSurface* target, int rgb)
{
    const float red = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    const float green = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    const float blue = static_cast<float>(rgb & 0xFF) / 255.0f;
    useColour(red, green, blue, static_cast<float>(target->alpha) / 255.0f);
}

void setSurfaceAlpha(HostSurface* surface, int alpha)
{
    surface->alpha = alpha;
    setDrawAlpha(static_cast<float>(alpha) / 255.0f);
}

void fillSurfaceRect(HostSurface* target, int x, int y, int width, int height, int rgb)
{
    fillBox(target, boxAt(x, y, clampSize(width), clampSize(height)), rgb);
}

void drawSurfaceLine(HostSurface* target, int x1, int y1, int x2, int y2, int rgb)
{
    if (x1 == x2 || y1 == y2) {
        fillBox(target,
            Box { std::min(x1, x2), std::min(y1, y2), clampToInt(std::max<std::int64_t>(x1, x2) + 1),
                clampToInt(std::max<std::int64_t>(y1, y2) + 1) },
            rgb);
        return;
    }
    // Sloped lines pixel by pixel, at pixel centres, so that each pixel is hit once.
    beginImmediateDraw();
    useTexturing(false);
    useBlending(true);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    setDrawColor(target, rgb);
    glBegin(GL_POINTS);
    addLinePoints(x1, y1, x2, y2, visibleBox());
    glEnd();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    finishFill(target);
}

void drawTexture(HostSurface* surface, int x, int y)
{
    if (!hasTexture(surface))
        return;
    drawRegion(surface, x, y, 0, 0, surface->width, surface->height);
}

void drawSurfaceImage(HostSurface* target, HostSurface* source, int x, int y)
{
    if (target == nullptr || !hasTexture(source))
        return;
    drawRegion(source, x, y, 0, 0, source->width, source->height);
}

void drawTextureRegion(
    HostSurface* target, HostSurface* source, int x, int y, int sourceX, int sourceY, int width, int height)
{
    if (target == nullptr || !hasTexture(source))
        return;
    drawRegion(source, x, y, sourceX, sourceY, width, height);
}

void drawTextureTiled(HostSurface* target, HostSurface* source, int x, int y, int boxWidth, int boxHeight,
    int sourceX, int sourceY, int width, int height)
{
    if (target == nullptr || !hasTexture(source) || width <= 0 || height <= 0 || boxWidth <= 0
        || boxHeight <= 0)
        return;
    const Cut cut = cutOf(source, sourceX, sourceY, width, height);
    const Box visible = intersect(boxAt(x, y, boxWidth, boxHeight), visibleBox());
    // Opaque tiles drawn whole and unblended replace every pixel of the box they cover.
    const bool replacing = source->opaque != 0 && drawOpacity() == 1.0f && !cut.trimmed;
    beginQueuedDraw(replacing ? visible : NOTHING);
    if (isEmpty(visible) || isEmpty(cut.region))
        return;
    std::int64_t firstColumn = 0, endColumn = 0, firstRow = 0, endRow = 0;
    tileRange(x, width, visible.left, visible.right, &firstColumn, &endColumn);
    tileRange(y, height, visible.top, visible.bottom, &firstRow, &endRow);
    useSource(source);
    for (std::int64_t row = firstRow; row < endRow; ++row) {
        const std::int64_t dy = y + row * height - sourceY;
        for (std::int64_t column = firstColumn; column < endColumn; ++column)
            addPieces(source, cut, x + column * width - sourceX, dy, visible);
    }
}

void drawTextureRotated(HostSurface* surface, int x, int y, float angle)
{
    if (!hasTexture(surface))
        return;
    const float width = static_cast<float>(surface->width);
    const float height = static_cast<float>(surface->height);
    const float centreX = static_cast<float>(x + surface->width / 2);
    const float centreY = static_cast<float>(y + surface->height / 2);
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    const float xs[4] = { static_cast<float>(x), x + width, static_cast<float>(x), x + width };
    const float ys[4] = { static_cast<float>(y), static_cast<float>(y), y + height, y + height };
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        const float px = xs[i] - centreX;
        const float py = ys[i] - centreY;
        quad.positions[2 * i] = toShort(centreX + px * c - py * s);
        quad.positions[2 * i + 1] = toShort(centreY + px * s + py * c);
    }
    const float textureWidth = static_cast<float>(surface->textureWidth);
    const float textureHeight = static_cast<float>(surface->textureHeight);
    const float left = static_cast<float>(surface->atlasX);
    const float top = static_cast<float>(surface->atlasY);
    setCoordinates(quad, left / textureWidth, top / textureHeight, (left + width) / textureWidth,
        (top + height) / textureHeight);
    beginImmediateDraw();
    useTexturing(true);
    useTexture(surface->textureName);
    useBlending(true);
    if (surface->scanned == 0) {
        drawQuad(quad);
        return;
    }
    // Cut to the square around what can show of the picture at any angle; the margin takes in
    // the smooth sampling's reach and the rounding of the corners.
    const int reach = surface->reach + TURNED_MARGIN;
    const int middleX = static_cast<int>(centreX);
    const int middleY = static_cast<int>(centreY);
    const Box reached = intersect(
        Box { middleX - reach, middleY - reach, middleX + reach + 1, middleY + reach + 1 }, clipBox());
    if (isEmpty(reached))
        return;
    const GlState saved = currentGlState();
    setClipRect(reached.left, reached.top, reached.right - reached.left, reached.bottom - reached.top);
    drawQuad(quad);
    useScissor(saved.scissorEnabled, saved.scissorBox[0], saved.scissorBox[1], saved.scissorBox[2],
        saved.scissorBox[3]);
}

void setClipRect(int x, int y, int width, int height)
{
    // Cut to where quads can lie, so that the box counted from the bottom stays in range.
    const Box clip = intersect(boxAt(x, y, clampSize(width), clampSize(height)), EVERYWHERE);
    useScissor(true, clip.left, screenHeight() - clip.bottom, std::max(0, clip.right - clip.left),
        std::max(0, clip.bottom - clip.top));
}

void setSurfaceClip(HostSurface*, int x, int y, int width, int height)
{
    setClipRect(x, y, width, height);
}

void flushSurface(HostSurface*) { }

int getSurfaceWidth(const HostSurface* surface)
{
    return surface != nullptr ? surface->width : 0;
}

int getSurfaceHeight(const HostSurface* surface)
{
    return surface != nullptr ? surface->height : 0;
}
