#include "LevelRules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "Players.h"

namespace {

// A player who starts at the first move brings the second piece to any place of the field by
// then: with hands off, a fixed special gone earlier was not left for a piece.
constexpr std::int64_t SPECIAL_REACH = 5000;
// The best player passes a level in at least this many runs in a hundred, a mode's first levels
// in more.
constexpr std::int32_t BEST_PERCENT = 60;
constexpr std::int32_t FIRST_LEVELS_BEST_PERCENT = 90;
// A mode's first levels leave the field to be read this long: hands off loses none earlier.
constexpr std::int32_t FIRST_LEVELS = 3;
constexpr std::int64_t FIRST_LEVELS_EARLY_LOSS = 15000;
// Hands off completes at most this many runs of a block, and this many in a hundred of all.
constexpr std::int32_t HANDS_OFF_BLOCK_DONE = 1;
constexpr std::int32_t HANDS_OFF_PERCENT = 2;
constexpr RandomLimit RANDOM_LIMITS[] = { { 3, 80 }, { 6, 50 }, { 10, 25 } };
constexpr std::int32_t NO_LIMIT = 100;
// The longest median time to meet the goal up to a mode's level, and after the last.
struct LengthLimit {
    std::int32_t toLevel;
    std::int64_t time;
};
constexpr LengthLimit LENGTH_LIMITS[] = { { 1, 60000 }, { 3, 90000 }, { 8, 120000 } };
constexpr std::int64_t LATE_LENGTH = 150000;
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

// Whether the record is one of the first levels of a mode that plays it.
bool firstLevels(std::int32_t record)
{
    for (const bool secondMode : { false, true }) {
        const std::int32_t level = modeLevel(record, secondMode);
        if (level > 0 && level <= FIRST_LEVELS)
            return true;
    }
    return false;
}

const char* goalKindName(std::int32_t goal)
{
    switch (goal) {
    case GameCanvas::GOAL_TYPES:
        return "clear-colours";
    case GameCanvas::GOAL_CHAINS:
        return "chains";
    case GameCanvas::GOAL_TIME:
        return "hold-out";
    default:
        return "points";
    }
}

std::int32_t bestPercent(std::int32_t record)
{
    return firstLevels(record) ? FIRST_LEVELS_BEST_PERCENT : BEST_PERCENT;
}

// The runs that hands off completed: in each block of a sample's size from the first seed, and
// as a share of all.
void judgeHandsOffDone(const PlayerRuns& p, const std::function<void(const std::string&)>& say)
{
    const std::size_t runs = p.runs.size();
    for (std::size_t from = 0; from < runs; from += SAMPLE_RUNS) {
        const std::size_t to = std::min(runs, from + SAMPLE_RUNS);
        const std::int32_t done
            = static_cast<std::int32_t>(std::count_if(p.runs.begin() + static_cast<std::ptrdiff_t>(from),
                p.runs.begin() + static_cast<std::ptrdiff_t>(to), isDone));
        if (done > HANDS_OFF_BLOCK_DONE)
            say("completed with hands off in " + share(done, to - from) + " (seeds "
                + std::to_string(p.firstSeed + static_cast<std::int64_t>(from)) + " to "
                + std::to_string(p.firstSeed + static_cast<std::int64_t>(to) - 1) + ")");
    }
    const std::int32_t done = countOf(p.runs, isDone);
    if (runs > static_cast<std::size_t>(SAMPLE_RUNS) && done * 100 > HANDS_OFF_PERCENT * std::int32_t(runs))
        say("completed with hands off in " + share(done, runs) + ", more than "
            + std::to_string(HANDS_OFF_PERCENT) + " %");
}

} // namespace

const PlayerRuns* findPlayer(const std::vector<PlayerRuns>& players, Role role, bool secondMode)
{
    for (const PlayerRuns& p : players) {
        if (p.role == role && p.secondMode == secondMode && !p.late)
            return &p;
    }
    return nullptr;
}

std::int32_t modeLevel(std::int32_t record, bool secondMode)
{
    if (!secondMode)
        return record + 1;
    return record >= FIRST_SECOND_MODE_RECORD ? record - FIRST_SECOND_MODE_RECORD + 1 : 0;
}

