#include "LevelRules.h"

#include <limits>

#include "Players.h"

namespace {

constexpr std::int64_t HANDS_OFF_EARLY_LOSS = 8000;
// The best player passes a level in at least this many runs in a hundred.
constexpr std::int32_t BEST_PERCENT = 60;
// A player doing what an introduction shows meets its goal this many times as fast as hands off.
constexpr std::int64_t INTRODUCTION_SPEEDUP = 2;
constexpr RandomLimit RANDOM_LIMITS[] = { { 3, 80 }, { 6, 50 }, { 10, 25 } };
constexpr std::int32_t NO_LIMIT = 100;

std::string who(const PlayerRuns& p)
{
    std::string text = " by the " + p.name + " player";
    if (p.late)
        text += " from " + seconds(LATE_FIRST_MOVE) + " s";
    return text;
}

std::string share(std::int32_t count, std::size_t runs)
{
    return std::to_string(count) + " of " + std::to_string(runs) + " runs";
}

// The first run lost before the time, or -1.
std::int32_t lostBefore(const PlayerRuns& p, std::int64_t time)
{
    for (std::size_t s = 0; s < p.runs.size(); ++s) {
        if (isLost(p.runs[s]) && p.runs[s].time < time)
            return static_cast<std::int32_t>(s);
    }
    return -1;
}

const PlayerRuns* find(const std::vector<PlayerRuns>& players, Role role, bool secondMode)
{
    for (const PlayerRuns& p : players) {
        if (p.role == role && p.secondMode == secondMode && !p.late)
            return &p;
    }
    return nullptr;
}

std::string timeText(std::int64_t ms)
{
    return ms == std::numeric_limits<std::int64_t>::max() ? "never" : seconds(ms) + " s";
}

} // namespace

std::int32_t randomLimit(std::int32_t record, bool endless)
{
    std::int32_t percent = NO_LIMIT;
    for (const RandomLimit& limit : RANDOM_LIMITS) {
        if (!endless && record + 1 >= limit.fromLevel)
            percent = limit.percent;
    }
    return percent;
}

std::vector<std::string> brokenRules(
    std::int32_t record, bool endless, const RecordFacts& facts, const std::vector<PlayerRuns>& players)
{
    std::vector<std::string> broken;
    const auto say = [&](const std::string& text) {
        broken.push_back("record " + std::to_string(record) + ": " + text);
    };
    const bool introduction = record < INTRODUCTION_RECORDS;
    for (const PlayerRuns& p : players) {
        const std::int32_t done = countOf(p.runs, isDone);
        const std::int32_t lost = countOf(p.runs, isLost);
        if (p.role == Role::HandsOff) {
            if (!introduction && done > 0)
                say("completed with hands off in " + share(done, p.runs.size()));
            if (introduction && lost > 0)
                say("lost with hands off in " + share(lost, p.runs.size()));
            const std::int32_t s = lostBefore(p, HANDS_OFF_EARLY_LOSS);
            if (s != -1)
                say("lost with hands off at " + seconds(p.runs[s].time) + " s" + seedText(s));
        }
        if (p.role == Role::Best && !p.late && !endless
            && done * 100 < BEST_PERCENT * std::int32_t(p.runs.size()))
            say("passed in only " + share(done, p.runs.size()) + who(p));
        if (p.role == Role::Random && !p.late
            && done * 100 > randomLimit(record, endless) * std::int32_t(p.runs.size()))
            say("passed in " + share(done, p.runs.size()) + who(p) + ", more than "
                + std::to_string(randomLimit(record, endless)) + " %");
        if (p.role != Role::HandsOff) {
            const std::int32_t s = lostBefore(p, EARLY_LOSS);
            if (s != -1)
                say("lost at " + seconds(p.runs[s].time) + " s" + who(p) + seedText(s));
        }
        for (std::size_t s = 0; s < p.runs.size() && !p.late; ++s) {
            const RunResult& r = p.runs[s];
            // Hands off, the first move is when a person would have made it.
            const std::int64_t firstMove = r.firstMove == -1 ? Player::FIRST_MOVE : r.firstMove;
            if (r.specialGone != -1 && r.specialGone < firstMove) {
                say("a fixed special is gone at " + seconds(r.specialGone) + " s, before the first move"
                    + who(p) + seedText(s));
                break;
            }
        }
    }
    const PlayerRuns* idle = find(players, Role::HandsOff, false);
    const PlayerRuns* best = find(players, Role::Best, false);
    if (introduction && idle != nullptr && best != nullptr) {
        const std::int64_t handsOff = medianDoneTime(idle->runs);
        const std::int64_t played = medianDoneTime(best->runs);
        if (played == std::numeric_limits<std::int64_t>::max()
            || (handsOff != std::numeric_limits<std::int64_t>::max()
                && played * INTRODUCTION_SPEEDUP > handsOff))
            say("the " + best->name + " player meets its goal in " + timeText(played)
                + ", not in half the time of hands off (" + timeText(handsOff) + ")");
    }
    for (const auto& cell : facts.fixedSpecials) {
        if (cell.first < facts.extraColumns || cell.first >= facts.fieldColumns - facts.extraColumns)
            say("a fixed special lies in an extra-ball lane (column " + std::to_string(cell.first) + ")");
    }
    return broken;
}
