/*
 * Draws boxes whose look comes from a resource: a background colour or gradient, then a picture,
 * tiling, frame or splash, then a caption. drawBox reads the resource's layout to choose among
 * these and hands the work to the other methods. Nearly everything repeated goes through
 * fillTiled, which skips frames without a size. Alpha set for a panel is put back afterwards,
 * because it would affect whatever is drawn next.
 */
#include "game/GameCanvas.h"

using namespace qcl::lang;
using namespace javax::microedition::lcdui;

namespace {

// As this is also a possible colour value, a frame whose solid fill is -1 is drawn without a fill.
constexpr int NO_FILL = -1;
// Boxes of the resource "frame" under the translucent-panels option.
constexpr int PANEL_ALPHA = 176;
constexpr int PANEL_ALPHA_OVER_PLAY = 224;
// A frame layout: the kind, nine parts, four side ornaments, a centre ornament.
constexpr int NINE_PATCH_ENTRIES = 10;
constexpr int SIDE_ORNAMENTS_ENTRIES = 14;
constexpr int CENTRE_ORNAMENT_ENTRIES = 15;
// Frames of the image map that a splash box makes of its picture.
constexpr int SPLASH_WHOLE = 0;
constexpr int SPLASH_TOP_ROW = 1;
constexpr int SPLASH_LEFT_COLUMN = 2;
constexpr int SPLASH_RIGHT_COLUMN = 3;
constexpr int SPLASH_BOTTOM_ROW = 4;

int channel(int colour, int shift)
{
    return (colour >> shift) & 0xFF;
}

// Each frame takes four consecutive entries, so frame 3 starts at entry 12. The array must already
// have room for them.
void setRect(const DintArrayPtr& rects, int frame, int x, int y, int width, int height)
{
    std::int32_t* rect = rects->data + 4 * frame;
    rect[0] = x;
    rect[1] = y;
    rect[2] = width;
    rect[3] = height;
}

} // namespace

void GameCanvas::drawBox(const GraphicsPtr& g, int index, int x, int y, int w, int h, const DStringPtr& text)
{
    const ResPtr res = getRes(index);
    if (res == nullptr)
        return;
    int kind = 0;
    int fill = NO_FILL;
    const DintArrayPtr& layout = res->layout;
    // A layout of exactly two entries is a position, not a kind with parameters, so its first
    // entry must not be read as a symbol.
    const bool isPosition = layout != nullptr && layout->length == 2;
    if (layout != nullptr && !isPosition && layout->length > 0)
        kind = symbolCode(layout->data[0]);

    const DintArrayPtr& background = res->background;
    if (background != nullptr && background->length > 0) {
        const int style = symbolCode(background->data[0]);
        if (style == FILL_SOLID && background->length > 1) {
            fill = background->data[1];
            // A frame's fill is left to drawNinePatch, which paints only inside the borders.
            // Filling the whole box here would show through transparent parts of the corners and
            // edges.
            if (kind != LAYOUT_FRAME) {
                g->setColor(fill);
                g->fillRect(x, y, w, h);
            }
        } else if ((style == FILL_HGRAD || style == FILL_VGRAD) && background->length > 2) {
            drawGradient(g, x, y, w, h, background->data[1], background->data[2], style);
        }
    }

    if (isPosition) {
        const DintArrayPtr p = resolvePosition(x, y, layout);
        if (res->images != nullptr)
            drawRes(g, index, 0, p->data[0], p->data[1], w, h, p->data[2]);
    } else if (kind == LAYOUT_TILE) {
        fillTiled(g, index, 0, x, y, w, h);
    } else if (kind == LAYOUT_FRAME) {
        // Only the resource "frame" turns translucent, and only while the option is set. In the
        // three states named below it is drawn more opaque.
        const bool translucent = (options & OPT_PANEL_FRAMES) != 0 && index == getResource("frame");
        if (translucent) {
            const bool overPlay
                = state == STATE_GAME_OVER || state == STATE_LEVEL_INTRO || state == STATE_LEVEL_INFO;
            g->setAlpha(overPlay ? PANEL_ALPHA_OVER_PLAY : PANEL_ALPHA);
        }
        drawNinePatch(g, index, x, y, w, h, layout, fill);
        if (translucent)
            g->setAlpha(OPAQUE);
    } else if (kind == LAYOUT_SPLASH) {
        fillSplash(g, index, res, x, y, w, h);
    }

    // The caption uses whichever font the caller has selected. A third caption entry shifts it
    // sideways after its position has been resolved.
    if (text != nullptr && res->caption != nullptr) {
        const DintArrayPtr p = resolvePosition(x, y, res->caption);
        const int dx = res->caption->length > 2 ? res->caption->data[2] : 0;
        drawText(g, p->data[0] + dx, p->data[1], w, h, text, p->data[2]);
    }
    // Runs with or without a caption, so after a box with a valid resource the font "font" is
    // requested again, whatever the caller had selected.
    selectFont(getResource("font"));
}

