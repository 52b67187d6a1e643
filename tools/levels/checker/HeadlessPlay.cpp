/*
 * Plays levels without a window by driving the game's static state directly. The library's static
 * units live as long as the HeadlessPlay object, while the platform and game units are built by
 * buildGame and dropped by releaseGame around each query or run. Since the game is held in
 * statics, only one can exist at a time, and results have to be copied out before releaseGame. A
 * run starts a record, then alternates the player's input with updatePlay until the game is lost,
 * the goal check answers or the time given is used up.
 */
#include "HeadlessPlay.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "Players.h"
#include "game/GameCanvas.h"
#include "game/core/GameUnits.h"
#include "io/ResourceRoot.h"
#include "lang/DStaticUnits.h"
#include "microedition/MidpStaticUnits.h"
#include "util/DRandom.h"

using namespace qcl::lang;

namespace {

constexpr std::int32_t CELL_PIXELS = 40;
constexpr std::int32_t MAX_FIELD_COLUMNS = 8;
constexpr std::int32_t LINK_RANGE = 1;
constexpr std::int32_t ROTATION_FRAMES = 4;
constexpr std::int32_t NEXT_PIECE_CELLS = 12;
// The frame clock runs on from a start of its own, as it does in the program.
constexpr std::int64_t START_NOW = 100000;

constexpr std::int32_t BONUS_KINDS = 3;

// The bonus types are a run of three values starting at TYPE_BONUS, the upper end excluded.
bool isSpecialType(std::int32_t type)
{
    return (type >= GameCanvas::TYPE_BONUS && type < GameCanvas::TYPE_BONUS + BONUS_KINDS)
        || type == GameCanvas::TYPE_BOMB || type == GameCanvas::TYPE_DYNAMITE
        || type == GameCanvas::TYPE_CLONER;
}

// The ids of the fixed special balls of the level's objects.
std::set<std::int32_t> fixedSpecialIds()
{
    std::set<std::int32_t> ids;
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        if (p->fixed && p->group < 0 && isSpecialType(p->type))
            ids.insert(p->id);
    }
    return ids;
}

// Counts the particles whose id is in the set, which relies on an id belonging to one particle. An
// empty set counts as present, so a level without such balls never reports one gone.
bool allPresent(const std::set<std::int32_t>& ids)
{
    std::size_t found = 0;
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get())
        found += ids.count(p->id);
    return found == ids.size();
}

bool playerActs()
{
    return GameCanvas::joyX != 0 || GameCanvas::joyY != 0 || GameCanvas::keyFire != 0
        || GameCanvas::pointerDown != 0;
}

// Whether the goal itself is met, leaving a time limit out of the answer.
bool goalMetWithoutLimit()
{
    // A limit of -1 means none. The real one is put back before returning, because the run's own
    // checks read it again.
    const std::int32_t limit = GameCanvas::timeLimit;
    GameCanvas::timeLimit = -1;
    // The goal check answers with a level number, and a number other than the current one means
    // that the level is over.
    const bool met = GameCanvas::levelAfterGoal() != GameCanvas::level;
    GameCanvas::timeLimit = limit;
    return met;
}

} // namespace

