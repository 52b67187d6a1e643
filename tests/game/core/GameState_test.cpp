/*
 * Checks the static fields of GameCanvas as the fixture's unit build leaves them, before a canvas
 * object exists. The first two tests copy fields into tables of name, actual and expected value,
 * so that a failing entry is reported by name and the rest still run. The other two work on the
 * build itself: one releases and rebuilds the units, the other calls the initializer with
 * arguments that must not act. The fields are shared static state, so a test that releases the
 * units has to build them again before it ends.
 */
#include <cstdint>
#include <string>

#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"
#include "lang/DString.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;

using GameState = GameUnitsTest;

namespace {

// Casts the plain object reference back to a string. A null reference reads as "<null>", which
// keeps it apart from an empty string: goalText starts null, goalTitle starts empty.
std::string fieldText(const DObjectPtr& object)
{
    return utf8(ptrCast<DStringPtr>(object));
}

// Both numbers are 64 bits wide so that flags, 32-bit numbers and masks fit one table; a bool
// arrives as 0 or 1.
struct Value {
    const char* name;
    std::int64_t actual;
    std::int64_t expected;
};

struct Text {
    const char* name;
    DObjectPtr actual;
    const char* expected;
};

// Takes an array's length, a vector's size() or a hash table's count. Each is read while the table
// is being filled, so the object must exist by then.
struct Size {
    const char* name;
    std::int32_t actual;
    std::int32_t expected;
};

} // namespace

// ONE is 65536, so fractions are stored in units of 1/65536 and cut to whole numbers: 0.05 would
// be 3276.8 and DT holds 3276, while PI at 205881 is about 3.1415.
TEST_F(GameState, ScalarsStartWithTheirInitialValues)
{
    const Value values[] = {
        { "options", GameCanvas::options, 38880 },
        { "defaultOptions", GameCanvas::defaultOptions, 38880 },
        { "features", GameCanvas::features, 0x10CE0000 },
        { "defaultFeatures", GameCanvas::defaultFeatures, 0x10CE0000 },
        { "ONE", GameCanvas::ONE, 65536 },
        { "HALF", GameCanvas::HALF, 32768 },
        { "PI", GameCanvas::PI, 205881 },
        { "DT", GameCanvas::DT, 3276 },
        { "DAMPING", GameCanvas::DAMPING, 655 },
        { "GRAVITY_Y", GameCanvas::GRAVITY_Y, 65536 },
        { "GRAVITY_X", GameCanvas::GRAVITY_X, 0 },
        { "state", GameCanvas::state, -1 },
        { "previousState", GameCanvas::previousState, -1 },
        { "returnState", GameCanvas::returnState, 1 },
        { "level", GameCanvas::level, -1 },
        { "selectedLevel", GameCanvas::selectedLevel, 1 },
        { "prefsMarker", GameCanvas::prefsMarker, -1 },
        { "bonusMode", GameCanvas::bonusMode, -1 },
        { "gameMode", GameCanvas::gameMode, -1 },
        { "goalScore", GameCanvas::goalScore, 50 },
        { "nextShape", GameCanvas::nextShape, -1 },
        { "paletteSize", GameCanvas::paletteSize, 8 },
        { "popDuration", GameCanvas::popDuration, 1000 },
        { "spawning", GameCanvas::spawning, true },
        { "showSelectedLevel", GameCanvas::showSelectedLevel, true },
        { "draggedParticle", GameCanvas::draggedParticle, -1 },
        { "sfxVolume", GameCanvas::sfxVolume, 128 },
        { "musicVolume", GameCanvas::musicVolume, 128 },
        { "hasSound", GameCanvas::hasSound, true },
        { "muted", GameCanvas::muted, false },
        { "leftSoftkeyIndicator", GameCanvas::leftSoftkeyIndicator, 8 },
        { "rightSoftkeyIndicator", GameCanvas::rightSoftkeyIndicator, 9 },
        { "buttonTint", GameCanvas::buttonTint, 0xFFFFDD },
        { "redrawBackground", GameCanvas::redrawBackground, true },
        { "slidesEnabled", GameCanvas::slidesEnabled, true },
        { "slideTime", GameCanvas::slideTime, 300 },
        { "transitionTime", GameCanvas::transitionTime, 500 },
        { "gridCols", GameCanvas::gridCols, 6 },
        { "fieldCols", GameCanvas::fieldCols, 8 },
        { "fieldRows", GameCanvas::fieldRows, 6 },
        { "startFieldCols", GameCanvas::startFieldCols, -1 },
        { "backgroundIndex", GameCanvas::backgroundIndex, -1 },
        { "previousBackgroundIndex", GameCanvas::previousBackgroundIndex, -1 },
        { "blockRotationFrames", GameCanvas::blockRotationFrames, 4 },
        { "font4Index", GameCanvas::font4Index, -1 },
        { "framesPerSecond", GameCanvas::framesPerSecond, 50 },
        { "slideX", GameCanvas::slideX, 1000 },
        { "slideY", GameCanvas::slideY, 1000 },
        { "loaded", GameCanvas::loaded, false },
        { "resourceCount", GameCanvas::resourceCount, 0 },
        { "score", GameCanvas::score, 0 },
        { "keyState", GameCanvas::keyState, 0 },
        { "now", GameCanvas::now, 0 },
    };
    for (const Value& value : values)
        EXPECT_EQ(value.actual, value.expected) << value.name;
}

