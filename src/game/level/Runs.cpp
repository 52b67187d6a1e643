#include "game/GameCanvas.h"

using namespace qcl::lang;

// Stand-ins of the level start and runs: the least the state machine relies on.

void GameCanvas::startLevel(std::int32_t n)
{
    ballsRemoved = 0;
    redrawBackground = true;
    clearWorld();
    debris->removeAllElements();
    popped->removeAllElements();
    floatingTexts->removeAllElements();
    nextShape = -1;
    playClockStarted = 0;
    levelComplete = false;
    level = n;
    updateLevelGoal(true);
    currentMenu->selectById(CMD_RESUME);
}

void GameCanvas::newRun(std::int32_t n)
{
    runInProgress = true;
    secondMode = gameMode != -1;
    currentMenu->setCurrent(mainMenu);
    selectedLevel = n;
    if (n > 0 && n <= LEVEL_LIMIT)
        score = 0;
    state = STATE_SLIDE_OUT;
}

DStringPtr GameCanvas::getScoreListText()
{
    return "";
}
