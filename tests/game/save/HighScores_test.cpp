/*
 * Tests the high-score tables, which lie end to end in two flat arrays of points and names,
 * SCORE_ROWS entries to a list. The first fixture fills them with known rows, lets checkHighScore
 * find the place of a result and then has insertScore put it in; the calls come in that order
 * because the first one sets scoreList, scoreValue and scoreRank. The second fixture loads default
 * points from a settings file of its own and checks what resetScores replaces, clears or leaves
 * alone.
 */
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/GameFolders.h"
#include "game/GameTestUnits.h"
#include "io/DDataInputStream.h"
#include "lang/DSystem.h"

using namespace qcl::lang;

namespace {

// Reads only the first list, the one that the results in these tests go into.
std::vector<int> pointsList()
{
    return std::vector<int>(GameCanvas::scores->data, GameCanvas::scores->data + GameCanvas::SCORE_ROWS);
}

std::vector<std::string> pointsNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < GameCanvas::SCORE_ROWS; ++i)
        names.push_back(ptrCast<DStringPtr>(GameCanvas::scoreNames->data[i])->toCString());
    return names;
}

// List 0 of 500 to 100 by A to E; the other lists hold 9s so a shift across lists shows.
class HighScores : public GameUnitsTest {
protected:
    void SetUp() override
    {
        GameUnitsTest::SetUp();
        fillLists();
    }

    static void fillLists()
    {
        const char* names[] = { "A", "B", "C", "D", "E" };
        for (int i = 0; i < GameCanvas::scores->length; ++i) {
            const bool first = i < GameCanvas::SCORE_ROWS;
            // names has just five entries, so it may be indexed only for rows of the first list.
            GameCanvas::scores->data[i] = first ? 500 - 100 * i : 9;
            GameCanvas::scoreNames->data[i] = DStringPtr(first ? names[i] : "X");
        }
        GameCanvas::playerName = "NEW";
    }
};

TEST_F(HighScores, AResultEntersBelowEqualRowsAndPushesTheLastOut)
{
    struct Case {
        int score;
        int rank;
        std::vector<int> after;
        std::vector<std::string> names;
    };
    // The rank is the row the result takes, or -1 for none. 300 ties with row 2 and goes below it
    // to row 3, which moves 200 to row 4 and drops 100. A result of 100 ties with the last row,
    // and there is no row below that, so it does not enter.
    const Case cases[] = {
        { 900, 0, { 900, 500, 400, 300, 200 }, { "NEW", "A", "B", "C", "D" } },
        { 300, 3, { 500, 400, 300, 300, 200 }, { "A", "B", "C", "NEW", "D" } },
        { 101, 4, { 500, 400, 300, 200, 101 }, { "A", "B", "C", "D", "NEW" } },
        { 100, -1, { 500, 400, 300, 200, 100 }, { "A", "B", "C", "D", "E" } },
        { 0, -1, { 500, 400, 300, 200, 100 }, { "A", "B", "C", "D", "E" } },
    };
    for (const Case& c : cases) {
        // The insertion changes the lists, so each case fills them again.
        fillLists();
        GameCanvas::score = c.score;
        EXPECT_EQ(GameCanvas::checkHighScore(), c.rank != -1) << c.score;
        EXPECT_EQ(GameCanvas::scoreList, 0);
        EXPECT_EQ(GameCanvas::scoreValue, c.score);
        EXPECT_EQ(GameCanvas::scoreRank, c.rank) << c.score;
        // Called for a rank of -1 too, where it must leave the lists as they are.
        GameCanvas::insertScore();
        EXPECT_EQ(pointsList(), c.after) << c.score;
        EXPECT_EQ(pointsNames(), c.names) << c.score;
        // A shift that ran on past the last row would leave something other than 9 here.
        for (int i = GameCanvas::SCORE_ROWS; i < GameCanvas::scores->length; ++i)
            EXPECT_EQ(GameCanvas::scores->data[i], 9) << "entry " << i << " after " << c.score;
    }
}

