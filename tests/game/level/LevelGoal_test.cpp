/*
 * Checks when a level counts as passed, what its goal texts say, and where a run's points lead.
 * Tests set static GameCanvas fields such as score, goalType and gameTime, call updateLevelGoal,
 * newRun or startLevel, then read other static fields back, so a value set early in a test still
 * holds in its later steps. updateLevelGoal(true) is used to set up the goal and intro text of
 * GameCanvas::level, updateLevelGoal(false) to judge progress. One fixture has a small English
 * text table for exact wording; the other walks the shipped levels in the shipped languages and
 * compares just the numbers.
 */
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/level/LevelTest.h"

using namespace qcl::lang;

namespace {

class LevelGoalTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        loadShippedData();
        GameCanvas::texts = new DStringArray(120);
        const std::vector<std::pair<int, const char*>> texts = { { 35, "Level" }, { 44, "of" },
            { 51, "%s colours." }, { 69, "Score %s points." }, { 62, "Colours" }, { 70, "Remove them." },
            { 63, "Chains" }, { 71, "Chains of %s: %s." }, { 64, "Time" }, { 72, "Hold out %s." },
            { 100, "Game over" }, { 23, "New high score!" }, { 40, "Enter your name" } };
        // The numbers are the text slots the game looks up, so a wrong slot shows up as a wrong
        // sentence. A %s is filled in by the game: slot 51 with 5 becomes "5 colours.".
        for (const auto& t : texts)
            GameCanvas::texts->data[t.first] = DStringPtr(t.second);
        GameCanvas::level = 1;
    }
};

// The shipped levels with the shipped language packs.
class ShippedGoalTexts : public LevelTest {
protected:
    // Copies each shipped language file into the test's resource folder, where loadLanguage can
    // find it by its code. The code is the file name without its extension. The directory gives
    // the files in no fixed order, which does no harm because each language is checked by itself.
    void SetUp() override
    {
        LevelTest::SetUp();
        loadShippedData();
        for (const auto& entry : std::filesystem::directory_iterator(shippedResourceRoot() + "/res")) {
            if (entry.path().extension() != ".lng")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            folders.writeResource(entry.path().filename().string(),
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
            codes.push_back(entry.path().stem().string());
        }
    }

    // The whole numbers of the text, in order.
    static std::vector<std::int32_t> numbersIn(const std::string& text)
    {
        // A sign or separator ends a number and is dropped, so "Chains of 6: 3." gives 6 and 3,
        // while "1,000" would give 1 and 0. A run of digits beyond the int range makes std::stoi
        // throw.
        std::vector<std::int32_t> numbers;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i])))
                continue;
            std::size_t end = i;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
            numbers.push_back(std::stoi(text.substr(i, end - i)));
            // The loop's own step then skips the character at end, which is known not to be a
            // digit, or runs past the end of the text.
            i = end;
        }
        return numbers;
    }

    // The numbers that the goal text of the loaded level must give, in order, for what meets the
    // goal. The texts of a clear-colours goal name the first colours of the level's row of colours
    // and a count of each: the goal must ask for the same count of each of those colours alone.
    static std::vector<std::int32_t> goalNumbers(std::int32_t n, std::string* fault)
    {
        switch (GameCanvas::goalType) {
        case GameCanvas::GOAL_BALLS:
        case GameCanvas::GOAL_POINTS:
            // Level number, number of colours, then the points to make in this level alone. A goal
            // score of 310 in a run that began the level with 130 must read as 180.
            return { n, GameCanvas::paletteSize, GameCanvas::goalScore - GameCanvas::levelStartScore };
        case GameCanvas::GOAL_CHAINS:
            // The size of a chain comes before the number of chains, as in "Chains of 6: 3.". A
            // language that turns the two around fails the comparison.
            return { GameCanvas::chainTarget, GameCanvas::chainsRequired };
        case GameCanvas::GOAL_TIME:
            return { GameCanvas::timeLimit / GameCanvas::MILLIS_PER_SECOND };
        case GameCanvas::GOAL_TYPES: {
            // Sets drop repeats, so a goal that lists a type more than once still counts it as one
            // colour, and equal counts shrink to one entry. Both ends are read below without a
            // check, so the goal must list at least one type.
            std::set<std::int32_t> types;
            std::set<std::int32_t> counts;
            for (std::int32_t i = 0; i < GameCanvas::goalBlockTypes->length; ++i) {
                types.insert(GameCanvas::goalBlockTypes->data[i]);
                counts.insert(GameCanvas::typeCounts->data[GameCanvas::goalBlockTypes->data[i]]);
            }
            const std::int32_t first = static_cast<std::int32_t>(types.size());
            // Distinct types from 0 up are the first ones exactly when the largest is one less
            // than their number. Types 0, 1, 2, 3 give 4 entries and a largest of 3; types 0 and 2
            // give 2 entries and a largest of 2, which is a fault.
            if (*types.rbegin() != first - 1 || first > GameCanvas::paletteSize)
                *fault = "the goal's colours are not the first of the level's "
                    + std::to_string(GameCanvas::paletteSize);
            // Appends, so that a fault found above is kept and both appear in one message. The
            // caller must pass an empty string.
            if (counts.size() != 1)
                *fault += std::string(fault->empty() ? "" : "; ") + "the colours ask for different counts";
            return { first, *counts.begin() };
        }
        // An unknown goal type expects no numbers, and the final check on the goal types seen
        // fails as well.
        default:
            return {};
        }
    }

    std::vector<std::string> codes;
};