void GameCanvas::fillSplash(const GraphicsPtr& g, int index, const ResPtr& res, int x, int y, int w, int h)
{
    // The conversion happens once per resource: the rectangles stay in it, and later calls find
    // imageMap set. The picture's size has to be read before the map replaces the plain image.
    if (res->imageMap == nullptr) {
        // The picture's outermost rows and columns become frames of their own, to be repeated out
        // to the box's edges.
        const int width = getResWidth(index, 0);
        const int height = getResHeight(index, 0);
        DintArrayPtr rects(new DintArray(20));
        setRect(rects, SPLASH_WHOLE, 0, 0, width, height);
        setRect(rects, SPLASH_TOP_ROW, 0, 0, width, 1);
        setRect(rects, SPLASH_LEFT_COLUMN, 0, 0, 1, height);
        setRect(rects, SPLASH_RIGHT_COLUMN, width - 1, 0, 1, height);
        setRect(rects, SPLASH_BOTTOM_ROW, 0, height - 1, width, 1);
        res->imageMap = rects;
        res->type = RES_IMAGEMAP;
    }
    const int width = getResWidth(index, SPLASH_WHOLE);
    const int height = getResHeight(index, SPLASH_WHOLE);
    // Centres the picture and leaves the rest to the strips. A 100 by 50 picture in a 241 by 320
    // box at 0, 0 starts at 70, 135, with strips 70 wide on the left and 71 on the right, so the
    // odd pixel goes to the right.
    const int cx = x + w / 2 - width / 2;
    const int cy = y + h / 2 - height / 2;
    fillTiled(g, index, SPLASH_TOP_ROW, x, y, w, cy - y);
    fillTiled(g, index, SPLASH_LEFT_COLUMN, x, cy, cx - x, height);
    fillTiled(g, index, SPLASH_RIGHT_COLUMN, cx + width, cy, x + w - cx - width, height);
    fillTiled(g, index, SPLASH_BOTTOM_ROW, x, cy + height, w, y + h - cy - height);
    drawResAt(g, index, SPLASH_WHOLE, cx, cy);
}

