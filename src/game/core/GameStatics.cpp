/*
 * Builds the objects held in GameCanvas's static fields at start-up and drops them at exit.
 * Control comes in through initStatics, which acts on a single priority and branches on the phase.
 * The build phase restores the initial state and then runs buildObjects; the release phase runs
 * releaseObjects, which clears the world and walks OBJECT_FIELDS from its last entry to its first.
 * The table and buildObjects must be changed together: a field built here but left out of the
 * table would not be dropped by releaseObjects.
 */
#include "game/GameCanvas.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

// Every object field of the game, in the order the initializer builds them; released in reverse.
DObjectPtr* const OBJECT_FIELDS[] = {
    &GameCanvas::classRecord,
    &GameCanvas::instance,
    &GameCanvas::rand,
    &GameCanvas::settings,
    &GameCanvas::levelConfirmMenu,
    &GameCanvas::confirmReturnMenu,
    &GameCanvas::midlet,
    &GameCanvas::canvas,
    &GameCanvas::NEWLINE,
    &GameCanvas::CR,
    &GameCanvas::TAB,
    &GameCanvas::fontCharset,
    &GameCanvas::fontMetrics,
    &GameCanvas::fontConvTable,
    &GameCanvas::fontCaseTable,
    &GameCanvas::fontImage,
    &GameCanvas::ownClass,
    &GameCanvas::resources,
    &GameCanvas::resourceIndex,
    &GameCanvas::FILL_STYLES,
    &GameCanvas::LAYOUT_KINDS,
    &GameCanvas::ALIGN_SYMBOLS,
    &GameCanvas::gameData,
    &GameCanvas::lang,
    &GameCanvas::texts,
    &GameCanvas::PARAGRAPH,
    &GameCanvas::messageText,
    &GameCanvas::timeLimitText,
    &GameCanvas::languageList,
    &GameCanvas::languageCodes,
    &GameCanvas::languageNames,
    &GameCanvas::refusedLanguages,
    &GameCanvas::language,
    &GameCanvas::messageTitle,
    &GameCanvas::goalTitle,
    &GameCanvas::goalText,
    &GameCanvas::messageLines,
    &GameCanvas::pausedText,
    &GameCanvas::pausedTitle,
    &GameCanvas::indicatorRects,
    &GameCanvas::indicatorLabels,
    &GameCanvas::indicatorValues,
    &GameCanvas::indicatorOldValues,
    &GameCanvas::indicatorNewValues,
    &GameCanvas::indicatorStyles,
    &GameCanvas::indicatorChangeTimes,
    &GameCanvas::levelPieceTable,
    &GameCanvas::extraBalls,
    &GameCanvas::indicatorCodes,
    &GameCanvas::pieceTable,
    &GameCanvas::floatingTexts,
    &GameCanvas::animators,
    &GameCanvas::debris,
    &GameCanvas::popped,
    &GameCanvas::removalEffects,
    &GameCanvas::impactAnims,
    &GameCanvas::wallParticle,
    &GameCanvas::keyboardText,
    &GameCanvas::playerName,
    &GameCanvas::keyHistory,
    &GameCanvas::bufferGraphics,
    &GameCanvas::graphics,
    &GameCanvas::screenGraphics,
    &GameCanvas::bufferImage,
    &GameCanvas::backImage,
    &GameCanvas::popupMargins,
    &GameCanvas::menuMargins,
    &GameCanvas::textMargins,
    &GameCanvas::nextPieceTypes,
    &GameCanvas::typeCounts,
    &GameCanvas::goalBlockTypes,
    &GameCanvas::currentMenu,
    &GameCanvas::mainMenu,
    &GameCanvas::levelMenu,
    &GameCanvas::soundMenu,
    &GameCanvas::languageMenu,
    &GameCanvas::exitConfirmMenu,
    &GameCanvas::newGameConfirmMenu,
    &GameCanvas::slideFromMenu,
    &GameCanvas::slideToMenu,
    &GameCanvas::scores,
    &GameCanvas::scoreNames,
    &GameCanvas::levelScores,
    &GameCanvas::particles,
    &GameCanvas::constraints,
    &GameCanvas::starX,
    &GameCanvas::starY,
    &GameCanvas::starPhase,
    &GameCanvas::starType,
    &GameCanvas::keyPattern,
    &GameCanvas::keyPattern2,
    // Set later by the game, never built here; released first.
    &GameCanvas::runner,
    &GameCanvas::fontMap,
    &GameCanvas::softLeftCommand,
    &GameCanvas::softRightCommand,
};

constexpr std::int32_t KEY_HISTORY_LENGTH = 16;
constexpr std::int32_t KEY_PATTERN_LENGTH = 5;
constexpr std::int32_t GOAL_BLOCK_TYPES = 4;
// Both hashtables, settings and resourceIndex, start with this capacity and load factor, the same
// pair that Java's Hashtable uses by default.
constexpr std::int32_t TABLE_CAPACITY = 11;
constexpr float TABLE_LOAD_FACTOR = 0.75f;

