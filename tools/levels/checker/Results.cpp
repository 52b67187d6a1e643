/*
 * Classifies, counts and summarises the results of runs, and turns times and seeds into text for
 * the checker's output.
 */
#include "Results.h"

#include <algorithm>
#include <cstdio>
#include <limits>

bool isDone(const RunResult& r)
{
    return r.end == RunResult::End::GoalMet || r.end == RunResult::End::TimeOver;
}

bool isLost(const RunResult& r)
{
    return r.end == RunResult::End::Lost;
}

std::int32_t countOf(const std::vector<RunResult>& runs, bool (*ended)(const RunResult&))
{
    return static_cast<std::int32_t>(std::count_if(runs.begin(), runs.end(), ended));
}

std::int32_t countOf(const std::vector<RunResult>& runs, RunResult::End end)
{
    return static_cast<std::int32_t>(
        std::count_if(runs.begin(), runs.end(), [end](const RunResult& r) { return r.end == end; }));
}

// Sorts its own copy, so the caller's order stays. An empty list gives 0, which looks like a real
// time, so medianTime tests for that first.
std::int64_t median(std::vector<std::int64_t> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n % 2 == 1)
        return values[n / 2];
    // Two middle values of which one is never stay never.
    const std::int64_t never = std::numeric_limits<std::int64_t>::max();
    // After the sort the upper middle is the larger, so testing it is enough: 10, 20, 30, never
    // gives 25.
    if (values[n / 2] == never)
        return never;
    return (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string seconds(std::int64_t ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(ms) / 1000.0);
    return text;
}

// run counts from 0: firstSeed 1000 and run 2 give seed 1002.
std::string seedText(const PlayerRuns& p, std::size_t run)
{
    return " (seed " + std::to_string(p.firstSeed + static_cast<std::int64_t>(run)) + ")";
}
