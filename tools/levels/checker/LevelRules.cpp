#include "LevelRules.h"

#include <cmath>

#include "Players.h"

namespace {

constexpr std::int64_t HANDS_OFF_EARLY_LOSS = 8000;
// A player who starts at the first move brings the second piece to any place of the field by
// then: with hands off, a fixed special gone earlier was not left for a piece.
constexpr std::int64_t SPECIAL_REACH = 5000;
// The best player passes a level in at least this many runs in a hundred.
constexpr std::int32_t BEST_PERCENT = 60;
constexpr RandomLimit RANDOM_LIMITS[] = { { 3, 80 }, { 6, 50 }, { 10, 25 } };
constexpr std::int32_t NO_LIMIT = 100;
// Two equally hard levels are taken for a step up of the ramp in at most one sample in this many.
constexpr double RAMP_FALSE_ALARM = 1.0 / 20;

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
    for (const PlayerRuns& p : players) {
        const std::int32_t done = countOf(p.runs, isDone);
        if (p.role == Role::HandsOff) {
            if (done > 0)
                say("completed with hands off in " + share(done, p.runs.size()));
            const std::int32_t s = lostBefore(p, HANDS_OFF_EARLY_LOSS);
            if (s != -1)
                say("lost with hands off at " + seconds(p.runs[s].time) + " s" + seedText(p, s));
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
                say("lost at " + seconds(p.runs[s].time) + " s" + who(p) + seedText(p, s));
        }
        const bool handsOff = p.role == Role::HandsOff;
        for (std::size_t s = 0; s < p.runs.size() && !p.late; ++s) {
            const RunResult& r = p.runs[s];
            // Hands off, the special waits for the piece a person would have brought.
            std::int64_t reach = r.firstMove == -1 ? Player::FIRST_MOVE : r.firstMove;
            if (handsOff)
                reach = SPECIAL_REACH;
            if (r.specialGone != -1 && r.specialGone < reach) {
                say("a fixed special is gone at " + seconds(r.specialGone) + " s, before "
                    + (handsOff ? "a piece could reach it" : "the first move") + who(p) + seedText(p, s));
                break;
            }
        }
    }
    for (const auto& cell : facts.fixedSpecials) {
        if (cell.first < facts.extraColumns || cell.first >= facts.fieldColumns - facts.extraColumns)
            say("a fixed special lies in an extra-ball lane (column " + std::to_string(cell.first) + ")");
    }
    return broken;
}

std::int32_t rampTolerance(std::int32_t runs)
{
    // With both counts drawn from n runs at one half, the later count minus the earlier plus n is
    // drawn from 2n runs at one half: the tolerance is where that tail falls below the alarm.
    const std::int32_t draws = 2 * runs;
    std::vector<double> chance(static_cast<std::size_t>(draws) + 1);
    for (std::int32_t k = 0; k <= draws; ++k)
        chance[static_cast<std::size_t>(k)] = std::exp(std::lgamma(draws + 1.0) - std::lgamma(k + 1.0)
            - std::lgamma(draws - k + 1.0) - draws * std::log(2.0));
    double above = 0;
    std::int32_t tolerance = runs;
    for (std::int32_t d = runs; d >= 0; --d) {
        // The chance that the later level is passed in more than d runs more.
        if (runs + d + 1 <= draws)
            above += chance[static_cast<std::size_t>(runs + d + 1)];
        if (above >= RAMP_FALSE_ALARM)
            break;
        tolerance = d;
    }
    return tolerance;
}

std::vector<std::string> brokenRamp(const std::vector<RampStep>& levels, bool secondMode)
{
    std::vector<std::string> broken;
    for (std::size_t i = 1; i < levels.size(); ++i) {
        for (const Role role : { Role::Best, Role::Random }) {
            const PlayerRuns* before = find(*levels[i - 1].players, role, secondMode);
            const PlayerRuns* now = find(*levels[i].players, role, secondMode);
            if (before == nullptr || now == nullptr || before->runs.size() != now->runs.size())
                continue;
            const std::int32_t runs = static_cast<std::int32_t>(now->runs.size());
            const std::int32_t passed = countOf(now->runs, isDone);
            const std::int32_t passedBefore = countOf(before->runs, isDone);
            const std::int32_t tolerance = rampTolerance(runs);
            if (passed - passedBefore > tolerance)
                broken.push_back("record " + std::to_string(levels[i].record) + ": passed in "
                    + share(passed, now->runs.size()) + who(*now) + ", more than record "
                    + std::to_string(levels[i - 1].record) + " (" + std::to_string(passedBefore)
                    + ") by over " + std::to_string(tolerance) + " runs");
        }
    }
    return broken;
}