TEST_F(ShippedGoalTexts, EveryGoalTextGivesTheNumbersThatMeetTheGoalInEveryLanguage)
{
    // Without this, a missing resource folder copy would leave the loops with nothing to check.
    ASSERT_GE(codes.size(), 2u);
    std::set<std::int32_t> goalTypes;
    for (const std::string& code : codes) {
        GameCanvas::texts = GameCanvas::loadLanguage(DStringPtr(code.c_str()));
        for (const bool second : { false, true }) {
            GameCanvas::secondMode = second;
            // The second mode starts LEVEL_LIMIT + 1 records into the same data, so it has that
            // many fewer levels. With 13 records and a start at the first mode's level 4, it has
            // 13 - 3 = 10.
            const std::int32_t levels
                = GameCanvas::levelRecordCount() - (second ? GameCanvas::LEVEL_LIMIT + 1 : 0);
            for (std::int32_t n = 1; n <= levels; ++n) {
                GameCanvas::clearWorld();
                GameCanvas::level = n;
                // A run that comes with points: the goal counts the level's own.
                GameCanvas::score = 130;
                GameCanvas::updateLevelGoal(true);
                // Balls and points goals share one wording and one rule, so they are noted as one
                // kind. The set at the end can then be the same whichever of the two the levels
                // use.
                goalTypes.insert(GameCanvas::goalType == GameCanvas::GOAL_BALLS ? GameCanvas::GOAL_POINTS
                                                                                : GameCanvas::goalType);
                std::string fault;
                const std::vector<std::int32_t> expected = goalNumbers(n, &fault);
                const std::string where = code + ", " + (second ? "second" : "first") + " mode, level "
                    + std::to_string(n) + ": ";
                // Copied now, because the call for the level information below writes messageTitle
                // again.
                const std::string intro = str(GameCanvas::messageTitle);
                EXPECT_EQ(fault, "") << where << intro;
                EXPECT_EQ(numbersIn(intro), expected) << where << intro;
                // A clear-colours goal names its colours by their places in the row of colours.
                if (GameCanvas::goalType == GameCanvas::GOAL_TYPES) {
                    EXPECT_NE(intro.find("\n%colors%\n"), std::string::npos) << where << intro;
                }
                // The level information during play: the points made so far, else the same words.
                GameCanvas::messageLines = nullptr;
                GameCanvas::updateLevelGoal(false);
                // A points goal gains the points made so far just before the target. The score is
                // still the 130 the level began with, so that number is 0: 1, 5, 180 becomes 1, 5,
                // 0, 180.
                std::vector<std::int32_t> progress = expected;
                if (GameCanvas::goalType == GameCanvas::GOAL_BALLS
                    || GameCanvas::goalType == GameCanvas::GOAL_POINTS)
                    progress.insert(progress.end() - 1, 0);
                EXPECT_EQ(numbersIn(str(GameCanvas::messageTitle)), progress)
                    << where << str(GameCanvas::messageTitle);
            }
        }
    }
    // Every kind of goal was read.
    EXPECT_EQ(goalTypes,
        (std::set<std::int32_t> { GameCanvas::GOAL_TYPES, GameCanvas::GOAL_CHAINS, GameCanvas::GOAL_TIME,
            GameCanvas::GOAL_POINTS }));
}

