#ifndef PELLUMO_TOOLS_LEVELS_LEVELRULES_H
#define PELLUMO_TOOLS_LEVELS_LEVELRULES_H

#include <cstdint>
#include <string>
#include <vector>

#include "HeadlessPlay.h"
#include "Results.h"

// The records before this one introduce the game: hands off may complete them.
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

#endif
