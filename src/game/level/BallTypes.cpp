/*
 * Picks the types of a level's balls. itemTypeBase gives the number that an item's ball types
 * count from, and fillBoard turns a byte layout into a grid of types: it draws each ball with
 * randomTypeAvoiding, which compares the draw with the neighbours that cellAt reads.
 */
#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace {

constexpr std::int32_t AVOIDING_DRAWS = 5;
constexpr std::int32_t NO_NEIGHBOUR = -1;

} // namespace

std::int32_t GameCanvas::itemTypeBase(std::int32_t item)
{
    switch (item) {
    case ITEM_BONUS:
        return TYPE_BONUS;
    case ITEM_DYNAMITE:
        return TYPE_DYNAMITE;
    case ITEM_BOMB:
        return TYPE_BOMB;
    case ITEM_CLONER:
        return TYPE_CLONER;
    case ITEM_SOLID:
        return TYPE_SOLID;
    default:
        return 0;
    }
}

std::int32_t GameCanvas::cellAt(
    const DintArrayPtr& grid, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    if (x < 0 || x >= width || y < 0 || y >= height)
        return NO_NEIGHBOUR;
    return grid->data[x + y * width];
}

// With a neighbour present the fifth draw stands even when it matches one, so a single colour (n
// of 1) still comes to an end.
std::int32_t GameCanvas::randomTypeAvoiding(
    std::int32_t n, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    if (a == NO_NEIGHBOUR && b == NO_NEIGHBOUR && c == NO_NEIGHBOUR && d == NO_NEIGHBOUR)
        return random(n);
    std::int32_t draw = 0;
    for (std::int32_t i = 0; i < AVOIDING_DRAWS; ++i) {
        draw = random(n);
        if (draw != a && draw != b && draw != c && draw != d)
            return draw;
    }
    return draw;
}

void GameCanvas::fillBoard(const DbyteArrayPtr& data, std::int32_t offset, std::int32_t base,
    std::int32_t colours, const DintArrayPtr& grid, std::int32_t columns, std::int32_t rows)
{
    const std::int32_t cells = columns * rows;
    for (std::int32_t i = 0; i < grid->length; ++i)
        grid->data[i] = NO_NEIGHBOUR;
    for (std::int32_t i = 0; i < cells && i < grid->length; ++i) {
        const std::int32_t at = offset + i;
        if (at < 0 || at >= data->length || data->data[at] == 0)
            continue;
        const std::int32_t x = i % columns;
        const std::int32_t y = i / columns;
        // The scan goes row by row, so the right and lower neighbours still read as NO_NEIGHBOUR
        // here.
        grid->data[i] = randomTypeAvoiding(colours, cellAt(grid, x + 1, y, columns, rows),
            cellAt(grid, x - 1, y, columns, rows), cellAt(grid, x, y + 1, columns, rows),
            cellAt(grid, x, y - 1, columns, rows));
    }
    // The base goes on last because the neighbour tests compare bare draws. An empty cell ends as
    // base - 1: -1 for a base of 0.
    for (std::int32_t i = 0; i < grid->length; ++i)
        grid->data[i] += base;
}
