#ifndef PELLUMO_TOOLS_LEVELS_LEVELRULES_H
#define PELLUMO_TOOLS_LEVELS_LEVELRULES_H

#include <cstdint>
#include <string>
#include <vector>

#include "HeadlessPlay.h"
#include "Results.h"
#include "game/GameCanvas.h"

// The records before this one introduce the game: random input may pass them, and its ramp
// rises from here.
constexpr std::int32_t INTRODUCTION_RECORDS = 2;
// The second mode plays the records from this one on, its first level first.
constexpr std::int32_t FIRST_SECOND_MODE_RECORD = GameCanvas::LEVEL_LIMIT + 1;
// A late player makes its first move then, and is not lost before the early-loss time.
constexpr std::int64_t LATE_FIRST_MOVE = 3000;
constexpr std::int64_t EARLY_LOSS = 10000;
// Hands off is played on this many seeds at least, the sample's among them, for its share of
// completed runs; the sample itself is judged in blocks of this many runs.
constexpr std::int32_t HANDS_OFF_SEEDS = 300;
constexpr std::int32_t SAMPLE_RUNS = 30;

// The player of the role in the mode that starts on time, or null.
const PlayerRuns* findPlayer(const std::vector<PlayerRuns>& players, Role role, bool secondMode);

// The record's level in the mode, from 1; 0 where the mode does not play it.
std::int32_t modeLevel(std::int32_t record, bool secondMode);

// The longest median time to meet the goal for the best player on the record: the stricter of
// its levels' bounds in the modes that play it.
std::int64_t lengthBound(std::int32_t record);

// The best player's median time to meet the goal, a run that did not pass counting as longer
// than any: the most value there is when half of the runs or more did not pass.
std::int64_t medianPassTime(const std::vector<RunResult>& runs);

// The most runs in a hundred that random input may pass, from the record's first-mode level on.
struct RandomLimit {
    std::int32_t fromLevel;
    std::int32_t percent;
};

// The share of its runs that random input may pass on the record, 100 for no limit.
std::int32_t randomLimit(std::int32_t record, bool endless);

// The rules one record breaks, one line each. The hands-off runs may outnumber the others: the
// rules of its sample are judged on every block of the sample's size.
std::vector<std::string> brokenRules(
    std::int32_t record, bool endless, const RecordFacts& facts, const std::vector<PlayerRuns>& players);

// The most runs by which a level may be passed more often than the level before it, for levels
// played that many times each: two levels that are equally hard, passed in half their runs (where
// the counts spread the most), differ by more in fewer than one sample in twenty.
std::int32_t rampTolerance(std::int32_t runs);

// One level of a mode, in play order: its record and who played it.
struct RampStep {
    std::int32_t record;
    const std::vector<PlayerRuns>* players;
};

// Random input's ramp is judged on this many runs a level or more. Its rate falls by a few points a
// level where the levels sit close (a quarter to a third of the runs from the sixth level on): on 30
// runs, two equally hard levels break the tolerance in one sample in twenty, and a set has a dozen
// such pairs.
constexpr std::int32_t RANDOM_RAMP_RUNS = 300;

// The rules a mode's ramp breaks: along its levels no level is passed by the player of the role
// markedly more often than the level before it; random input's on RANDOM_RAMP_RUNS runs or more.
std::vector<std::string> brokenRamp(const std::vector<RampStep>& levels, bool secondMode, Role role);

// The goal types of the game, the two of points as one.
constexpr std::int32_t GOAL_KINDS[]
    = { GameCanvas::GOAL_POINTS, GameCanvas::GOAL_TYPES, GameCanvas::GOAL_CHAINS, GameCanvas::GOAL_TIME };
// A mode brings in every kind of goal in this many levels.
constexpr std::int32_t EVERY_GOAL_LEVELS = 10;

// The kinds of goal that a mode's first levels leave out, given every record's goal type.
std::vector<std::string> missingGoals(const std::vector<std::int32_t>& goalTypes, bool secondMode);

#endif
