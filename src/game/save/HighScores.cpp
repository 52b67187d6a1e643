#include "game/GameCanvas.h"

using namespace qcl::lang;

bool GameCanvas::checkHighScore()
{
    scoreList = POINTS_LIST;
    scoreValue = score;
    scoreRank = -1;
    // From the bottom up, so the first row below the result wins: an equal result goes below.
    for (std::int32_t n = SCORE_ROWS - 1; n >= 0; --n) {
        const std::int32_t i = scoreList * SCORE_ROWS + n;
        if (scores->data[i] < scoreValue)
            scoreRank = i;
    }
    return scoreRank != -1;
}

void GameCanvas::insertScore()
{
    if (scoreRank == -1)
        return;
    for (std::int32_t i = (scoreList + 1) * SCORE_ROWS - 1; i > scoreRank; --i) {
        scores->data[i] = scores->data[i - 1];
        scoreNames->data[i] = scoreNames->data[i - 1];
    }
    scores->data[scoreRank] = scoreValue;
    scoreNames->data[scoreRank] = playerName;
}