// Sets the goal's fields by hand and checks each rule on both sides of its limit.
// updateLevelGoal(false) gives 1 while the level goes on and 2 once it is over.
TEST_F(LevelGoalTest, EveryGoalType)
{
    // A limit of -1 means none, so time cannot end the level while the score is being tested.
    GameCanvas::timeLimit = -1;
    GameCanvas::goalScore = 330;
    GameCanvas::goalType = 0;
    GameCanvas::score = 329;
    EXPECT_EQ(GameCanvas::updateLevelGoal(false), 1);
    GameCanvas::score = 330;
    EXPECT_EQ(GameCanvas::updateLevelGoal(false), 2);
    // Type 4 follows the same score rule as type 0, and the score is still the 330 that meets it.
    GameCanvas::goalType = 4;
    EXPECT_EQ(GameCanvas::updateLevelGoal(false), 2);
    // Clear types: pairs (3, 5), (4, 5), (3, 5), (4, 5).
    GameCanvas::goalType = 1;
    const std::int32_t pairs[] = { 3, 4, 3, 4 };
    for (std::int32_t i = 0; i < 4; ++i)
        GameCanvas::goalBlockTypes->data[i] = pairs[i];
    // typeCounts is indexed by block type and holds what is left to clear. One type at 0 is not
    // enough: the goal stays open until type 4 reaches 0 too.
    GameCanvas::typeCounts->data[3] = 0;
    GameCanvas::typeCounts->data[4] = 1;
    EXPECT_EQ(GameCanvas::updateLevelGoal(false), 1);
    GameCanvas::typeCounts->data[4] = 0;
    EXPECT_EQ(GameCanvas::updateLevelGoal(false), 2);
    GameCanvas::goalType = 2;
    GameCanvas::chainsRequired = 3;
    GameCanvas::chainGoalCount = 2;
    EXPECT_EQ(GameCanvas::updateLevelGoal(false), 1);
    GameCanvas::chainGoalCount = 3;
    EXPECT_EQ(GameCanvas::updateLevelGoal(false), 2);
    GameCanvas::goalType = 3;
    GameCanvas::timeLimit = 60000;
    GameCanvas::gameTime = 59999;
    EXPECT_EQ(GameCanvas::updateLevelGoal(false), 1);
    GameCanvas::gameTime = 60000;
    EXPECT_EQ(GameCanvas::updateLevelGoal(false), 2);
    // A time goal without a limit has nothing to wait for and is met at once, even at time 0.
    GameCanvas::timeLimit = -1;
    GameCanvas::gameTime = 0;
    EXPECT_EQ(GameCanvas::updateLevelGoal(false), 2);
    // A time limit ends any level, reached or not; goal type 7 never ends by itself.
    GameCanvas::goalType = 0;
    GameCanvas::score = 0;
    GameCanvas::timeLimit = 90000;
    GameCanvas::gameTime = 90000;
    EXPECT_EQ(GameCanvas::updateLevelGoal(false), 2);
    GameCanvas::goalType = 7;
    // The limit of 90000 is still set, so the time must go back below it, or the limit itself
    // would end the level.
    GameCanvas::gameTime = 10;
    EXPECT_EQ(GameCanvas::updateLevelGoal(false), 1);
    EXPECT_EQ(str(GameCanvas::messageText), "Level 1");
}

