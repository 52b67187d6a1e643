/*
 * Gives false for a null list, for zero or negative scores, and for a tie with row SCORE_ROWS - 1.
 */
#include "game/level/PendingCalls.h"

#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace levelPending {

bool checkHighScore(std::int32_t score)
{
    const DintArrayPtr& scores = GameCanvas::scores;
    return score > 0 && scores && score > scores->data[GameCanvas::SCORE_ROWS - 1];
}

} // namespace levelPending
