#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace {

// Grid size before the first layout, and the size that stands in for a missing list or a size
// that is not above 0; the cell size that stands in for such a "psize".
constexpr std::int32_t DEFAULT_GRID_COLS = 6;
constexpr std::int32_t DEFAULT_GRID_ROWS = 8;
constexpr std::int32_t DEFAULT_CELL_SIZE = 40;

// Cells of the given size and count and the closing line, in 64 bits: the sizes come from the
// settings.
std::int32_t cellsExtent(std::int32_t cellSize, std::int32_t count)
{
    return GameCanvas::clampToInt(static_cast<std::int64_t>(cellSize) * count + 1);
}

} // namespace

void GameCanvas::computeLayout(std::int32_t width, std::int32_t height)
{
    viewWidth = width;
    viewHeight = height;
    viewX = clampToInt((static_cast<std::int64_t>(screenWidth) - width) / 2);
    viewY = clampToInt((static_cast<std::int64_t>(screenHeight) - height) / 2);
    // A size of 0 or less would put every ball at one point or lose a level at its first drop.
    cellSize = positiveOr(readSize(SIZE_CELL), DEFAULT_CELL_SIZE);

    const DintArrayPtr grid = readSizes(SIZE_GRID);
    gridCols = fieldCols = positiveOr(listItem(grid, 0, DEFAULT_GRID_COLS), DEFAULT_GRID_COLS);
    gridRows = fieldRows = positiveOr(listItem(grid, 1, DEFAULT_GRID_ROWS), DEFAULT_GRID_ROWS);

    const DintArrayPtr base = readSizes(SIZE_BASE);
    baseWidth = listItem(base, 0, width);
    baseHeight = listItem(base, 1, height);

    // The view's size, the insets and the field's place come from the settings: the sums are
    // taken in 64 bits.
    const DintArrayPtr insets = readSizes(SIZE_INNER_FRAME);
    const std::int64_t left = listItem(insets, 0, 0);
    const std::int64_t top = listItem(insets, 1, 0);
    const std::int64_t right = listItem(insets, 2, 0);
    const std::int64_t bottom = listItem(insets, 3, 0);
    innerX = clampToInt(viewX + left);
    innerY = clampToInt(viewY + top);
    innerWidth = clampToInt(viewWidth - left - right);
    innerHeight = clampToInt(viewHeight - top - bottom);
    gridWidth = cellsExtent(cellSize, gridCols);
    gridHeight = cellsExtent(cellSize, gridRows);
    gridX = clampToInt(static_cast<std::int64_t>(innerX) + innerWidth / 2 - gridWidth / 2);
    gridY = clampToInt(static_cast<std::int64_t>(innerY) + innerHeight / 2 - gridHeight / 2);

    const DintArrayPtr position = readSizes(SIZE_FIELD_POSITION);
    fieldX = clampToInt(static_cast<std::int64_t>(viewX) + listItem(position, 0, 0));
    fieldY = clampToInt(static_cast<std::int64_t>(viewY) + listItem(position, 1, 0));
    fieldWidth = cellsExtent(cellSize, fieldCols);
    fieldHeight = cellsExtent(cellSize, fieldRows);
    // The field is cut at the bottom of the view; its width never is.
    const std::int64_t viewBottom = static_cast<std::int64_t>(viewY) + viewHeight;
    if (static_cast<std::int64_t>(fieldY) + fieldHeight > viewBottom)
        fieldHeight = clampToInt(viewBottom - fieldY);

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
