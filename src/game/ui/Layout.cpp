#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace {

// Grid size before the first layout, and the size that stands in for a missing list.
constexpr std::int32_t DEFAULT_GRID_COLS = 6;
constexpr std::int32_t DEFAULT_GRID_ROWS = 8;

} // namespace

void GameCanvas::computeLayout(std::int32_t width, std::int32_t height)
{
    viewWidth = width;
    viewHeight = height;
    viewX = (screenWidth - width) / 2;
    viewY = (screenHeight - height) / 2;
    cellSize = getSettingInt("psize");

    const DintArrayPtr grid = getSettingIntList("gridsize", nullptr);
    gridCols = fieldCols = listItem(grid, 0, DEFAULT_GRID_COLS);
    gridRows = fieldRows = listItem(grid, 1, DEFAULT_GRID_ROWS);

    const DintArrayPtr base = getSettingIntList("basesize", nullptr);
    baseWidth = listItem(base, 0, width);
    baseHeight = listItem(base, 1, height);

    const DintArrayPtr insets = getSettingIntList("iframe", nullptr);
    const std::int32_t left = listItem(insets, 0, 0);
    const std::int32_t top = listItem(insets, 1, 0);
    const std::int32_t right = listItem(insets, 2, 0);
    const std::int32_t bottom = listItem(insets, 3, 0);
    innerX = viewX + left;
    innerY = viewY + top;
    innerWidth = viewWidth - left - right;
    innerHeight = viewHeight - top - bottom;
    gridWidth = cellSize * gridCols + 1;
    gridHeight = cellSize * gridRows + 1;
    gridX = innerX + innerWidth / 2 - gridWidth / 2;
    gridY = innerY + innerHeight / 2 - gridHeight / 2;

    const DintArrayPtr position = getSettingIntList("fieldpos", nullptr);
    fieldX = viewX + listItem(position, 0, 0);
    fieldY = viewY + listItem(position, 1, 0);
    fieldWidth = cellSize * fieldCols + 1;
    fieldHeight = cellSize * fieldRows + 1;
    // The field is cut at the bottom of the view; its width never is.
    if (fieldY + fieldHeight > viewY + viewHeight)
        fieldHeight = viewY + viewHeight - fieldY;

    screenSettled = true;
    redrawBackground = true;
}

DintArrayPtr GameCanvas::slideOffset(std::int64_t elapsed, std::int64_t duration)
{
    DintArrayPtr offset = new DintArray(2);
    const std::int64_t dx = static_cast<std::int64_t>(slideEndX - slideStartX) * elapsed / duration;
    const std::int64_t dy = static_cast<std::int64_t>(slideEndY - slideStartY) * elapsed / duration;
    // The quotient's low 32 bits are added, wrapping as the 32-bit sum does.
    offset->data[0] = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(slideStartX) + static_cast<std::uint32_t>(static_cast<std::uint64_t>(dx)));
    offset->data[1] = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(slideStartY) + static_cast<std::uint32_t>(static_cast<std::uint64_t>(dy)));
    return offset;
}
