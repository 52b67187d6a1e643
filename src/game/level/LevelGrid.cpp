#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace {

const char* const GRID_KEY = "gridsize";

DStringPtr number(std::int64_t value)
{
    return DString::valueOf(value);
}

// What the levels need, said of them as subject.
DStringPtr levelNeed(const DStringPtr& subject, std::int32_t rows)
{
    return subject + " need " + number(GameCanvas::MAX_FIELD_COLUMNS) + " columns and " + number(rows)
        + " rows";
}

} // namespace

std::int32_t GameCanvas::levelRows(const DbyteArrayPtr& data)
{
    // The most rows a field can show: cells of one pixel.
    for (std::int32_t rows = 1; rows <= FIELD_HEIGHT; ++rows) {
        if (checkGameData(data, MAX_FIELD_COLUMNS, rows) == nullptr)
            return rows;
    }
    return 0;
}

DStringPtr GameCanvas::gridSizeFault(const DbyteArrayPtr& data)
{
    const DStringPtr written = getSettingString(GRID_KEY);
    const DintArrayPtr grid = getSettingIntList(GRID_KEY, nullptr);
    const std::int64_t columns = listItem(grid, 0, 0);
    const std::int64_t rows = listItem(grid, 1, 0);
    DStringPtr given;
    if (written == nullptr) {
        given = DStringPtr("there is no ") + GRID_KEY;
    } else if (columns <= 0 || rows <= 0) {
        given = GRID_KEY + (" " + written) + " does not give columns and rows above 0";
    } else if (columns * cellSize > FIELD_WIDTH || rows * cellSize > FIELD_HEIGHT) {
        given = GRID_KEY + (" " + written) + " in cells of " + number(cellSize)
            + " pixels (psize) is larger than the field's " + number(FIELD_WIDTH) + " by "
            + number(FIELD_HEIGHT) + " pixels";
    } else {
        return nullptr;
    }
    const std::int32_t needed = levelRows(data);
    return needed == 0 ? given
                       : given + "; " + levelNeed(DStringPtr("the levels of ") + GAME_DATA_FILE, needed);
}

DStringPtr GameCanvas::gridMisfit(const DbyteArrayPtr& data, const DStringPtr& levelFault)
{
    const std::int32_t needed = levelRows(data);
    if (needed == 0)
        return nullptr;
    return GRID_KEY + (" " + getSettingString(GRID_KEY)) + " gives a field that the levels of "
        + GAME_DATA_FILE + " do not fit (" + levelFault + "); " + levelNeed("they", needed);
}
