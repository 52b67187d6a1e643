#ifndef PELLUMO_TOOLS_LEVELS_HEADLESSPLAY_H
#define PELLUMO_TOOLS_LEVELS_HEADLESSPLAY_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lang/DStaticUnits.h"

class Player;

// The field the levels are played on, as res/settings.ini sets it ("gridsize").
struct FieldSize {
    std::int32_t columns = 8;
    std::int32_t rows = 11;
};

// What the level record asks for, read back from the game after the level has started.
struct RecordFacts {
    std::int32_t goalType = 0;
    std::int32_t colours = 0;
    std::int32_t targetPoints = 0;
    std::int32_t chainSize = 0;
    std::int32_t chains = 0;
    std::int32_t timeLimit = -1;
    std::int32_t dropInterval = 0;
    std::int32_t fieldColumns = 0;
    // The width of the extra balls' shape, 0 without extra balls: they fall in lanes this wide
    // along both walls.
    std::int32_t extraColumns = 0;
    // Cells (column, row) of the fixed special balls at the start.
    std::vector<std::pair<std::int32_t, std::int32_t>> fixedSpecials;
};

// How one run of a level ended.
struct RunResult {
    enum class End { GoalMet, TimeOver, Lost, Open };
    End end = End::Open;
    std::int64_t time = 0;
    std::int32_t points = 0;
    std::int32_t drops = 0;
    // The first frame with the player's input, and the first frame without one of the fixed
    // special balls; -1 for never.
    std::int64_t firstMove = -1;
    std::int64_t specialGone = -1;
};

// Plays level records through the game's own play update, one frame every 20 ms, without a
// window: the game's statics are built afresh for every run, its data set from the bytes given.
class HeadlessPlay {
public:
    static constexpr std::int64_t FRAME = 20;

    // Builds the class library's statics and a private resource and data folder.
    HeadlessPlay(const std::vector<std::uint8_t>& data, FieldSize field);
    ~HeadlessPlay();
    HeadlessPlay(const HeadlessPlay&) = delete;
    HeadlessPlay& operator=(const HeadlessPlay&) = delete;

    // The game's complaint about the data, or "" when it takes it.
    std::string dataFault();
    std::int32_t recordCount();
    RecordFacts facts(std::int32_t record);
    // Plays the record in the first mode, or in the second (records 3 onwards), until its goal
    // is met, its time is over, the game is lost or the play limit has passed.
    RunResult run(
        std::int32_t record, bool secondMode, std::int64_t seed, Player& player, std::int64_t playLimit);
    // Saves what the game saves in a data folder of its own for each process that plays.
    void useDataFolder(std::int32_t worker);

private:
    void buildGame(std::int64_t seed);
    void releaseGame();
    void startRecord(std::int32_t record, bool secondMode);

    std::vector<std::uint8_t> data;
    FieldSize field;
    std::string folder;
    const qcl::lang::DStaticUnit* libraryUnits = nullptr;
    std::size_t libraryCount = 0;
    const qcl::lang::DStaticUnit* midpUnits = nullptr;
    std::size_t midpCount = 0;
    const qcl::lang::DStaticUnit* gameUnitList = nullptr;
    std::size_t gameCount = 0;
};

#endif