TEST_F(LevelGoalTest, GoalTextsAndTheProgressOfPointsGoals)
{
    GameCanvas::score = 130;
    GameCanvas::updateLevelGoal(true);
    const std::int32_t target = GameCanvas::targetScore;
    // The points the level information must show later, when the score has gone from 130 at the
    // level's start to 200: 70, not 200.
    const std::string made = std::to_string(200 - 130);
    EXPECT_EQ(GameCanvas::goalScore, 130 + target);
    EXPECT_EQ(str(GameCanvas::messageText), "Level 1");
    EXPECT_EQ(str(GameCanvas::messageTitle),
        "Level 1\n\n5 colours.\n\n\n\n%colors%\n\n\n\nScore " + std::to_string(target) + " points.");
    GameCanvas::score = 200;
    // The tests clear messageLines before each call with false whose messageTitle they read.
    GameCanvas::messageLines = nullptr;
    EXPECT_EQ(GameCanvas::updateLevelGoal(false), 1);
    EXPECT_EQ(str(GameCanvas::messageTitle),
        "Level 1\n\n5 colours.\n\n\n\n%colors%\n\n\n\n" + made + " of " + std::to_string(target));
    // Other goals keep their own text in the level information.
    const std::int32_t colours
        = firstLevelWhere([] { return GameCanvas::goalType == GameCanvas::GOAL_TYPES; });
    ASSERT_NE(colours, 0);
    // The first chains level asks for three chains of 6 balls: the size comes first.
    const std::int32_t chains
        = firstLevelWhere([] { return GameCanvas::goalType == GameCanvas::GOAL_CHAINS; });
    ASSERT_NE(chains, 0);
    const std::vector<std::pair<int, std::string>> goals
        = { { chains, "Chains\n\nChains of 6: 3." }, { colours, "Colours\n\nRemove them." } };
    for (const auto& g : goals) {
        GameCanvas::clearWorld();
        GameCanvas::level = g.first;
        GameCanvas::updateLevelGoal(true);
        // These goals are not met by points, so no goal score may be left from the points level
        // set up before.
        EXPECT_EQ(GameCanvas::goalScore, 0);
        EXPECT_EQ(str(GameCanvas::messageTitle), g.second);
        GameCanvas::messageLines = nullptr;
        GameCanvas::updateLevelGoal(false);
        EXPECT_EQ(str(GameCanvas::messageTitle), g.second);
    }
    GameCanvas::clearWorld();
    GameCanvas::level = firstLevelWhere([] { return GameCanvas::goalType == GameCanvas::GOAL_TIME; });
    GameCanvas::updateLevelGoal(true);
    // The goal gives the span in seconds, the clock its mm:ss.
    char clock[16];
    // A limit of 90000 milliseconds gives 01:30: 90000 / 60000 is 1 minute, and 90 % 60 leaves 30
    // seconds.
    std::snprintf(
        clock, sizeof clock, "%02d:%02d", GameCanvas::timeLimit / 60000, GameCanvas::timeLimit / 1000 % 60);
    EXPECT_EQ(str(GameCanvas::messageTitle),
        "Time\n\nHold out " + std::to_string(GameCanvas::timeLimit / 1000) + ".");
    EXPECT_EQ(str(GameCanvas::timeLimitText), clock);
}

TEST_F(LevelGoalTest, NewRunsAndTheScoreList)
{
    // The rows run from 1000 down to 600, so the 500 points below do not reach the list and newRun
    // goes straight on. Starting with 2 sets the score back to 0, starting with 3 keeps it.
    for (std::int32_t i = 0; i < 5; ++i)
        GameCanvas::scores->data[i] = 1000 - 100 * i;
    GameCanvas::score = 500;
    GameCanvas::newRun(2);
    EXPECT_EQ(GameCanvas::score, 0);
    EXPECT_EQ(GameCanvas::state, GameCanvas::STATE_SLIDE_OUT);
    EXPECT_EQ(GameCanvas::selectedLevel, 2);
    GameCanvas::score = 500;
    GameCanvas::newRun(3);
    EXPECT_EQ(GameCanvas::score, 500);
    EXPECT_EQ(GameCanvas::state, GameCanvas::STATE_SLIDE_OUT);
    // Now the rows run from 500 down to 100, so 700 points earn a place. The name entry comes
    // first, and returnState remembers where the run goes afterwards.
    for (std::int32_t i = 0; i < 5; ++i)
        GameCanvas::scores->data[i] = 100 * (5 - i);
    GameCanvas::score = 700;
    GameCanvas::newRun(3);
    EXPECT_EQ(GameCanvas::state, GameCanvas::STATE_NAME_ENTRY);
    EXPECT_EQ(GameCanvas::returnState, GameCanvas::STATE_SLIDE_OUT);
    EXPECT_EQ(str(GameCanvas::messageTitle), "Enter your name");
    const char* names[] = { "A", "B", "C", "D", "E" };
    for (std::int32_t i = 0; i < 5; ++i)
        GameCanvas::scoreNames->data[i] = DStringPtr(names[i]);
    // The 700 points are not in the list yet, as no name has been entered. A tab parts name and
    // score, and the last row has no line break after it.
    EXPECT_EQ(str(GameCanvas::getScoreListText()), "A\t500\nB\t400\nC\t300\nD\t200\nE\t100");
}

