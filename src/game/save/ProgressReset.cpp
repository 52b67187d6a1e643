/*
 * Puts saved and in-memory progress back to starting values. The stored preferences are deleted
 * first, then the score tables are refilled, then the fields for options, levels and the run are
 * set. The menu is refreshed near the end, because its option marks are taken from the options and
 * features assigned before.
 */
#include "game/GameCanvas.h"
#include "lang/DExceptions.h"
#include "microedition/rms/RecordStore.h"

using namespace qcl::lang;
using javax::microedition::rms::RecordStore;

namespace {

const char* const DEFAULT_SCORE_NAME = "PLAYER";

} // namespace

void GameCanvas::resetProgress()
{
    try {
        // Deleting a store that does not exist throws; catching it lets the reset go on when
        // nothing was saved yet.
        RecordStore::deleteRecordStore("PREFS");
    } catch (DExceptionPtr) {
    }
    resetScores();
    language = firstListedLanguage();
    level = 1;
    options = defaultOptions;
    features = defaultFeatures;
    unlockFlagA = false;
    unlockFlagB = false;
    prefsMarker = -1;
    savedUnused = 0;
    // chooseGameMode copies one of the two per-mode values into highestLevel, so all three have to
    // be reset together.
    highestLevel = -1;
    highestLevelFirst = -1;
    highestLevelSecond = -1;
    goalType = 0;
    levelStartScore = 0;
    levelStartResult = 0;
    levelStartTime = 0;
    continueAvailable = 0;
    score = 0;
    currentMenu = mainMenu;
    currentMenu->applyOptionBits(features | options);
    currentMenu->setCurrent(mainMenu);
    runInProgress = false;
    redrawBackground = true;
}

void GameCanvas::resetScores()
{
    // The table keeps its 15 entries whatever the setting lists, so the saved record keeps its
    // size: missing values are 0, values past the table are ignored.
    const DintArrayPtr defaults = getSettingIntList("def_scores", nullptr);
    if (defaults != nullptr) {
        scores = new DintArray(SCORE_ROWS * SCORE_LISTS);
        for (int i = 0; i < scores->length && i < defaults->length; ++i)
            scores->data[i] = defaults->data[i];
    }
    for (int i = 0; i < scoreNames->length; ++i)
        scoreNames->data[i] = DStringPtr(DEFAULT_SCORE_NAME);
    ballsRemoved = 0;
    for (int i = 0; i < levelScores->length; ++i)
        levelScores->data[i] = 0;
}
