#include "game/GameCanvas.h"

// Stand-in of the goal check: the goal stays open.
std::int32_t GameCanvas::updateLevelGoal(bool)
{
    return level;
}
