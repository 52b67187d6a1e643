#include "host/HostDraw.h"

#include <SDL/SDL_opengl.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "host/HostFrame.h"
#include "host/HostState.h"
#include "host/HostVideo.h"

namespace {

// The opacity of the current colour, as the colour calls below set it.
float drawOpacity = 1.0f;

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

// The region (x, y, width, height) of the source's texture drawn unscaled at (left, top).
void drawPiece(const HostSurface* source, int left, int top, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const float textureWidth = static_cast<float>(source->textureWidth);
    const float textureHeight = static_cast<float>(source->textureHeight);
    Quad quad;
    setCorners(quad, static_cast<float>(left), static_cast<float>(top), static_cast<float>(left) + width,
        static_cast<float>(top) + height);
    setCoordinates(
        quad, x / textureWidth, y / textureHeight, (x + width) / textureWidth, (y + height) / textureHeight);
    drawQuad(quad);
}

// The scissor box and switch as they are, in window pixels (y upwards).
struct Scissor {
    bool enabled;
    GLint box[4];
};

Scissor currentScissor()
{
    Scissor scissor;
    scissor.enabled = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, scissor.box);
    return scissor;
}

int screenHeight()
{
    return screenSurface != nullptr ? screenSurface->height : windowHeight;
}

// The clip in force in screen pixels (y downwards); everything when the scissor is off.
Box clipBox(const Scissor& scissor)
{
    if (!scissor.enabled)
        return Box { -32768, -32768, 32767, 32767 };
    return Box { scissor.box[0], screenHeight() - scissor.box[1] - scissor.box[3],
        scissor.box[0] + scissor.box[2], screenHeight() - scissor.box[1] };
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
    const Box whole { x, y, x + width, y + height };
    Cut cut { whole, Box { 0, 0, 0, 0 }, false };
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

// The region of the source drawn unscaled at (left, top), leaving out what is clear in the
// picture: blended, a pixel of alpha 0 leaves the pixel under it as it was. The pieces that show
// are cut out of the one quad by the scissor, so that every pixel samples the texture exactly
// where the whole quad would.
void drawRegion(const HostSurface* source, int left, int top, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    glBindTexture(GL_TEXTURE_2D, source->textureName);
    // An opaque picture at full opacity replaces what lies under it, blended or not; unblended,
    // the renderer need not read the pixels under it.
    const bool unblended = source->opaque != 0 && drawOpacity == 1.0f;
    if (unblended)
        glDisable(GL_BLEND);
    const Cut cut = cutOf(source, x, y, width, height);
    const Box& region = cut.region;
    const Box& hole = cut.hole;
    if (!cut.trimmed) {
        drawPiece(source, left, top, x, y, width, height);
    } else if (!isEmpty(region)) {
        const Scissor saved = currentScissor();
        // Picture pixels to window pixels, within the clip in force.
        const Box clip = clipBox(saved);
        const int dx = left - x;
        const int dy = top - y;
        glEnable(GL_SCISSOR_TEST);
        const auto piece = [&](const Box& b) {
            const Box shown = intersect(Box { b.left + dx, b.top + dy, b.right + dx, b.bottom + dy }, clip);
            if (isEmpty(shown))
                return;
            glScissor(shown.left, screenHeight() - shown.bottom, shown.right - shown.left,
                shown.bottom - shown.top);
            drawPiece(source, left, top, x, y, width, height);
        };
        if (isEmpty(hole)) {
            piece(region);
        } else {
            // Above, below, and left and right of the hole.
            piece(Box { region.left, region.top, region.right, hole.top });
            piece(Box { region.left, hole.bottom, region.right, region.bottom });
            piece(Box { region.left, hole.top, hole.left, hole.bottom });
            piece(Box { hole.right, hole.top, region.right, hole.bottom });
        }
        glScissor(saved.box[0], saved.box[1], saved.box[2], saved.box[3]);
        if (!saved.enabled)
            glDisable(GL_SCISSOR_TEST);
    }
    if (unblended)
        glEnable(GL_BLEND);
}

// Where a drawing of the region at (left, top) replaces every pixel whatever lies under it: all
// of the quad within the clip, for an opaque picture drawn whole and unblended; else nothing.
Box replacedBox(const HostSurface* source, int left, int top, int x, int y, int width, int height)
{
    const Box nothing { 0, 0, 0, 0 };
    if (source->opaque == 0 || drawOpacity != 1.0f || width <= 0 || height <= 0
        || cutOf(source, x, y, width, height).trimmed)
        return nothing;
    return intersect(Box { left, top, left + width, top + height }, clipBox(currentScissor()));
}

// The game's drawing of the region: a waiting backdrop first, without what the drawing replaces.
void drawGameRegion(const HostSurface* source, int left, int top, int x, int y, int width, int height)
{
    if (backdropWaits())
        drawPendingBackdrop(replacedBox(source, left, top, x, y, width, height));
    drawRegion(source, left, top, x, y, width, height);
}

void fillQuad(const Quad& quad, HostSurface* target, int rgb)
{
    glDisable(GL_TEXTURE_2D);
    setDrawColor(target, rgb);
    drawQuad(quad);
    glEnable(GL_TEXTURE_2D);
}

void finishFill(HostSurface* target)
{
    setDrawAlpha(static_cast<float>(target->alpha) / 255.0f);
}

int clampSize(int size)
{
    return size < 0 ? 0 : size;
}

} // namespace