// A run that meets the first level's goal with the fewest points it takes and scores nothing
// after it enters the shipped table at its last row: a new player who passes a level meets the
// name entry, and the rows above are left to the levels after it.
TEST_F(LevelGoalTest, TheFewestPointsThatPassTheFirstLevelEnterTheShippedHighScoresAtTheirLastRow)
{
    std::ifstream in(shippedResourceRoot() + "/res/settings.ini", std::ios::binary);
    folders.writeResource("settings.ini", std::string(std::istreambuf_iterator<char>(in), {}));
    {
        // The library must be started while the settings are read, because their keys compare by
        // content only then. The braces end that state before the run begins.
        const LibraryMarkedStarted started;
        GameCanvas::readSettingsFile();
        GameCanvas::resetScores();
    }
    // The rows are gathered just for the failure messages, so that a failed check shows which
    // scores the run was up against.
    std::string table;
    for (std::int32_t i = 0; i < GameCanvas::SCORE_ROWS; ++i)
        table += " " + std::to_string(GameCanvas::scores->data[i]);
    // A run from the first level starts at no points, whatever the last one left.
    GameCanvas::score = 700;
    // newRun must come before startLevel: the goal score is the score at the level's start plus
    // the target, so 700 points left over would raise it.
    GameCanvas::newRun(1);
    GameCanvas::startLevel(1);
    // Other goals, and a time limit, let a level pass without a point.
    const bool pointsPass
        = (GameCanvas::goalType == GameCanvas::GOAL_BALLS || GameCanvas::goalType == GameCanvas::GOAL_POINTS)
        && GameCanvas::timeLimit == -1;
    const std::int32_t fewest = pointsPass ? GameCanvas::goalScore : 0;
    if (pointsPass) {
        // One point short must keep the run on level 1. For a goal score of 180, 179 points stay
        // and 180 go on to level 2.
        GameCanvas::score = fewest - 1;
        EXPECT_EQ(GameCanvas::levelAfterGoal(), 1) << fewest - 1 << " points";
    }
    GameCanvas::score = fewest;
    ASSERT_EQ(GameCanvas::levelAfterGoal(), 2) << fewest << " points";
    EXPECT_TRUE(GameCanvas::checkHighScore()) << fewest << " points, the first list" << table;
    // Ranks count from 0, so the last row is SCORE_ROWS - 1.
    EXPECT_EQ(GameCanvas::scoreRank, GameCanvas::SCORE_ROWS - 1)
        << fewest << " points, the first list" << table;
}

TEST_F(LevelGoalTest, TheRunEndsAfterTheLastRecord)
{
    GameCanvas::startLevel(13);
    EXPECT_EQ(GameCanvas::level, 13);
    EXPECT_EQ(GameCanvas::targetScore, 50000);
    // Asking for a level past the last must leave the loaded one as it was, so the particles and
    // the level number are compared after the call.
    const std::int32_t particles = GameCanvas::countParticles();
    GameCanvas::state = GameCanvas::STATE_PLAY;
    GameCanvas::startLevel(14);
    EXPECT_EQ(GameCanvas::state, GameCanvas::STATE_GAME_OVER);
    EXPECT_EQ(str(GameCanvas::messageText), "Game over");
    EXPECT_EQ(GameCanvas::level, 13);
    EXPECT_EQ(GameCanvas::countParticles(), particles);
    GameCanvas::secondMode = true;
    GameCanvas::state = GameCanvas::STATE_PLAY;
    // Level 11 of the second mode would be record 11 + 3 = 14 counted from 1, again one past the
    // last.
    GameCanvas::startLevel(11);
    EXPECT_EQ(GameCanvas::state, GameCanvas::STATE_GAME_OVER);
}

TEST_F(LevelGoalTest, TheFirstFrameOfALevelDropsAPiece)
{
    GameCanvas::startLevel(1);
    // A shape of -1 means none is waiting, so startLevel must have chosen the first piece already.
    EXPECT_NE(GameCanvas::nextShape, -1);
    const std::int32_t before = GameCanvas::dropCount;
    // At time 0 no drop interval has passed, so the piece must come from the first frame itself
    // and not from the timer.
    GameCanvas::gameTime = 0;
    GameCanvas::updatePlay();
    EXPECT_EQ(GameCanvas::dropCount, before + 1);
}

} // namespace
