/*
 * Finds out whether the grid and cell size from the settings fit the field and the game's levels,
 * and words a message when they do not. gridSizeFault checks the grid setting first and turns to
 * oversizeFault only for a readable grid that is too big; gridMisfit words the case where the
 * levels do not fit the grid. They rest on levelRows, which finds the rows the levels need by
 * trying them out. A null result means there is nothing to report.
 */
#include <algorithm>

#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace {

// These are plain C strings, so the messages below join them to a DString in brackets first; two C
// strings cannot be added.
const char* const GRID_KEY = GameCanvas::sizeKeyText(GameCanvas::SIZE_GRID);
const char* const CELL_KEY = GameCanvas::sizeKeyText(GameCanvas::SIZE_CELL);

// What the levels need, said of them as subject.
DStringPtr levelNeed(const DStringPtr& subject, std::int32_t rows)
{
    return subject + " need " + DString::valueOf(GameCanvas::MAX_FIELD_COLUMNS) + " columns and "
        + DString::valueOf(rows) + " rows";
}

// The parameters are 64 bits wide so that products of large settings cannot overflow and pass as
// small.
bool gridFits(std::int64_t columns, std::int64_t rows, std::int64_t cellSize)
{
    return columns * cellSize <= GameCanvas::FIELD_WIDTH && rows * cellSize <= GameCanvas::FIELD_HEIGHT;
}

DStringPtr fieldSize()
{
    return "the field's " + DString::valueOf(GameCanvas::FIELD_WIDTH) + " by "
        + DString::valueOf(GameCanvas::FIELD_HEIGHT) + " pixels";
}

} // namespace

// needed is the row count from levelRows, where 0 means that none was found. The cell size then
// cannot be judged against the levels, and the grid alone is blamed.
DStringPtr GameCanvas::oversizeFault(std::int32_t columns, std::int32_t rows, std::int32_t needed)
{
    if (gridFits(columns, rows, cellSize))
        return nullptr;
    // The cell is at fault when the levels' own grid does not fit in it; the grid is when it does
    // not fit in the largest cell that holds the levels' grid.
    const bool cellTooLarge = needed != 0 && !gridFits(MAX_FIELD_COLUMNS, needed, cellSize);
    // The largest cell that still holds the levels' grid. In a field of, say, 240 by 320 pixels,
    // 12 columns and 20 rows give min(20, 16) = 16.
    const std::int32_t largest
        = needed == 0 ? cellSize : std::min(FIELD_WIDTH / MAX_FIELD_COLUMNS, FIELD_HEIGHT / needed);
    // The grid is blamed only if it would still be too big after the cell shrank to that size. In
    // the same field, a 10 by 14 grid overflows with cells of 24 (336 rows of pixels) but fits
    // with 16, so only the cell is named.
    const bool gridTooLarge = needed == 0 || !gridFits(columns, rows, std::min(cellSize, largest));
    const DStringPtr written = getSettingString(CELL_KEY);
    const DStringPtr cells = written != nullptr
        ? CELL_KEY + (" " + written)
        : "a missing " + (CELL_KEY + (" (" + DString::valueOf(cellSize) + " pixels)"));
    const DStringPtr cellFault = cells + " gives cells larger than " + (gridTooLarge ? "it" : fieldSize())
        + " can hold: at most " + DString::valueOf(largest) + " pixels";
    const DStringPtr grid = GRID_KEY + (" " + getSettingString(GRID_KEY));
    if (!gridTooLarge)
        return cellFault;
    if (cellTooLarge)
        return grid + " is larger than " + fieldSize() + ", and " + cellFault;
    // The written text is quoted only when it differs from the size in use, which the message has
    // already given.
    const DStringPtr cellName = written == nullptr    ? "no " + (CELL_KEY + DStringPtr(" is given"))
        : written->equals(DString::valueOf(cellSize)) ? DStringPtr(CELL_KEY)
                                                      : CELL_KEY + (" " + written);
    return grid + " in cells of " + DString::valueOf(cellSize) + " pixels (" + cellName + ") is larger than "
        + fieldSize();
}

std::int32_t GameCanvas::levelRows(const DbyteArrayPtr& data)
{
    // The most rows a field can show: cells of one pixel.
    for (std::int32_t rows = 1; rows <= FIELD_HEIGHT; ++rows) {
        // Rows are tried from 1 up, so the first count without a fault is the smallest that suits
        // the levels; 0 means that no count did.
        if (checkGameData(data, MAX_FIELD_COLUMNS, rows) == nullptr)
            return rows;
    }
    return 0;
}

DStringPtr GameCanvas::gridSizeFault(const DbyteArrayPtr& data)
{
    const DStringPtr written = getSettingString(GRID_KEY);
    DStringPtr given
        = written == nullptr ? DStringPtr("there is no ") + GRID_KEY : sizeFault(SIZE_GRID, GRID_KEY);
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    // A null given means the setting could be read, so its two numbers can be used.
    if (given == nullptr) {
        const DintArrayPtr grid = readSizes(SIZE_GRID);
        columns = grid->data[0];
        rows = grid->data[1];
        if (columns <= 0 || rows <= 0)
            given = GRID_KEY + (" " + written) + " does not give columns and rows above 0";
        else if (gridFits(columns, rows, cellSize))
            return nullptr;
    }
    const std::int32_t needed = levelRows(data);
    // Still null here means positive numbers that failed gridFits, so oversizeFault has a fault to
    // word.
    if (given == nullptr)
        given = oversizeFault(columns, rows, needed);
    return needed == 0 ? given
                       : given + "; " + levelNeed(DStringPtr("the levels of ") + GAME_DATA_FILE, needed);
}

DStringPtr GameCanvas::gridMisfit(const DbyteArrayPtr& data, const DStringPtr& levelFault)
{
    const std::int32_t needed = levelRows(data);
    // If no row count suits the data at full width, a different grid would not help, so the grid
    // is not blamed.
    if (needed == 0)
        return nullptr;
    return GRID_KEY + (" " + getSettingString(GRID_KEY)) + " gives a field that the levels of "
        + GAME_DATA_FILE + " do not fit (" + levelFault + "); " + levelNeed("they", needed);
}
