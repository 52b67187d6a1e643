#ifndef PELLUMO_TOOLS_LEVELS_RUNPOOL_H
#define PELLUMO_TOOLS_LEVELS_RUNPOOL_H

#include <cstdint>
#include <vector>

#include "HeadlessPlay.h"

// One run to play: the record in a mode, the seed, who plays and for how long at most; and what
// it is likely to cost, in any unit, to hand out the long runs first.
struct RunJob {
    std::int32_t record = 0;
    bool secondMode = false;
    std::int64_t seed = 0;
    Player* player = nullptr;
    std::int64_t playLimit = 0;
    std::int64_t cost = 0;
};

// Plays every job, spread over that many processes (the game's state is one per process), the
// costliest first, and answers the results in the jobs' order. A run depends on its job alone, so the answer
// is the same for any number of processes. Throws when a process fails.
std::vector<RunResult> playAll(HeadlessPlay& play, const std::vector<RunJob>& jobs, std::int32_t processes);

#endif
