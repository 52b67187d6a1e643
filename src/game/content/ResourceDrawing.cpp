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

// What a frame of a record shows: a region of its picture; no picture when it shows none.
struct FrameSource {
    ImagePtr image;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

FrameSource mapRecordSource(const ResPtr& res, const MapValues& values, int k)
{
    return FrameSource { firstImage(res), values.recordField(k, MapValues::FIELD_X),
        values.recordField(k, MapValues::FIELD_Y), values.recordField(k, MapValues::FIELD_WIDTH),
        values.recordField(k, MapValues::FIELD_HEIGHT) };
}

// Map frame record k at (x, y); nothing when the picture is missing.
void blitMapRecord(const GraphicsPtr& g, const ResPtr& res, const MapValues& values, int k, int x, int y)
{
    const FrameSource source = mapRecordSource(res, values, k);
    GameCanvas::blitRegion(g, source.image, x, y, source.x, source.y, source.width, source.height);
}

// Where the first animation of a map keeps each frame's offset.
enum class OffsetLayout {
    // The first step lists one part per frame, from the last frame to the first: part n-1-k holds
    // frame k's offset.
    PARTS_OF_THE_FIRST_STEP,
    // Step k holds frame k alone: duration, part count 1, frame, dx, dy.
    ONE_STEP_A_FRAME,
};

// The index of the dx of frame k's offset, among n frame records; the dy follows it.
int offsetIndex(OffsetLayout layout, int n, int k)
{
    return layout == OffsetLayout::PARTS_OF_THE_FIRST_STEP ? 8 * n + 3 - 3 * k : 5 * n + 6 + 5 * k;
}

// Map frame record k of the resource at (x, y) moved by its offset; nothing for a slot the
// settings left empty (sprites that are not where their first one says), a frame that is not
// listed or an offset outside the map.
void drawMapFrameAtOffset(const GraphicsPtr& g, int index, int k, int x, int y, OffsetLayout layout)
{
    const ResPtr res = GameCanvas::getRes(index);
    if (res == nullptr)
        return;
    const MapValues values(res->map);
    if (!values.hasRecord(k))
        return;
    const int offsetAt = offsetIndex(layout, values.recordCount(), k);
    if (!values.has(offsetAt) || !values.has(offsetAt + 1))
        return;
    blitMapRecord(g, res, values, k, x + values.at(offsetAt), y + values.at(offsetAt + 1));
}

FrameSource stripSource(const ImagePtr& image, int frame, int frameWidth, int frameHeight)
{
    if (image == nullptr || frameWidth <= 0 || frame < 0)
        return FrameSource();
    const int columns = image->getWidth() / frameWidth;
    if (columns == 0)
        return FrameSource();
    const int sourceX = frame % columns * frameWidth;
    // In 64 bits: a high frame of tall cells lies far below any picture.
    const std::int64_t sourceY = static_cast<std::int64_t>(frame / columns) * frameHeight;
    // A frame past the last whole row of cells is not in the picture.
    if (sourceY + frameHeight > image->getHeight())
        return FrameSource();
    return FrameSource { image, sourceX, static_cast<int>(sourceY), frameWidth, frameHeight };
}

FrameSource frameSource(const ResPtr& res, int frame)
{
    switch (res->type) {
    case GameCanvas::RES_IMAGE: {
        // A record without a picture (a name without a section, a missing file) shows nothing.
        const ImagePtr image = firstImage(res);
        if (frame == 0 && image != nullptr)
            return FrameSource { image, 0, 0, image->getWidth(), image->getHeight() };
        break;
    }
    case GameCanvas::RES_STRIP:
        return stripSource(firstImage(res), frame, res->frameWidth, res->frameHeight);
    case GameCanvas::RES_IMAGEMAP: {
        const DintArrayPtr& rects = res->imageMap;
        if (frame >= 0 && rects->length / 4 > frame) {
            const std::int32_t* rect = rects->data + 4 * frame;
            return FrameSource { firstImage(res), rect[0], rect[1], rect[2], rect[3] };
        }
        break;
    }
    case GameCanvas::RES_MAP: {
        const MapValues values(res->map);
        if (values.hasRecord(frame))
            return mapRecordSource(res, values, frame);
        break;
    }
    default:
        break;
    }
    return FrameSource();
}

// An alias record stands for a frame of its target, shifted by its offset: the record and frame
// it stands for; false when the target is missing.
bool followAlias(ResPtr& res, int& index, int& frame)
{
    if (!res->isAlias)
        return true;
    index = res->aliasIndex;
    frame = GameCanvas::aliasFrame(frame, res->offset);
    res = GameCanvas::getRes(index);
    return res != nullptr && frame != -1;
}

} // namespace

void GameCanvas::drawRes(const GraphicsPtr& g, int index, int frame, int x, int y, int w, int h, int anchor)
{
    ResPtr res = getRes(index);
    if (res == nullptr || frame == -1 || !followAlias(res, index, frame))
        return;
    if ((anchor & ANCHOR_RIGHT) != 0)
        x = x + w - getResWidth(index, frame);
    if ((anchor & ANCHOR_BOTTOM) != 0)
        y = y + h - getResHeight(index, frame);
    if ((anchor & ANCHOR_CENTER) != 0)
        x = x + w / 2 - getResWidth(index, frame) / 2;
    if ((anchor & ANCHOR_MIDDLE) != 0)
        y = y + h / 2 - getResHeight(index, frame) / 2;

    if (res->type == RES_IMAGE) {
        if (frame == 0 && firstImage(res) != nullptr)
            g->drawImage(firstImage(res), x, y, Graphics::HCENTER | Graphics::VCENTER);
        return;
    }
    const FrameSource source = frameSource(res, frame);
    blitRegion(g, source.image, x, y, source.x, source.y, source.width, source.height);
}

void GameCanvas::drawResTiled(const GraphicsPtr& g, int index, int frame, int x, int y, int w, int h)
{
    ResPtr res = getRes(index);
    if (res == nullptr || frame == -1 || !followAlias(res, index, frame))
        return;
    const FrameSource source = frameSource(res, frame);
    if (source.image == nullptr || g->target == nullptr || source.image->surface == nullptr
        || g->target->surface == nullptr)
        return;
    drawTextureTiled(g->target->surface, source.image->surface, x, y, w, h, source.x, source.y, source.width,
        source.height);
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
    const FrameSource source = stripSource(image, frame, frameWidth, frameHeight);
    blitRegion(g, source.image, x, y, source.x, source.y, source.width, source.height);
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
    drawMapFrameAtOffset(g, index, frame, x, y, OffsetLayout::PARTS_OF_THE_FIRST_STEP);
}

void GameCanvas::drawMapFrameAlt(const GraphicsPtr& g, int index, int, int frame, int x, int y)
{
    drawMapFrameAtOffset(g, index, frame, x, y, OffsetLayout::ONE_STEP_A_FRAME);
}

void GameCanvas::drawImageAt(const GraphicsPtr& g, const ImagePtr& image, int, int x, int y)
{
    if (image != nullptr)
        g->drawImage(image, x, y, 0);
}
