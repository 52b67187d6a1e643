#include <algorithm>
#include <climits>

#include "game/GameCanvas.h"

using namespace javax::microedition::lcdui;
using namespace qcl::lang;

namespace {

constexpr std::int32_t GOAL_CODE_COUNT = 5;
constexpr std::int32_t SCORE_DIGITS = 5;
constexpr std::int32_t LEVEL_DIGITS = 2;
constexpr std::int32_t SCORE_BAR_FRAME = 33;
constexpr std::int32_t PREVIEW_CELL_FRAME = 1;
// Cells of types beyond the colour table (bonus balls and items) use frames from here on.
constexpr std::int32_t PREVIEW_EXTRA_TYPE = 8;
constexpr std::int32_t PREVIEW_EXTRA_FRAME = 9;
// Slots above this one are anchored to the bottom of the view.
constexpr std::int32_t LAST_TOP_SLOT = 2;
// The fitted rectangles shrink by (view width - base width)^2 / SHRINK_DIVISOR in 1/256.
constexpr std::int32_t FULL_SCALE = 256;
constexpr std::int32_t SHRINK_DIVISOR = 300;

// The slot's {x, y, width, height} in base-layout pixels; null for a slot that does not exist.
const DintArray* slotRect(std::int32_t slot)
{
    if (GameCanvas::indicatorRects == nullptr || slot < 0 || slot >= GameCanvas::indicatorRects->length)
        return nullptr;
    const DintArray* rect = static_cast<DintArray*>(GameCanvas::indicatorRects->data[slot].get());
    return rect != nullptr && rect->length >= 4 ? rect : nullptr;
}

bool slotTracked(std::int32_t slot)
{
    return GameCanvas::indicatorLabels != nullptr && GameCanvas::indicatorValues != nullptr
        && slot < GameCanvas::indicatorLabels->length && slot < GameCanvas::indicatorValues->length;
}

struct Box {
    std::int32_t x, y, width, height;
};

// The slot's rectangle fitted to the view: scaled about the middle and shrunk as the view
// widens past the base layout.
Box fitToView(std::int32_t slot, const DintArray* r)
{
    const std::int64_t viewWidth = GameCanvas::viewWidth;
    const std::int64_t baseWidth = GameCanvas::baseWidth;
    const std::int64_t widening = viewWidth - baseWidth;
    const std::int64_t scale = FULL_SCALE - widening * widening / SHRINK_DIVISOR;
    const std::int64_t left = (r->data[0] - baseWidth / 2) * viewWidth / baseWidth * scale / FULL_SCALE;
    const std::int64_t right
        = (r->data[0] + r->data[2] - baseWidth / 2) * viewWidth / baseWidth * scale / FULL_SCALE;
    Box box;
    box.x = GameCanvas::viewX + GameCanvas::viewWidth / 2 + static_cast<std::int32_t>(left);
    box.width = static_cast<std::int32_t>(right - left);
    box.y = GameCanvas::viewY + r->data[1];
    if (slot > LAST_TOP_SLOT)
        box.y += GameCanvas::viewHeight - GameCanvas::baseHeight;
    box.height = r->data[3];
    return box;
}

// The bar image revealed from the view's left edge up to the score's share of the target.
void drawScoreBar(const GraphicsPtr& g, const Box& box)
{
    std::int64_t percent = 0;
    if (GameCanvas::targetScore != 0) {
        percent = 100
            - (static_cast<std::int64_t>(GameCanvas::goalScore) - GameCanvas::score) * 100
                / GameCanvas::targetScore;
    }
    const std::int64_t barEnd = box.x + box.width * percent / 100;
    const std::int64_t revealed = barEnd - GameCanvas::viewX;
    const std::int32_t width
        = revealed < 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(revealed, INT32_MAX));
    g->setClip(GameCanvas::viewX, GameCanvas::viewY, width, GameCanvas::viewHeight);
    GameCanvas::drawMapFrame(
        g, GameCanvas::getResource("items"), SCORE_BAR_FRAME, GameCanvas::viewX, GameCanvas::viewY);
    GameCanvas::clipToView(g);
}