// Settings read from a file of the test's own.
class ScoreReset : public GameUnitsTest {
protected:
    // Settings keys match by their text only once the library runs.
    void SetUp() override
    {
        GameUnitsTest::SetUp();
        // The flag is static and outlives the test, so its earlier value is kept and put back in
        // TearDown.
        wasInitialized = qcl::lang::DSystem::initialized;
        qcl::lang::DSystem::initialized = true;
    }
    void TearDown() override
    {
        qcl::lang::DSystem::initialized = wasInitialized;
        GameUnitsTest::TearDown();
    }

    // Writes the text as the settings file and loads it as a resource. Loading does not empty the
    // settings first, so a key from an earlier call stays until it is given anew.
    void useSettings(const std::string& content)
    {
        folders.writeResource("settings.ini", content);
        GameCanvas::loadSettings(
            new qcl::io::DDataInputStream(GameCanvas::classRecord->getResourceAsStream("/res/settings.ini")));
    }

    static std::vector<int> allScores()
    {
        return std::vector<int>(
            GameCanvas::scores->data, GameCanvas::scores->data + GameCanvas::scores->length);
    }

    // A record's worth of other entries, a run in progress.
    static void playSomething()
    {
        // Points from 1000 up match none of the defaults, so an entry that was not replaced stands
        // out.
        for (int i = 0; i < GameCanvas::scores->length; ++i) {
            GameCanvas::scores->data[i] = 1000 + i;
            GameCanvas::scoreNames->data[i] = DStringPtr("ANNA");
        }
        for (int i = 0; i < GameCanvas::levelScores->length; ++i)
            GameCanvas::levelScores->data[i] = 70 + i;
        GameCanvas::ballsRemoved = 12;
        GameCanvas::score = 345;
        GameCanvas::level = 2;
    }

    GameFolders folders;
    bool wasInitialized = false;
};

TEST_F(ScoreReset, TheTablesTakeTheDefaultsAndOnlyTheRunsCountsAreCleared)
{
    // One flat list serves the three tables: the first five numbers go to list 0, the next five to
    // list 1 and the last five to list 2.
    useSettings("def_scores=50,40,30,20,10,5,4,3,2,1,15,14,13,12,11\n");
    playSomething();
    GameCanvas::resetScores();
    EXPECT_EQ(allScores(), (std::vector<int> { 50, 40, 30, 20, 10, 5, 4, 3, 2, 1, 15, 14, 13, 12, 11 }));
    for (int i = 0; i < GameCanvas::scoreNames->length; ++i)
        EXPECT_STREQ(ptrCast<DStringPtr>(GameCanvas::scoreNames->data[i])->toCString(), "PLAYER") << i;
    for (int i = 0; i < GameCanvas::levelScores->length; ++i)
        EXPECT_EQ(GameCanvas::levelScores->data[i], 0) << i;
    EXPECT_EQ(GameCanvas::ballsRemoved, 0);
    EXPECT_EQ(GameCanvas::score, 345);
    EXPECT_EQ(GameCanvas::level, 2);
}

// A table that is too short would be read past, a missing one would leave no table to save.
TEST_F(ScoreReset, AShortLongOrMissingDefaultListKeepsFifteenEntries)
{
    struct Case {
        const char* settings;
        std::vector<int> expected;
    };
    // The same numbers that playSomething writes: without the key, the points stay as they were.
    std::vector<int> kept;
    for (int i = 0; i < GameCanvas::SCORE_ROWS * GameCanvas::SCORE_LISTS; ++i)
        kept.push_back(1000 + i);
    // The missing list first: the settings add up over the cases.
    const Case cases[] = {
        { "other=1\n", kept },
        { "def_scores=9,8,7\n", { 9, 8, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { "def_scores=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17\n",
            { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
    };
    for (const Case& c : cases) {
        useSettings(c.settings);
        playSomething();
        GameCanvas::resetScores();
        EXPECT_EQ(allScores(), c.expected) << c.settings;
        // The names are reset even in the case where the points are kept.
        EXPECT_STREQ(ptrCast<DStringPtr>(GameCanvas::scoreNames->data[14])->toCString(), "PLAYER");
    }
}

} // namespace