void GameCanvas::drawNinePatch(
    const GraphicsPtr& g, int index, int x, int y, int w, int h, const DintArrayPtr& frames, int fill)
{
    // Entry 0 is the kind, and entries 1 to 9 are the parts row by row from the top left, with 5
    // in the middle. A shorter layout draws nothing, not even the fill.
    if (frames == nullptr || frames->length < NINE_PATCH_ENTRIES)
        return;
    const std::int32_t* f = frames->data;
    int widths[CENTRE_ORNAMENT_ENTRIES] = {};
    int heights[CENTRE_ORNAMENT_ENTRIES] = {};
    for (int i = 1; i < NINE_PATCH_ENTRIES; ++i) {
        widths[i] = getResWidth(index, f[i]);
        heights[i] = getResHeight(index, f[i]);
    }
    // The inside is bounded by the edge parts 4, 6, 2 and 8, not by the corners: a box 100 wide
    // with side edges of 8 leaves 84.
    const int insideX = x + widths[4];
    const int insideY = y + heights[2];
    const int insideW = w - widths[4] - widths[6];
    const int insideH = h - heights[2] - heights[8];
    if (fill != NO_FILL) {
        g->setColor(fill);
        g->fillRect(insideX, insideY, insideW, insideH);
    }
    // The middle tiles come after the colour, which stays visible only where they are transparent.
    fillTiled(g, index, f[5], insideX, insideY, insideW, insideH);

    drawResAt(g, index, f[1], x, y);
    drawRes(g, index, f[3], x, y, w, h, ANCHOR_RIGHT);
    drawRes(g, index, f[7], x, y, w, h, ANCHOR_BOTTOM);
    drawRes(g, index, f[9], x, y, w, h, ANCHOR_RIGHT | ANCHOR_BOTTOM);

    // The edges run between the corners, so their lengths come from the corner sizes, which may
    // differ from one corner to the next.
    fillTiled(g, index, f[2], x + widths[1], y, w - widths[1] - widths[3], heights[2]);
    fillTiled(g, index, f[4], x, y + heights[1], widths[4], h - heights[1] - heights[7]);
    fillTiled(g, index, f[6], x + w - widths[6], y + heights[3], widths[6], h - heights[3] - heights[9]);
    fillTiled(g, index, f[8], x + widths[7], y + h - heights[8], w - widths[7] - widths[9], heights[8]);

    // Ornaments come last so that they lie over the edges. A layout with the centre ornament has
    // the four side ones as well.
    if (frames->length >= SIDE_ORNAMENTS_ENTRIES) {
        drawRes(g, index, f[10], x, y, w, h, ANCHOR_CENTER | ANCHOR_TOP);
        drawRes(g, index, f[11], x, y, w, h, ANCHOR_MIDDLE | ANCHOR_LEFT);
        drawRes(g, index, f[12], x, y, w, h, ANCHOR_MIDDLE | ANCHOR_RIGHT);
        drawRes(g, index, f[13], x, y, w, h, ANCHOR_BOTTOM | ANCHOR_CENTER);
    }
    if (frames->length >= CENTRE_ORNAMENT_ENTRIES)
        drawRes(g, index, f[14], x, y, w, h, ANCHOR_MIDDLE | ANCHOR_CENTER);
}

void GameCanvas::fillTiled(const GraphicsPtr& g, int index, int frame, int x, int y, int w, int h)
{
    // The tiles are as large as the frame says; the last ones are cut at the box.
    if (getResWidth(index, frame) > 0 && getResHeight(index, frame) > 0)
        drawResTiled(g, index, frame, x, y, w, h);
}

void GameCanvas::drawGradient(const GraphicsPtr& g, int x, int y, int w, int h, int from, int to, int style)
{
    const bool horizontal = style == FILL_HGRAD;
    const int first = horizontal ? x : y;
    const int count = horizontal ? w : h;
    if (count <= 0)
        return;
    for (int t = 0; t < count; ++t) {
        int rgb = 0;
        for (int shift = 16; shift >= 0; shift -= 8) {
            const int start = channel(from, shift);
            // Each channel is interpolated on its own. Dividing by count keeps the last line just
            // short of the end colour: 0 to 255 over four lines gives 0, 63, 127 and 191.
            const int value = start + (channel(to, shift) - start) * t / count;
            rgb |= (value & 0xFF) << shift;
        }
        g->setColor(rgb);
        const int i = first + t;
        if (horizontal)
            g->drawLine(i, y, i, y + h - 1);
        else
            g->drawLine(x, i, x + w - 1, i);
    }
    // The last shade would otherwise tint every picture drawn after the box.
    g->setColor(WHITE);
}