TEST_F(GameState, ObjectsStartWithTheirInitialTextsAndSizes)
{
    const Text texts[] = {
        { "NEWLINE", GameCanvas::NEWLINE, "\n" },
        { "CR", GameCanvas::CR, "\r" },
        { "TAB", GameCanvas::TAB, "\t" },
        { "PARAGRAPH", GameCanvas::PARAGRAPH, "\n\n" },
        { "timeLimitText", GameCanvas::timeLimitText, "00:00" },
        { "languageList", GameCanvas::languageList, "en" },
        { "messageText", GameCanvas::messageText, "" },
        { "messageTitle", GameCanvas::messageTitle, "" },
        { "goalTitle", GameCanvas::goalTitle, "" },
        { "pausedText", GameCanvas::pausedText, "" },
        { "pausedTitle", GameCanvas::pausedTitle, "" },
        { "goalText", GameCanvas::goalText, "<null>" },
        { "language", GameCanvas::language, "<null>" },
        { "playerName", GameCanvas::playerName, "<null>" },
        { "ALIGN_SYMBOLS[0]", GameCanvas::ALIGN_SYMBOLS->data[0], "left" },
        { "ALIGN_SYMBOLS[5]", GameCanvas::ALIGN_SYMBOLS->data[5], "bottom" },
        { "LAYOUT_KINDS[0]", GameCanvas::LAYOUT_KINDS->data[0], "aframe" },
        { "FILL_STYLES[2]", GameCanvas::FILL_STYLES->data[2], "vgrad" },
        { "indicatorCodes[0]", GameCanvas::indicatorCodes->data[0], "CL" },
        { "indicatorCodes[4]", GameCanvas::indicatorCodes->data[4], "P" },
    };
    for (const Text& entry : texts)
        EXPECT_EQ(fieldText(entry.actual), entry.expected) << entry.name;

    // levelScores has one slot more than LEVEL_LIMIT, so LEVEL_LIMIT itself is a valid index. The
    // arrays have their full length from the start, while the vectors and hash tables exist but
    // are empty.
    const Size sizes[] = {
        { "scores", GameCanvas::scores->length, 15 },
        { "scoreNames", GameCanvas::scoreNames->length, 15 },
        { "levelScores", GameCanvas::levelScores->length, GameCanvas::LEVEL_LIMIT + 1 },
        { "typeCounts", GameCanvas::typeCounts->length, 14 },
        { "goalBlockTypes", GameCanvas::goalBlockTypes->length, 4 },
        { "keyHistory", GameCanvas::keyHistory->length, 16 },
        { "keyPattern", GameCanvas::keyPattern->length, 5 },
        { "keyPattern2", GameCanvas::keyPattern2->length, 5 },
        { "resources", GameCanvas::resources->length, 64 },
        { "ALIGN_SYMBOLS", GameCanvas::ALIGN_SYMBOLS->length, 6 },
        { "LAYOUT_KINDS", GameCanvas::LAYOUT_KINDS->length, 5 },
        { "FILL_STYLES", GameCanvas::FILL_STYLES->length, 3 },
        { "indicatorCodes", GameCanvas::indicatorCodes->length, 5 },
        { "Lang::texts", Lang::texts->length, Lang::TEXT_COUNT },
        { "languageCodes", GameCanvas::languageCodes->size(), 0 },
        { "languageNames", GameCanvas::languageNames->size(), 0 },
        { "messageLines", GameCanvas::messageLines->size(), 0 },
        { "pieceTable", GameCanvas::pieceTable->size(), 0 },
        { "floatingTexts", GameCanvas::floatingTexts->size(), 0 },
        { "impactAnims", GameCanvas::impactAnims->size(), 0 },
        { "settings", GameCanvas::settings->count, 0 },
        { "resourceIndex", GameCanvas::resourceIndex->count, 0 },
    };
    for (const Size& size : sizes)
        EXPECT_EQ(size.actual, size.expected) << size.name;
    // The bound is the length of scores, yet scoreNames is indexed with it too; that works because
    // both are 15 long, as the table above expects. Unused names are null, not empty text.
    for (int i = 0; i < GameCanvas::scores->length; ++i) {
        EXPECT_EQ(GameCanvas::scores->data[i], 0);
        EXPECT_EQ(GameCanvas::scoreNames->data[i], nullptr);
    }

    // ASSERT rather than EXPECT, since the next three lines dereference the particle and a null
    // one would crash the run.
    ASSERT_NE(GameCanvas::wallParticle, nullptr);
    EXPECT_EQ(GameCanvas::wallParticle->group, -2);
    EXPECT_EQ(GameCanvas::wallParticle->x, 0);
    EXPECT_EQ(GameCanvas::wallParticle->oldX, 0);
    EXPECT_NE(GameCanvas::rand, nullptr);
    EXPECT_NE(GameCanvas::lang, nullptr);
    // The build creates helpers such as rand and lang, but no canvas, particles or main menu:
    // these references start out null.
    EXPECT_EQ(GameCanvas::instance, nullptr);
    EXPECT_EQ(GameCanvas::particles, nullptr);
    EXPECT_EQ(GameCanvas::mainMenu, nullptr);
    EXPECT_EQ(GameCanvas::texts, nullptr);
    EXPECT_EQ(GameMIDlet::canvas, nullptr);
}