std::int64_t lengthBound(std::int32_t record)
{
    std::int64_t bound = LATE_LENGTH;
    for (const bool secondMode : { false, true }) {
        const std::int32_t level = modeLevel(record, secondMode);
        for (const LengthLimit& limit : LENGTH_LIMITS) {
            if (level > 0 && level <= limit.toLevel) {
                bound = std::min(bound, limit.time);
                break;
            }
        }
    }
    return bound;
}

std::int64_t medianPassTime(const std::vector<RunResult>& runs)
{
    // A run that did not pass met the goal later than any that did, if ever: it counts as the most
    // value there is, which stays the median's when it is one of the two middle values.
    std::vector<std::int64_t> times;
    for (const RunResult& r : runs)
        times.push_back(isDone(r) ? r.time : std::numeric_limits<std::int64_t>::max());
    return median(times);
}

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
            judgeHandsOffDone(p, say);
            const std::int64_t early = firstLevels(record) ? FIRST_LEVELS_EARLY_LOSS : EARLY_LOSS;
            const std::int32_t s = lostBefore(p, early);
            if (s != -1)
                say("lost with hands off at " + seconds(p.runs[s].time) + " s, before " + seconds(early)
                    + " s" + seedText(p, s));
        }
        if (p.role == Role::Best && !p.late && !endless) {
            const std::int32_t percent = bestPercent(record);
            if (done * 100 < percent * std::int32_t(p.runs.size()))
                say("passed in only " + share(done, p.runs.size()) + who(p) + ", less than "
                    + std::to_string(percent) + " %");
            const std::int64_t time = medianPassTime(p.runs);
            if (time > lengthBound(record))
                say("goal met in a median of "
                    + (time == std::numeric_limits<std::int64_t>::max() ? "more than the play limit"
                                                                        : seconds(time) + " s")
                    + who(p) + ", more than " + seconds(lengthBound(record)) + " s");
        }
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

std::vector<std::string> brokenRamp(const std::vector<RampStep>& levels, bool secondMode, Role role)
{
    std::vector<std::string> broken;
    for (std::size_t i = 1; i < levels.size(); ++i) {
        const PlayerRuns* before = findPlayer(*levels[i - 1].players, role, secondMode);
        const PlayerRuns* now = findPlayer(*levels[i].players, role, secondMode);
        if (before == nullptr || now == nullptr || before->runs.size() != now->runs.size())
            continue;
        const std::int32_t runs = static_cast<std::int32_t>(now->runs.size());
        if (role == Role::Random && runs < RANDOM_RAMP_RUNS)
            continue;
        const std::int32_t passed = countOf(now->runs, isDone);
        const std::int32_t passedBefore = countOf(before->runs, isDone);
        const std::int32_t tolerance = rampTolerance(runs);
        if (passed - passedBefore > tolerance)
            broken.push_back("record " + std::to_string(levels[i].record) + ": passed in "
                + share(passed, now->runs.size()) + who(*now) + ", more than record "
                + std::to_string(levels[i - 1].record) + " (" + std::to_string(passedBefore) + ") by over "
                + std::to_string(tolerance) + " runs");
    }
    return broken;
}

std::vector<std::string> missingGoals(const std::vector<std::int32_t>& goalTypes, bool secondMode)
{
    const auto kind
        = [](std::int32_t type) { return type == GameCanvas::GOAL_BALLS ? GameCanvas::GOAL_POINTS : type; };
    std::vector<std::int32_t> seen;
    std::int32_t levels = 0;
    for (std::int32_t record = 0; record < std::int32_t(goalTypes.size()); ++record) {
        const std::int32_t level = modeLevel(record, secondMode);
        if (level > 0 && level <= EVERY_GOAL_LEVELS) {
            seen.push_back(kind(goalTypes[static_cast<std::size_t>(record)]));
            levels = level;
        }
    }
    std::vector<std::string> broken;
    for (const std::int32_t goal : GOAL_KINDS) {
        if (levels > 0 && std::find(seen.begin(), seen.end(), goal) == seen.end())
            broken.push_back(std::string(secondMode ? "second" : "first") + " mode: no level of its first "
                + std::to_string(levels) + " has a " + goalKindName(goal) + " goal");
    }
    return broken;
}
