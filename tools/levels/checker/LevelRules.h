#ifndef PELLUMO_TOOLS_LEVELS_LEVELRULES_H
#define PELLUMO_TOOLS_LEVELS_LEVELRULES_H

#include <cstdint>
#include <string>
#include <vector>

#include "HeadlessPlay.h"
#include "Results.h"

// The records before this one introduce the game: random input may pass them, and the ramp
// rises from here.
constexpr std::int32_t INTRODUCTION_RECORDS = 2;
// A late player makes its first move then, and is not lost before the early-loss time.
constexpr std::int64_t LATE_FIRST_MOVE = 3000;
constexpr std::int64_t EARLY_LOSS = 10000;

// The most runs in a hundred that random input may pass, from the record's first-mode level on.
struct RandomLimit {
    std::int32_t fromLevel;
    std::int32_t percent;
};

// The share of its runs that random input may pass on the record, 100 for no limit.
std::int32_t randomLimit(std::int32_t record, bool endless);

// The rules one record breaks, one line each.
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

// The rules a mode's ramp breaks: along its levels no level is passed by the best player or by
// random input markedly more often than the level before it.
std::vector<std::string> brokenRamp(const std::vector<RampStep>& levels, bool secondMode);

#endif
