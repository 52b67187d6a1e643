#ifndef PELLUMO_TOOLS_LEVELS_RUNPOOL_H
#define PELLUMO_TOOLS_LEVELS_RUNPOOL_H

#include <cstdint>
#include <functional>
#include <vector>

#include "HeadlessPlay.h"

// One run to play: the record in a mode, the seed, who plays and for how long at most.
struct RunJob {
    std::int32_t record = 0;
    bool secondMode = false;
    std::int64_t seed = 0;
    Player* player = nullptr;
    std::int64_t playLimit = 0;
    std::int64_t cost = 0;
};

// Starts a worker process: called in it once, with its number from 1, before its first run.
using StartWorker = std::function<void(std::int32_t)>;
using PlayRun = std::function<RunResult(const RunJob&)>;

// Plays every job, spread over that many processes, the costliest first, and answers the results
// in the jobs' order.
// A run depends on its job alone, so the answer is the same for any number of processes. Throws
// when a process fails; no worker outlives the call, whether it returns or throws.
std::vector<RunResult> playAll(const StartWorker& startWorker, const PlayRun& playRun,
    const std::vector<RunJob>& jobs, std::int32_t processes);

// The same through the game's own play (its state is one per process), each worker saving in a
// data folder of its own.
inline std::vector<RunResult> playAll(
    HeadlessPlay& play, const std::vector<RunJob>& jobs, std::int32_t processes)
{
    return playAll([&play](std::int32_t worker) { play.useDataFolder(worker); },
        [&play](const RunJob& job) {
            return play.run(job.record, job.secondMode, job.seed, *job.player, job.playLimit);
        },
        jobs, processes);
}

#endif