void buildObjects()
{
    // gameScreenSize takes a null classRecord as the sign that the units are not built yet and
    // then starts nothing, so this field has to be set in the build phase.
    GameCanvas::classRecord = new DClass("GameCanvas", "javax.microedition.lcdui.Canvas", nullptr, true);
    GameCanvas::rand = new DRandom();
    GameCanvas::settings = new DHashtable(TABLE_CAPACITY, TABLE_LOAD_FACTOR);
    GameCanvas::NEWLINE = "\n";
    GameCanvas::CR = "\r";
    GameCanvas::TAB = "\t";
    GameCanvas::resources = new ResArray(GameCanvas::RES_SLOTS);
    GameCanvas::resourceIndex = new DHashtable(TABLE_CAPACITY, TABLE_LOAD_FACTOR);
    GameCanvas::FILL_STYLES = GameCanvas::splitBar("solid|hgrad|vgrad");
    GameCanvas::LAYOUT_KINDS = GameCanvas::splitBar("aframe|frame|tile|splash|panel");
    GameCanvas::ALIGN_SYMBOLS = GameCanvas::splitBar("left|center|right|top|middle|bottom");
    GameCanvas::lang = new Lang();
    // Joins two copies of NEWLINE into "\n\n", so NEWLINE must already be assigned above.
    GameCanvas::PARAGRAPH = GameCanvas::NEWLINE + GameCanvas::NEWLINE;
    GameCanvas::messageText = "";
    GameCanvas::timeLimitText = "00:00";
    GameCanvas::languageList = "en";
    // The lists start empty, not null: createMenus, for one, calls size() on languageCodes without
    // a null check.
    GameCanvas::languageCodes = new DVector();
    GameCanvas::languageNames = new DVector();
    GameCanvas::refusedLanguages = new DVector();
    GameCanvas::messageTitle = "";
    GameCanvas::goalTitle = "";
    GameCanvas::messageLines = new DVector();
    GameCanvas::pausedText = "";
    GameCanvas::pausedTitle = "";
    GameCanvas::indicatorCodes = GameCanvas::splitBar("CL|E|CH|M|P");
    GameCanvas::pieceTable = new DVector();
    GameCanvas::floatingTexts = new DVector();
    GameCanvas::animators = new DVector();
    GameCanvas::debris = new DVector();
    GameCanvas::popped = new DVector();
    GameCanvas::removalEffects = new DVector();
    GameCanvas::impactAnims = new DVector();
    GameCanvas::wallParticle = new Particle(0, 0, 0, 0, 0, -2);
    GameCanvas::keyHistory = new DintArray(KEY_HISTORY_LENGTH);
    GameCanvas::typeCounts = new DintArray(GameCanvas::BLOCK_TYPE_COUNT);
    GameCanvas::goalBlockTypes = new DintArray(GOAL_BLOCK_TYPES);
    // Scores and names are flat arrays of equal length, one entry for each row of each list. With
    // 5 rows and 3 lists, for example, both would have 15 entries, at indexes 0 to 14.
    GameCanvas::scores = new DintArray(GameCanvas::SCORE_ROWS * GameCanvas::SCORE_LISTS);
    GameCanvas::scoreNames = new DStringArray(GameCanvas::SCORE_ROWS * GameCanvas::SCORE_LISTS);
    // One entry per level of the level menu; the saved record keeps the first LEVEL_LIMIT.
    GameCanvas::levelScores = new DintArray(GameCanvas::LEVEL_LIMIT + 1);
    GameCanvas::keyPattern = new DintArray(KEY_PATTERN_LENGTH);
    GameCanvas::keyPattern2 = new DintArray(KEY_PATTERN_LENGTH);
}

void releaseObjects()
{
    // The world's lists hold their members both ways; unlink them before the heads are dropped.
    GameCanvas::clearWorld();
    // The index is unsigned, so the loop counts from the table's length down to 1 and uses i - 1;
    // a test for i >= 0 would never fail. With three entries it clears indexes 2, 1 and 0. Setting
    // a field to null gives up only this reference, and fields that were never filled are simply
    // set to null again.
    for (std::size_t i = sizeof(OBJECT_FIELDS) / sizeof(OBJECT_FIELDS[0]); i > 0; --i)
        *OBJECT_FIELDS[i - 1] = nullptr;
}

} // namespace

// Builds the game's statics at start and releases them at exit, in reverse order. Fields not
// built here start as null.
void GameCanvas::initStatics(int init, int priority)
{
    // A call with another priority returns before anything is built or released, so neither phase
    // runs twice when the function is called once per priority.
    if (priority != STATICS_PRIORITY)
        return;
    if (init == STATICS_BUILD) {
        // Must come before buildObjects: in the other order, any field that the restore resets
        // would lose the object just built for it.
        restoreInitialState();
        buildObjects();
    } else if (init == STATICS_RELEASE) {
        // GameCloseSave stands after this unit in programUnits, so in a reverse release the
        // closing save runs while these objects still exist.
        releaseObjects();
    }
}
