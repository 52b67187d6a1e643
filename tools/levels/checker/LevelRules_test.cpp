/*
 * Checks the level rules on run results made up by hand, so no game is played and the limits can
 * be tested at the exact run or frame where they turn. The small builders make single results,
 * then a player's whole set of runs, which go through brokenRules or brokenRamp. The lines that
 * come back are joined into one text and compared with the expected wording or searched for a
 * phrase. Expected texts spell out player names, seeds and limits, so a change to a message or a
 * limit in the rules has to be matched here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "LevelRules.h"

namespace {

// Records 0 to 12. The last one is passed to the rules as the endless level, and the table of
// length bounds below needs one entry for each record.
constexpr std::int32_t RECORDS = 13;
// Run times are in milliseconds. The cases step 20 ms past or short of a limit, which is one frame
// of HeadlessPlay.
constexpr std::int64_t SECOND = 1000;

// The first move and the loss of a special stay at -1, so the rule on fixed specials has nothing
// to report for these runs.
RunResult passedAt(std::int64_t time)
{
    RunResult r;
    r.end = RunResult::End::GoalMet;
    r.time = time;
    return r;
}

RunResult lostAt(std::int64_t time)
{
    RunResult r;
    r.end = RunResult::End::Lost;
    r.time = time;
    return r;
}

// Keeps the default end, Open: the run counts against the share of passed runs without being a
// loss. Its 300 s never enter a median, since medianPassTime replaces the time of a run that did
// not pass.
RunResult open()
{
    RunResult r;
    r.time = 300 * SECOND;
    return r;
}

// The name matters because the rules write it into their lines. The first seed and the late flag
// keep their defaults; the expected texts count seeds from 1000 and carry no late start.
PlayerRuns player(Role role, bool secondMode, std::vector<RunResult> runs)
{
    const char* name = role == Role::HandsOff ? "idle"
        : role == Role::Best                  ? (secondMode ? "aim" : "greedy")
                                              : (secondMode ? "random drags" : "random keys");
    PlayerRuns p;
    p.name = name;
    p.role = role;
    p.secondMode = secondMode;
    p.runs = std::move(runs);
    return p;
}

// Passed runs at the time, then open runs, that many in all.
std::vector<RunResult> passes(std::int32_t passed, std::int32_t runs, std::int64_t time = 30 * SECOND)
{
    // The number passed must not exceed the number of runs, or the fill below writes past the end.
    std::vector<RunResult> all(static_cast<std::size_t>(runs), open());
    std::fill(all.begin(), all.begin() + passed, passedAt(time));
    return all;
}

// Hands off on that many seeds, completing the runs at the positions given and lost at 20 s in
// the others.
PlayerRuns handsOff(std::int32_t runs, const std::vector<std::int32_t>& completed)
{
    // A loss at 20 s is later than both early-loss times, 10 s and 15 s, so only the rules on
    // completed runs can speak unless a test changes a run.
    std::vector<RunResult> all(static_cast<std::size_t>(runs), lostAt(20 * SECOND));
    for (const std::int32_t k : completed)
        all[static_cast<std::size_t>(k)] = passedAt(100 * SECOND);
    return player(Role::HandsOff, false, all);
}

// Default facts hold no fixed specials, which leaves the rule on extra-ball lanes without cells to
// judge.
std::vector<std::string> broken(std::int32_t record, const std::vector<PlayerRuns>& players)
{
    return brokenRules(record, record == RECORDS - 1, RecordFacts(), players);
}

// Ending each line with a newline lets one comparison check the number, order and wording of the
// lines; an empty text means no rule was broken.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(LevelRules, TheRecordsLevelsInTheTwoModes)
{
    // A 0 stands for a mode that does not play the record. The second mode starts at record 3, so
    // record 12 is its level 12 - 3 + 1 = 10.
    const struct {
        std::int32_t record, first, second;
    } cases[] = { { 0, 1, 0 }, { 2, 3, 0 }, { 3, 4, 1 }, { 5, 6, 3 }, { 12, 13, 10 } };
    for (const auto& c : cases) {
        EXPECT_EQ(modeLevel(c.record, false), c.first) << c.record;
        EXPECT_EQ(modeLevel(c.record, true), c.second) << c.record;
    }
}

// Record 3 gets 120 s as a fourth level but 60 s as a first one, so 60 s holds. Record 8 gets 150
// s as a ninth level and 120 s as a sixth, so 120 s holds.
TEST(LevelRules, TheLengthBoundIsTheStricterOfTheRecordsTwoLevels)
{
    // Record 3 is the first mode's fourth level and the second mode's first; record 8 the first
    // mode's ninth and the second's sixth.
    const std::int64_t bounds[] = { 60, 90, 90, 60, 90, 90, 120, 120, 120, 120, 120, 150, 150 };
    for (std::int32_t record = 0; record < RECORDS; ++record)
        EXPECT_EQ(lengthBound(record), bounds[record] * SECOND) << "record " << record;
}

// With runs passed at 10 and 30 and one lost at 1, the sorted times are 10, 30 and the maximum, so
// the median is 30; the time of the loss plays no part. With two of four not passed, the maximum
// is one of the middle values and remains the result.
TEST(LevelRules, TheMedianTimeCountsARunThatDidNotPassAsLongerThanAny)
{
    const std::int64_t never = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::vector<RunResult> runs;
        std::int64_t median;
    } cases[] = {
        { { passedAt(10), passedAt(30), passedAt(20) }, 20 },
        { { passedAt(10), lostAt(1), passedAt(30) }, 30 },
        { { passedAt(10), passedAt(20), passedAt(30), open() }, 25 },
        { { passedAt(10), passedAt(20), lostAt(5), open() }, never },
        { { lostAt(5) }, never },
        // A level whose time runs out is passed then.
        { { RunResult { RunResult::End::TimeOver, 90, 0, 0, -1, -1 } }, 90 },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(medianPassTime(cases[i].runs), cases[i].median) << "case " << i;
}

TEST(LevelRules, TheBestPlayersMedianTimeKeepsTheBoundOfEachModeThatPlaysTheRecord)
{
    const struct {
        std::int32_t record;
        bool secondMode;
        std::int64_t time;
        bool breaks;
    } cases[] = {
        { 0, false, 60 * SECOND, false },
        { 0, false, 60 * SECOND + 20, true },
        { 2, false, 90 * SECOND, false },
        { 2, false, 90 * SECOND + 20, true },
        // The first mode's fourth level is the second mode's first: its keys player too.
        { 3, false, 60 * SECOND + 20, true },
        { 3, true, 60 * SECOND + 20, true },
        { 7, true, 120 * SECOND + 20, true },
        { 11, false, 150 * SECOND, false },
        { 11, true, 150 * SECOND + 20, true },
        // The endless level has no bound.
        { 12, false, 290 * SECOND, false },
    };
    for (const auto& c : cases) {
        // All 30 runs pass at the same time, so the median is exactly that time and the rule on
        // the share of passed runs stays silent.
        const std::vector<std::string> lines
            = broken(c.record, { player(Role::Best, c.secondMode, passes(30, 30, c.time)) });
        const bool found = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("goal met in a median of") != std::string::npos;
        });
        EXPECT_EQ(found, c.breaks) << "record " << c.record << " at " << c.time << " ms\n" << joined(lines);
    }
    // Half the runs or more not passed: no time at all.
    EXPECT_EQ(joined(broken(6, { player(Role::Best, false, passes(15, 30)) })),
        "record 6: passed in only 15 of 30 runs by the greedy player, less than 60 %\n"
        "record 6: goal met in a median of more than the play limit by the greedy player, more than 120.0 "
        "s\n");
}

// The shares are compared as whole numbers: 27 passes give 2700, equal to 90 * 30, and are enough,
// while 26 give 2600 and are not. At 60 % the edge lies between 18 and 17. Record 3 is held to 90
// % in the first mode too, because it opens the second.
TEST(LevelRules, TheBestPlayerPassesEachModesFirstThreeLevelsInNineRunsOfTen)
{
    const struct {
        std::int32_t record;
        bool secondMode;
        std::int32_t passed;
        bool breaks;
    } cases[] = {
        { 0, false, 27, false },
        { 0, false, 26, true },
        { 2, false, 26, true },
        { 3, false, 26, true },
        { 5, true, 26, true },
        { 5, true, 27, false },
        // From a mode's fourth level on, six runs in ten.
        { 6, true, 18, false },
        { 6, false, 17, true },
        { 6, false, 26, false },
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines
            = broken(c.record, { player(Role::Best, c.secondMode, passes(c.passed, 30)) });
        const bool found = std::any_of(lines.begin(), lines.end(),
            [](const std::string& line) { return line.find("passed in only") != std::string::npos; });
        EXPECT_EQ(found, c.breaks) << "record " << c.record << ", " << c.passed << " passed\n"
                                   << joined(lines);
    }
}

// A loss exactly at the limit is allowed. The runs are built for the first mode, yet records 3 and
// 5 still get the 15 s limit, since it applies to a record that is among the first three levels of
// either mode.
TEST(LevelRules, HandsOffLosesNoneOfAModesFirstThreeLevelsBefore15SecondsAndNoLevelBefore10)
{
    const struct {
        std::int32_t record;
        std::int64_t lost;
        bool breaks;
    } cases[] = {
        { 0, 15 * SECOND - 20, true },
        { 0, 15 * SECOND, false },
        { 2, 14 * SECOND, true },
        // The second mode's first and third levels.
        { 3, 14 * SECOND, true },
        { 5, 15 * SECOND - 20, true },
        { 5, 15 * SECOND, false },
        { 6, 14 * SECOND, false },
        { 6, 10 * SECOND - 20, true },
        { 6, 10 * SECOND, false },
        { 12, 9 * SECOND, true },
    };
    for (const auto& c : cases) {
        PlayerRuns idle = handsOff(30, {});
        // Position 7 from first seed 1000 gives the seed 1007 expected below; the other runs are
        // lost late enough to stay unreported.
        idle.runs[7] = lostAt(c.lost);
        const std::string text = joined(broken(c.record, { idle }));
        EXPECT_EQ(text.find("lost with hands off") != std::string::npos, c.breaks)
            << "record " << c.record << " lost at " << c.lost << " ms\n"
            << text;
        if (c.breaks) {
            EXPECT_NE(text.find("(seed 1007)"), std::string::npos) << text;
        }
    }
}

TEST(LevelRules, HandsOffCompletesOneRunOfThirtyAtMostAndTwoInAHundredOfAll)
{
    // One completed run in each block of thirty, at 5, 35, 65 and so on, keeps the block rule
    // quiet so that the share of all runs is tested alone: 6 of 300 is exactly 2 % and allowed, 7
    // is more.
    std::vector<std::int32_t> everyBlock;
    for (std::int32_t k = 0; k < 10; ++k)
        everyBlock.push_back(30 * k + 5);
    // The share of all runs is judged only above 30 runs; otherwise the single completion in the
    // first case, over 3 %, would break it. A block shorter than thirty is still judged, as the
    // case of two runs shows.
    const struct {
        std::int32_t runs;
        std::vector<std::int32_t> completed;
        const char* broken;
    } cases[] = {
        { 30, { 3 }, "" },
        { 30, { 3, 29 }, "record 6: completed with hands off in 2 of 30 runs (seeds 1000 to 1029)\n" },
        { 2, { 0, 1 }, "record 6: completed with hands off in 2 of 2 runs (seeds 1000 to 1001)\n" },
        // Blocks of thirty from the first seed: two runs in two blocks keep it.
        { 300, { 29, 30 }, "" },
        { 300, { 30, 59 }, "record 6: completed with hands off in 2 of 30 runs (seeds 1030 to 1059)\n" },
        { 300, std::vector<std::int32_t>(everyBlock.begin(), everyBlock.begin() + 6), "" },
        { 300, std::vector<std::int32_t>(everyBlock.begin(), everyBlock.begin() + 7),
            "record 6: completed with hands off in 7 of 300 runs, more than 2 %\n" },
        { 100, { 1, 40, 80 }, "record 6: completed with hands off in 3 of 100 runs, more than 2 %\n" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(joined(broken(6, { handsOff(c.runs, c.completed) })), c.broken) << c.runs << " runs";
}

std::vector<std::string> rampOf(
    const std::vector<std::int32_t>& passed, Role role, bool secondMode, std::int32_t runs = 30)
{
    static std::vector<std::vector<PlayerRuns>> players;
    players.clear();
    // The steps keep pointers to the elements of this list. Without the reservation a later
    // push_back could move the elements and leave the earlier steps pointing at freed memory.
    players.reserve(passed.size());
    std::vector<RampStep> steps;
    for (std::size_t i = 0; i < passed.size(); ++i) {
        players.push_back({ player(role, secondMode, passes(passed[i], runs)) });
        // The position serves as the record number, so "record 1" in an expected text is the
        // second count of the case.
        steps.push_back({ static_cast<std::int32_t>(i), &players.back() });
    }
    return brokenRamp(steps, secondMode, role);
}

TEST(LevelRules, NoLevelIsPassedMoreOftenThanTheOneBeforeItByMoreThanTheTolerance)
{
    // For 30 runs a level, the chance that equally hard levels differ by more than 6 is just under
    // one in twenty, and by more than 5 nearly 8 %, so 6 is the smallest tolerance that fits. A
    // rise from 24 to 30 is therefore kept and one from 23 to 30 reported.
    EXPECT_EQ(rampTolerance(30), 6);
    EXPECT_EQ(rampTolerance(RANDOM_RAMP_RUNS), 20);
    const struct {
        std::vector<std::int32_t> passed;
        Role role;
        bool secondMode;
        const char* broken;
        // Cases that leave this out play 30 runs a level, too few for random input to be judged;
        // its cases need 300 or more to produce a line.
        std::int32_t runs = 30;
    } cases[] = {
        { { 30, 24, 30 }, Role::Best, false, "" },
        { { 30, 23, 30 }, Role::Best, false,
            "record 2: passed in 30 of 30 runs by the greedy player, more than record 1 (23) by over 6 "
            "runs\n" },
        { { 10, 17 }, Role::Best, true,
            "record 1: passed in 17 of 30 runs by the aim player, more than record 0 (10) by over 6 runs\n" },
        // A level easier than the next one by any amount keeps it.
        { { 30, 0, 6 }, Role::Best, false, "" },
        // Random input's ramp is judged on its larger sample alone.
        { { 0, 30 }, Role::Random, false, "" },
        { { 0, 30 }, Role::Random, true, "", 299 },
        { { 100, 120 }, Role::Random, false, "", 300 },
        { { 100, 121 }, Role::Random, false,
            "record 1: passed in 121 of 300 runs by the random keys player, more than record 0 (100) by over "
            "20 "
            "runs\n",
            300 },
        { { 50, 80, 60 }, Role::Random, true,
            "record 1: passed in 80 of 400 runs by the random drags player, more than record 0 (50) by over "
            "23 "
            "runs\n",
            400 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(joined(rampOf(c.passed, c.role, c.secondMode, c.runs)), c.broken) << c.runs << " runs";
}

// The first mode is judged on records 0 to 9 and the second on 3 to 12. Chains at record 10 are
// thus missing from the first mode but present as the second's eighth level, while chains and
// hold-out at records 1 and 2 count for the first mode alone.
TEST(LevelRules, EachModesFirstTenLevelsHaveEveryKindOfGoal)
{
    const std::int32_t points = GameCanvas::GOAL_POINTS;
    const std::int32_t balls = GameCanvas::GOAL_BALLS;
    const std::int32_t colours = GameCanvas::GOAL_TYPES;
    const std::int32_t chains = GameCanvas::GOAL_CHAINS;
    const std::int32_t holdOut = GameCanvas::GOAL_TIME;
    // Goals are listed by record, and the missing kinds are expected in the order of GOAL_KINDS:
    // points, colours, chains, hold-out.
    const struct {
        std::vector<std::int32_t> goals;
        const char* first;
        const char* second;
    } cases[] = {
        // Points goals of either type are one kind.
        { { balls, balls, balls, holdOut, balls, colours, chains, balls, balls, balls, points, points,
              points },
            "", "" },
        // Record 9 is the first mode's tenth level, record 12 the second mode's.
        { { points, points, points, holdOut, points, colours, points, points, points, chains, points, points,
              points },
            "", "" },
        { { points, points, points, holdOut, points, colours, points, points, points, points, chains, points,
              points },
            "first mode: no level of its first 10 has a chains goal\n", "" },
        { { points, chains, holdOut, points, points, colours, points, points, points, points, points, points,
              points },
            "",
            "second mode: no level of its first 10 has a chains goal\nsecond mode: no level of its first 10 "
            "has a "
            "hold-out goal\n" },
        // A shorter set: its levels all count.
        { { points, colours, chains, points }, "first mode: no level of its first 4 has a hold-out goal\n",
            "second mode: no level of its first 1 has a clear-colours goal\nsecond mode: no level of its "
            "first 1 has a "
            "chains goal\nsecond mode: no level of its first 1 has a hold-out goal\n" },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(joined(missingGoals(cases[i].goals, false)), cases[i].first) << "case " << i;
        EXPECT_EQ(joined(missingGoals(cases[i].goals, true)), cases[i].second) << "case " << i;
    }
}

} // namespace
