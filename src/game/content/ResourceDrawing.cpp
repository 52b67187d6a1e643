#include "game/GameCanvas.h"
#include "game/content/MapValues.h"
#include "host/HostDraw.h"

using namespace qcl::lang;
using namespace javax::microedition::lcdui;

namespace {

// Image 0 of a record, or null.
ImagePtr firstImage(const ResPtr& res)
{
    if (res->images == nullptr || res->images->length == 0)
        return nullptr;
    return res->images->get(0);
}

// Map frame record k of the record's image 0 at (x, y); nothing when the picture is missing.
void blitMapRecord(const GraphicsPtr& g, const ResPtr& res, const MapValues& values, int k, int x, int y)
{
    GameCanvas::blitRegion(g, firstImage(res), x, y, values.recordField(k, MapValues::FIELD_X),
        values.recordField(k, MapValues::FIELD_Y), values.recordField(k, MapValues::FIELD_WIDTH),
        values.recordField(k, MapValues::FIELD_HEIGHT));
}

// Listed frame record k at (x, y) moved by the two values at offsetAt.
void drawMapFrameOffset(
    const GraphicsPtr& g, const ResPtr& res, const MapValues& values, int frame, int x, int y, int offsetAt)
{
    if (!values.has(offsetAt) || !values.has(offsetAt + 1))
        return;
    blitMapRecord(g, res, values, frame, x + values.at(offsetAt), y + values.at(offsetAt + 1));
}

} // namespace

void GameCanvas::drawRes(const GraphicsPtr& g, int index, int frame, int x, int y, int w, int h, int anchor)
{
    ResPtr res = getRes(index);
    if (res == nullptr || frame == -1)
        return;
    if (res->isAlias) {
        index = res->aliasIndex;
        frame = aliasFrame(frame, res->offset);
        res = getRes(index);
        if (res == nullptr || frame == -1)
            return;
    }
    if ((anchor & ANCHOR_RIGHT) != 0)
        x = x + w - getResWidth(index, frame);
    if ((anchor & ANCHOR_BOTTOM) != 0)
        y = y + h - getResHeight(index, frame);
    if ((anchor & ANCHOR_CENTER) != 0)
        x = x + w / 2 - getResWidth(index, frame) / 2;
    if ((anchor & ANCHOR_MIDDLE) != 0)
        y = y + h / 2 - getResHeight(index, frame) / 2;

    switch (res->type) {
    case RES_IMAGE:
        // A record without a picture (a name without a section, a missing file) draws nothing.
        if (frame == 0 && firstImage(res) != nullptr)
            g->drawImage(firstImage(res), x, y, Graphics::HCENTER | Graphics::VCENTER);
        break;
    case RES_STRIP:
        drawStripFrame(g, firstImage(res), frame, x, y, res->frameWidth, res->frameHeight);
        break;
    case RES_IMAGEMAP: {
        const DintArrayPtr& rects = res->imageMap;
        if (frame >= 0 && rects->length / 4 > frame) {
            const std::int32_t* rect = rects->data + 4 * frame;
            blitRegion(g, firstImage(res), x, y, rect[0], rect[1], rect[2], rect[3]);
        }
        break;
    }
    case RES_MAP: {
        const MapValues values(res->map);
        if (values.hasRecord(frame))
            blitMapRecord(g, res, values, frame, x, y);
        break;
    }
    default:
        break;
    }
}

void GameCanvas::drawResAnchored(const GraphicsPtr& g, int index, int frame, int x, int y, int anchor)
{
    drawRes(g, index, frame, x, y, 0, 0, anchor);
}

void GameCanvas::drawResAt(const GraphicsPtr& g, int index, int frame, int x, int y)
{
    drawRes(g, index, frame, x, y, 0, 0, 0);
}

void GameCanvas::drawStripFrame(
    const GraphicsPtr& g, const ImagePtr& image, int frame, int x, int y, int frameWidth, int frameHeight)
{
    if (image == nullptr || frameWidth <= 0 || frame < 0)
        return;
    const int columns = image->getWidth() / frameWidth;
    if (columns == 0)
        return;
    const int sourceX = frame % columns * frameWidth;
    // In 64 bits: a high frame of tall cells lies far below any picture.
    const std::int64_t sourceY = static_cast<std::int64_t>(frame / columns) * frameHeight;
    // A frame past the last whole row of cells is not in the picture.
    if (sourceY + frameHeight > image->getHeight())
        return;
    blitRegion(g, image, x, y, sourceX, static_cast<int>(sourceY), frameWidth, frameHeight);
}

void GameCanvas::blitRegion(const GraphicsPtr& g, const ImagePtr& image, int x, int y, int sourceX,
    int sourceY, int width, int height)
{
    if (image == nullptr || g->target == nullptr || image->surface == nullptr
        || g->target->surface == nullptr)
        return;
    drawTextureRegion(g->target->surface, image->surface, x, y, sourceX, sourceY, width, height);
}

void GameCanvas::drawMapFrame(const GraphicsPtr& g, int index, int frame, int x, int y)
{
    // The first step of the first animation lists one part per frame, from the last frame to
    // the first: part n-1-k holds frame k's offset.
    const ResPtr res = getRes(index);
    // A slot the settings left empty (sprites that are not where their first one says).
    if (res == nullptr)
        return;
    const MapValues values(res->map);
    if (!values.hasRecord(frame))
        return;
    const int n = values.recordCount();
    drawMapFrameOffset(g, res, values, frame, x, y, 8 * n + 3 - 3 * frame);
}

void GameCanvas::drawMapFrameAlt(const GraphicsPtr& g, int index, int, int frame, int x, int y)
{
    // Step k of the first animation holds frame k alone: duration, part count 1, frame, dx, dy.
    const ResPtr res = getRes(index);
    if (res == nullptr)
        return;
    const MapValues values(res->map);
    if (!values.hasRecord(frame))
        return;
    const int n = values.recordCount();
    drawMapFrameOffset(g, res, values, frame, x, y, 5 * n + 6 + 5 * frame);
}

void GameCanvas::drawImageAt(const GraphicsPtr& g, const ImagePtr& image, int, int x, int y)
{
    if (image != nullptr)
        g->drawImage(image, x, y, 0);
}