HeadlessPlay::HeadlessPlay(const std::vector<std::uint8_t>& data, FieldSize field)
    : data(data)
    , field(field)
{
    libraryUnits = libraryStaticUnits(&libraryCount);
    buildStaticUnits(libraryUnits, libraryCount);
    // Loading a level saves the progress and a hint looks up its picture: both go to a folder
    // of the checker's own.
    std::string pattern = (std::filesystem::temp_directory_path() / "pellumo-levels-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    folder = pattern;
    std::filesystem::create_directories(folder + "/res");
    useDataFolder(0);
    qcl::io::setResourceRoot(folder);
}

// Gives each worker number its own folder, data0, data1 and so on. The variable holds for the
// whole process, so it keeps workers apart only when they are separate processes.
void HeadlessPlay::useDataFolder(std::int32_t worker)
{
    setenv("XDG_DATA_HOME", (folder + "/data" + std::to_string(worker)).c_str(), 1);
}

HeadlessPlay::~HeadlessPlay()
{
    releaseStaticUnits(libraryUnits, libraryCount);
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Builds the platform units before the game units, then sets by hand the fields that a game needs
// before a level can start. Needs a matching releaseGame before the next call.
void HeadlessPlay::buildGame(std::int64_t seed)
{
    midpUnits = javax::microedition::midpStaticUnits(&midpCount);
    buildStaticUnits(midpUnits, midpCount);
    gameUnitList = gameUnits(&gameCount);
    buildStaticUnits(gameUnitList, gameCount);
    GameCanvas::rand = new qcl::util::DRandom(seed);
    GameCanvas::gridCols = field.columns;
    // Only the playing field is capped: with 10 columns, gridCols is 10 and fieldCols is 8, which
    // makes the field 8 * 40 = 320 pixels wide.
    GameCanvas::fieldCols = std::min(field.columns, MAX_FIELD_COLUMNS);
    GameCanvas::fieldRows = field.rows;
    GameCanvas::setWorld(GameCanvas::fieldCols, field.rows, LINK_RANGE, CELL_PIXELS, ROTATION_FRAMES);
    // The shake draws from the same random numbers: without it a seed plays the same game
    // whatever the effects option says.
    GameCanvas::options &= ~GameCanvas::OPT_SPECIAL_FX;
    GameCanvas::cellSize = CELL_PIXELS;
    GameCanvas::fieldX = 0;
    GameCanvas::fieldY = 0;
    GameCanvas::fieldWidth = GameCanvas::fieldCols * CELL_PIXELS;
    GameCanvas::fieldHeight = field.rows * CELL_PIXELS;
    GameCanvas::nextPieceTypes = new DintArray(NEXT_PIECE_CELLS);
    GameCanvas::mainMenu = new Menu(0, GameCanvas::MENU_MAIN, 0, "");
    GameCanvas::mainMenu->setCurrent(GameCanvas::mainMenu);
    GameCanvas::currentMenu = GameCanvas::mainMenu;
    GameCanvas::gameData = new DbyteArray(GameCanvas::GAME_DATA_SIZE);
    // Data longer than GAME_DATA_SIZE is cut off there, and shorter data fills only the start of
    // the array.
    for (std::size_t i = 0; i < data.size() && i < static_cast<std::size_t>(GameCanvas::GAME_DATA_SIZE); ++i)
        GameCanvas::gameData->data[i] = static_cast<std::int8_t>(data[i]);
}

// The world is cleared while its units still exist, then the units go in the reverse of the order
// they were built in.
void HeadlessPlay::releaseGame()
{
    GameCanvas::clearWorld();
    releaseStaticUnits(gameUnitList, gameCount);
    releaseStaticUnits(midpUnits, midpCount);
}

// An empty text means that the game's own check found no fault. The seed is fixed, as no play
// takes place.
std::string HeadlessPlay::dataFault()
{
    buildGame(1);
    const DStringPtr fault
        = GameCanvas::checkGameData(GameCanvas::gameData, GameCanvas::fieldCols, field.rows);
    const std::string text = fault ? fault->toCString() : "";
    releaseGame();
    return text;
}

std::int32_t HeadlessPlay::recordCount()
{
    buildGame(1);
    const std::int32_t count = GameCanvas::levelRecordCount();
    releaseGame();
    return count;
}

// Records count from 0 through both modes. In the first, record 0 is level 1; in the second, the
// record LEVEL_LIMIT is level 0. The state and clocks are set after startLevel, so play begins at
// time 0 whatever starting the level left in them.
void HeadlessPlay::startRecord(std::int32_t record, bool secondMode)
{
    GameCanvas::gameMode = secondMode ? 0 : -1;
    const std::int32_t level = secondMode ? record - GameCanvas::LEVEL_LIMIT : record + 1;
    GameCanvas::newRun(level);
    GameCanvas::startLevel(level);
    GameCanvas::state = GameCanvas::STATE_PLAY;
    GameCanvas::gameTime = 0;
    GameCanvas::now = START_NOW;
}

// Starts the record in the first mode and reads the facts before a single update, so they describe
// the level as it is laid out.
RecordFacts HeadlessPlay::facts(std::int32_t record)
{
    buildGame(1);
    startRecord(record, false);
    RecordFacts facts;
    facts.goalType = GameCanvas::goalType;
    facts.colours = GameCanvas::paletteSize;
    facts.targetPoints = GameCanvas::targetScore;
    facts.chainSize = GameCanvas::chainTarget;
    facts.chains = GameCanvas::chainsRequired;
    facts.timeLimit = GameCanvas::timeLimit;
    facts.dropInterval = GameCanvas::dropInterval;
    facts.fieldColumns = GameCanvas::fieldCols;
    const DintArrayPtr& extras = GameCanvas::extraBalls;
    // The entries at 0 and 1 are used only when the array holds at least three values and the
    // second is positive. The seek has to come right before the read.
    if (extras && extras->length > 2 && extras->data[1] > 0) {
        GameCanvas::seekShape(extras->data[0]);
        facts.extraColumns = GameCanvas::readByte();
    }
    const std::set<std::int32_t> ids = fixedSpecialIds();
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        // Positions carry 16 fraction bits; adding HALF before the shift rounds to a cell instead
        // of cutting the fraction off.
        if (ids.count(p->id) != 0)
            facts.fixedSpecials.emplace_back(static_cast<std::int32_t>((p->x + GameCanvas::HALF) >> 16),
                static_cast<std::int32_t>((p->y + GameCanvas::HALF) >> 16));
    }
    releaseGame();
    return facts;
}

// The same record, mode, seed and player behaviour are meant to repeat a run, so both the game and
// the player are given the seed. If playLimit is reached first, the result's end keeps its initial
// value.
RunResult HeadlessPlay::run(
    std::int32_t record, bool secondMode, std::int64_t seed, Player& player, std::int64_t playLimit)
{
    buildGame(seed);
    startRecord(record, secondMode);
    player.reset(seed);
    // Taken before the first update, as the later checks compare against the balls the level began
    // with.
    const std::set<std::int32_t> specials = fixedSpecialIds();
    const std::int32_t startScore = GameCanvas::score;
    const std::int32_t firstDrop = GameCanvas::dropCount;
    RunResult result;
    while (GameCanvas::gameTime < playLimit) {
        player.act(GameCanvas::gameTime);
        // Looked at between the player's act and the update, so the time recorded is that of the
        // frame in which the input was given.
        if (result.firstMove == -1 && playerActs())
            result.firstMove = GameCanvas::gameTime;
        GameCanvas::updatePlay();
        if (result.specialGone == -1 && !allPresent(specials))
            result.specialGone = GameCanvas::gameTime;
        // Tested before the goal, so a frame that both loses the game and meets the goal counts as
        // lost.
        if (GameCanvas::state == GameCanvas::STATE_GAME_OVER) {
            result.end = RunResult::End::Lost;
            break;
        }
        // The goal's answer alone: the text of the goal that the game builds beside it took a
        // quarter of a run with hands off.
        if (GameCanvas::levelAfterGoal() != GameCanvas::level) {
            // Reaching the limit also changes the level number, so the goal is asked again without
            // it. With a limit of 60000, a goal met in the frame at 60000 still counts as GoalMet;
            // otherwise the run ends as TimeOver.
            const bool timeOver = GameCanvas::goalType != GameCanvas::GOAL_TIME && GameCanvas::timeLimit != -1
                && GameCanvas::gameTime >= GameCanvas::timeLimit;
            result.end
                = timeOver && !goalMetWithoutLimit() ? RunResult::End::TimeOver : RunResult::End::GoalMet;
            break;
        }
        // Both clocks move by the same step, and only after a frame that did not end the run, so
        // the time reported is that of the deciding frame.
        GameCanvas::gameTime += FRAME;
        GameCanvas::now += FRAME;
    }
    result.time = GameCanvas::gameTime;
    // Points and drops are differences from the values after the start, which need not be zero.
    result.points = GameCanvas::score - startScore;
    result.drops = GameCanvas::dropCount - firstDrop;
    releaseGame();
    return result;
}