// A later build starts again from the initial state, whatever the game changed in between.
TEST_F(GameState, RebuildingRestoresTheInitialState)
{
    // Two numbers and a reference are moved off their initial values first; otherwise a build that
    // restored nothing would pass the checks below.
    GameCanvas::state = GameCanvas::STATE_PLAY;
    GameCanvas::options = 0;
    GameCanvas::mainMenu = new Menu();
    // Kept across the release so that the last check can tell a newly built table from the old one
    // put back.
    DObjectPtr oldSettings = GameCanvas::settings;
    qcl::lang::releaseStaticUnits(game, gameCount);
    // mainMenu starts as null anyway, so this check has to stand before the rebuild to show that
    // the release itself cleared it.
    EXPECT_EQ(GameCanvas::mainMenu, nullptr);
    EXPECT_EQ(GameCanvas::settings, nullptr);
    qcl::lang::buildStaticUnits(game, gameCount);
    EXPECT_EQ(GameCanvas::state, GameCanvas::STATE_SPLASH);
    EXPECT_EQ(GameCanvas::options, GameCanvas::DEFAULT_OPTIONS);
    EXPECT_NE(GameCanvas::settings, oldSettings);
}

// Only the two argument pairs of the start-up convention act.
TEST_F(GameState, OtherInitializerArgumentsDoNothing)
{
    // Serves as the witness: a release would leave this field null and a build would put a new
    // object there, so an unchanged reference shows that neither ran.
    DObjectPtr settings = GameCanvas::settings;
    // The first two calls pair a known action with a wrong second argument, the third pairs the
    // right priority with an unknown action. Both arguments have to match.
    GameCanvas::initStatics(STATICS_RELEASE, 0);
    GameCanvas::initStatics(STATICS_BUILD, 0);
    GameCanvas::initStatics(2, STATICS_PRIORITY);
    EXPECT_EQ(GameCanvas::settings, settings);
}
