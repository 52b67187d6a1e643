#include "game/level/PendingCalls.h"

#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace levelPending {

namespace {

constexpr std::int32_t ALIGN_CENTER = GameCanvas::SYMBOL_BASE + 1;
constexpr std::int32_t ALIGN_RIGHT = GameCanvas::SYMBOL_BASE + 2;
constexpr std::int32_t ALIGN_MIDDLE = GameCanvas::SYMBOL_BASE + 4;
constexpr std::int32_t ALIGN_BOTTOM = GameCanvas::SYMBOL_BASE + 5;

} // namespace

DintArrayPtr resolvePosition(std::int32_t x0, std::int32_t y0, std::int32_t x, std::int32_t y)
{
    DintArrayPtr result = new DintArray(3);
    if (x < GameCanvas::SYMBOL_BASE)
        result->data[0] = x0 + x;
    else if (x == ALIGN_CENTER)
        result->data[2] |= GameCanvas::ANCHOR_CENTER;
    else if (x == ALIGN_RIGHT)
        result->data[2] |= GameCanvas::ANCHOR_RIGHT;
    if (y < GameCanvas::SYMBOL_BASE)
        result->data[1] = y0 + y;
    else if (y == ALIGN_MIDDLE)
        result->data[2] |= GameCanvas::ANCHOR_MIDDLE;
    else if (y == ALIGN_BOTTOM)
        result->data[2] |= GameCanvas::ANCHOR_BOTTOM;
    return result;
}

std::int32_t getResource(const char*)
{
    return -1;
}

void savePrefs() { }

bool checkHighScore(std::int32_t score)
{
    const DintArrayPtr& scores = GameCanvas::scores;
    return score > 0 && scores && score > scores->data[GameCanvas::SCORE_ROWS - 1];
}

void selectFont(const char*) { }

void selectById(const MenuPtr&, std::int32_t) { }

void setCurrentMenu(const MenuPtr&, const MenuPtr&) { }

void updateMenuCommands() { }

} // namespace levelPending
