/*
 * Resets the shared game state for a level or a new run and lays out the high scores as text.
 * Changes of screen are made by setting state and the message fields, not by calling the next
 * screen.
 */
#include "game/GameCanvas.h"
#include "game/level/LevelTexts.h"

using namespace qcl::lang;

namespace {

// The set has no record for the level: the run ends as completed, through the game-over
// dialog and its score entry; the body keeps the text of the level just finished.
void endCompletedRun()
{
    GameCanvas::messageLines = nullptr;
    GameCanvas::state = GameCanvas::STATE_GAME_OVER;
    GameCanvas::messageText = languageText(Lang::TXT_GAME_OVER_CAPTION);
}

} // namespace

void GameCanvas::startLevel(std::int32_t n)
{
    // Checked before anything is reset, so the finished level's world stays as it was. Without
    // game data the check is skipped.
    if (gameData && (n < 1 || levelRecord(n) > levelRecordCount())) {
        endCompletedRun();
        return;
    }
    ballsRemoved = 0;
    redrawBackground = true;
    clearWorld();
    debris->removeAllElements();
    popped->removeAllElements();
    floatingTexts->removeAllElements();
    firstPieceDue = true;
    nextShape = -1;
    chainCount = 0;
    playClockStarted = 0;
    levelComplete = false;
    level = n;
    updateLevelGoal(true);
    currentMenu->selectById(CMD_RESUME);
    // updateLevelGoal may already have chosen a piece; choosing again would replace it and could
    // use up a bomb from the stock.
    if (nextShape == -1)
        chooseNextPiece();
    bumpEndTime = 0;
}

void GameCanvas::newRun(std::int32_t n)
{
    runInProgress = true;
    secondMode = gameMode != -1;
    currentMenu->setCurrent(mainMenu);
    updateMenuCommands();
    selectedLevel = n;
    // Other values of n leave the score and stocks as they were.
    if (n > 0 && n <= LEVEL_LIMIT) {
        score = 0;
        bombCount = 0;
        dynamiteCount = 0;
    }
    if (checkHighScore()) {
        messageTitle = languageText(Lang::TXT_HIGH_SCORE_TITLE);
        messageText = languageText(Lang::TXT_HIGH_SCORE_TEXT);
        messageLines = nullptr;
        state = STATE_NAME_ENTRY;
        // Name entry records the same state that the other branch enters directly.
        returnState = STATE_SLIDE_OUT;
    } else {
        state = STATE_SLIDE_OUT;
    }
}

DStringPtr GameCanvas::getScoreListText()
{
    // Rows are name, tab and score, with no line break after the last; a missing name gives an
    // empty one.
    DStringPtr text = "";
    for (std::int32_t i = 0; i < SCORE_ROWS; ++i) {
        if (i > 0)
            text = text + NEWLINE;
        const DStringPtr name
            = scoreNames->data[i] ? ptrCast<DStringPtr>(scoreNames->data[i]) : DStringPtr("");
        text = text + name + TAB + DString::valueOf(scores->data[i]);
    }
    return text;
}