std::int32_t previewFrame(std::int32_t type)
{
    if (type < PREVIEW_EXTRA_TYPE)
        return GameCanvas::PREVIEW_FRAMES[type] + PREVIEW_CELL_FRAME;
    return PREVIEW_EXTRA_FRAME + (type - PREVIEW_EXTRA_TYPE);
}

} // namespace

void GameCanvas::drawHud(const GraphicsPtr& g, bool full)
{
    if (!loaded)
        return;
    if (goalType < 0 || goalType >= GOAL_CODE_COUNT)
        goalType = 0;
    drawIndicator(g, SCORE_INDICATOR, score, nullptr, FORMAT_NUMBER, true, -1, -1, SCORE_DIGITS);
    const std::int32_t shownLevel = showSelectedLevel ? selectedLevel : level;
    drawIndicator(g, LEVEL_INDICATOR, shownLevel, nullptr, FORMAT_NUMBER, full, -1, -1, LEVEL_DIGITS);
    const DintArray* r = slotRect(PREVIEW_INDICATOR);
    if (r != nullptr) {
        // Centred with the base layout and anchored to the bottom of the view, not scaled.
        drawPreview(g, viewX + r->data[0] + (viewWidth - baseWidth) / 2,
            viewY + r->data[1] + (viewHeight - baseHeight), r->data[2], r->data[3], full);
    }
    clipToView(g);
}

void GameCanvas::drawIndicator(const GraphicsPtr& g, std::int32_t slot, std::int32_t value,
    const DStringPtr& label, std::int32_t kind, bool force, std::int32_t, std::int32_t, std::int32_t digits)
{
    const DintArray* r = slotRect(slot);
    if (!loaded || r == nullptr || !slotTracked(slot) || baseWidth <= 0)
        return;
    const bool changed
        = label.get() != indicatorLabels->data[slot].get() || value != indicatorValues->data[slot];
    indicatorLabels->data[slot] = label;
    indicatorValues->data[slot] = value;
    if (!changed && !force)
        return;

    const DStringPtr text = kind == FORMAT_NUMBER ? zeroPad(value, digits) : label;
    const Box box = fitToView(slot, r);
    g->setClip(box.x, box.y, box.width, box.height);
    if (slot == SCORE_INDICATOR || slot == LEVEL_INDICATOR)
        selectFont(getResource("font4"));
    if (slot == SCORE_INDICATOR)
        drawScoreBar(g, box);
    drawText(g, box.x, box.y, box.width, box.height, text, ANCHOR_MIDDLE | ANCHOR_CENTER);
    selectFont(getResource("font"));
    clipToView(g);
}

void GameCanvas::drawPreview(
    const GraphicsPtr& g, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool force)
{
    if (dropCount == previewDropCount && !force)
        return;
    previewDropCount = dropCount;
    g->setClip(x, y, width, height);
    drawShape(g, nextShape, x, y, width, height, force);
}

void GameCanvas::drawShape(const GraphicsPtr& g, std::int32_t shape, std::int32_t x, std::int32_t y,
    std::int32_t width, std::int32_t height, bool)
{
    if (shape == -1 || gameData == nullptr || nextPieceTypes == nullptr)
        return;
    seekShape(shape);
    const std::int32_t cols = readByte();
    const std::int32_t rows = readByte();
    const std::int32_t cells = dataPos + 1;
    const std::int32_t items = getResource("items");
    // Neighbouring cells overlap by one pixel.
    const std::int32_t cellWidth = getResWidth(items, PREVIEW_CELL_FRAME) - 1;
    const std::int32_t cellHeight = getResHeight(items, PREVIEW_CELL_FRAME) - 1;
    const std::int32_t x0 = x + width / 2 - (cols * cellWidth + 1) / 2;
    const std::int32_t y0 = y + height / 2 - (rows * cellHeight + 1) / 2;
    // A shape larger than the next piece's type list, or one past the data, shows what fits.
    const std::int32_t count = std::min(cols * rows, nextPieceTypes->length);
    for (std::int32_t i = 0; i < count && cells + i < gameData->length; ++i) {
        const std::int32_t type = nextPieceTypes->data[i];
        if (gameData->data[cells + i] != 0 && type >= 0) {
            drawResAt(g, items, previewFrame(type), x0 + i % cols * cellWidth, y0 + i / cols * cellHeight);
        }
    }
}
