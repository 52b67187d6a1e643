#ifndef PELLUMO_TOOLS_LEVELS_RESULTS_H
#define PELLUMO_TOOLS_LEVELS_RESULTS_H

#include <cstdint>
#include <string>
#include <vector>

#include "HeadlessPlay.h"

// The seeds of a player's runs count up from this one unless the checker is told another.
constexpr std::int64_t FIRST_SEED = 1000;

// What a player is there to show about a level.
enum class Role {
    // Hands off: what the level does by itself.
    HandsOff,
    // The checker's best player: that the level can be won.
    Best,
    // Input that does not look at the field: that winning takes skill.
    Random,
};

// The runs of one player on one record, one a seed.
struct PlayerRuns {
    std::string name;
    Role role = Role::HandsOff;
    bool secondMode = false;
    // The player makes its first move late, to show that a slow start is not lost at once.
    bool late = false;
    std::vector<RunResult> runs;
    // The seed of the first run; the others count up from it.
    std::int64_t firstSeed = FIRST_SEED;
};

// The level is passed: its goal met, or the time of a level that has a time limit over.
bool isDone(const RunResult& r);
bool isLost(const RunResult& r);
std::int32_t countOf(const std::vector<RunResult>& runs, bool (*ended)(const RunResult&));
std::int32_t countOf(const std::vector<RunResult>& runs, RunResult::End end);
std::int64_t median(std::vector<std::int64_t> values);
// Milliseconds as seconds with one decimal.
std::string seconds(std::int64_t ms);
// " (seed N)" for a player's run.
std::string seedText(const PlayerRuns& p, std::size_t run);

#endif