DrawState saveDrawState()
{
    DrawState state;
    const Scissor scissor = currentScissor();
    state.scissorEnabled = scissor.enabled;
    for (int i = 0; i < 4; ++i)
        state.scissorBox[i] = scissor.box[i];
    state.blendEnabled = glIsEnabled(GL_BLEND) == GL_TRUE;
    glGetFloatv(GL_CURRENT_COLOR, state.color);
    state.opacity = drawOpacity;
    return state;
}

void restoreDrawState(const DrawState& state)
{
    glScissor(state.scissorBox[0], state.scissorBox[1], state.scissorBox[2], state.scissorBox[3]);
    if (state.scissorEnabled)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    if (state.blendEnabled)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glColor4fv(state.color);
    drawOpacity = state.opacity;
}

void setDrawAlpha(float opacity)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, opacity);
    drawOpacity = opacity;
}

void setDrawColor(HostSurface* target, int rgb)
{
    const float red = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    const float green = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    const float blue = static_cast<float>(rgb & 0xFF) / 255.0f;
    drawOpacity = static_cast<float>(target->alpha) / 255.0f;
    glColor4f(red, green, blue, drawOpacity);
}

void setSurfaceAlpha(HostSurface* surface, int alpha)
{
    surface->alpha = alpha;
    setDrawAlpha(static_cast<float>(alpha) / 255.0f);
}

void fillSurfaceRect(HostSurface* target, int x, int y, int width, int height, int rgb)
{
    drawPendingBackdrop(Box { 0, 0, 0, 0 });
    width = clampSize(width);
    height = clampSize(height);
    if (width > 0 && height > 0) {
        Quad quad;
        setCorners(quad, static_cast<float>(x), static_cast<float>(y), static_cast<float>(x) + width,
            static_cast<float>(y) + height);
        setCoordinates(quad, 0.0f, 0.0f, 0.0f, 0.0f);
        fillQuad(quad, target, rgb);
    }
    finishFill(target);
}

void drawSurfaceLine(HostSurface* target, int x1, int y1, int x2, int y2, int rgb)
{
    drawPendingBackdrop(Box { 0, 0, 0, 0 });
    if (x1 == x2 || y1 == y2) {
        const int left = x1 < x2 ? x1 : x2;
        const int top = y1 < y2 ? y1 : y2;
        fillSurfaceRect(target, left, top, std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1, rgb);
        return;
    }
    // Sloped lines pixel by pixel (Bresenham), at pixel centres, so that each pixel is hit once.
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    setDrawColor(target, rgb);
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    glBegin(GL_POINTS);
    for (;;) {
        glVertex2f(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        if (x == x2 && y == y2)
            break;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
    glEnd();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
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
    drawGameRegion(source, x, y, 0, 0, source->width, source->height);
}

void drawTextureRegion(
    HostSurface* target, HostSurface* source, int x, int y, int sourceX, int sourceY, int width, int height)
{
    if (target == nullptr || !hasTexture(source))
        return;
    drawGameRegion(source, x, y, sourceX, sourceY, width, height);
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
    setCoordinates(quad, 0.0f, 0.0f, width / static_cast<float>(surface->textureWidth),
        height / static_cast<float>(surface->textureHeight));
    glBindTexture(GL_TEXTURE_2D, surface->textureName);
    drawQuad(quad);
}

void setClipRect(int x, int y, int width, int height)
{
    width = clampSize(width);
    height = clampSize(height);
    const int screenHeight = screenSurface != nullptr ? screenSurface->height : windowHeight;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, screenHeight - y - height, width, height);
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
