/*
 * Checks how loadLevel turns a level number and mode into a record, and what it leaves in
 * GameCanvas's static fields. Most tests load a level, read the fields back and call clearWorld
 * before loading the next. Some fields are meant to outlive a load, such as the goal pairs and the
 * highest level reached, so the order of loads within a test matters.
 */
#include "game/level/LevelTest.h"

namespace {

class LevelLoadTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        loadShippedData();
    }
};

// A record's header as loaded.
struct Header {
    std::int32_t goal, target, limit, drop, colours;
    bool operator==(const Header& o) const
    {
        return goal == o.goal && target == o.target && limit == o.limit && drop == o.drop
            && colours == o.colours;
    }
};

// The values fill Header by position and share one type, so a changed order here or in the struct
// would compile and quietly compare the wrong fields.
Header loadedHeader()
{
    return { GameCanvas::goalType, GameCanvas::targetScore, GameCanvas::timeLimit, GameCanvas::dropInterval,
        GameCanvas::paletteSize };
}

TEST_F(LevelLoadTest, LevelNumbersMapToRecordsByMode)
{
    GameCanvas::loadLevel(2);
    EXPECT_EQ(GameCanvas::goalType, GameCanvas::GOAL_TIME);
    EXPECT_EQ(GameCanvas::timeLimit, 60000);
    EXPECT_EQ(GameCanvas::dropInterval, 5000);
    // The second mode's levels are the first mode's from level 4 on.
    for (std::int32_t n = 1; n <= 3; ++n) {
        GameCanvas::clearWorld();
        GameCanvas::secondMode = false;
        // With the second mode starting at level 4, its level 1 is the first mode's 1 + 3 = 4.
        GameCanvas::loadLevel(n + GameCanvas::LEVEL_LIMIT + 1);
        const Header first = loadedHeader();
        GameCanvas::clearWorld();
        GameCanvas::secondMode = true;
        GameCanvas::loadLevel(n);
        EXPECT_TRUE(loadedHeader() == first) << "second mode level " << n;
    }
}

TEST_F(LevelLoadTest, HeaderFieldsAreConverted)
{
    // The score must be set before the load, which adds it to the target: 130 + 180 = 310.
    GameCanvas::score = 130;
    GameCanvas::loadLevel(1);
    EXPECT_EQ(GameCanvas::paletteSize, 5);
    EXPECT_EQ(GameCanvas::levelCols, 8);
    EXPECT_EQ(GameCanvas::targetScore, 180);
    EXPECT_EQ(GameCanvas::goalScore, 310);
    EXPECT_EQ(GameCanvas::timeLimit, -1);
    EXPECT_EQ(GameCanvas::dropInterval, 5000);
    EXPECT_EQ(GameCanvas::pieceTable->size(), 1);
    EXPECT_EQ(GameCanvas::bombCount, 0);
    EXPECT_FALSE(GameCanvas::extraBalls);
    // The stone on the fill row: the pile starts at row 8.
    EXPECT_EQ(GameCanvas::pileTop, 8 * ONE);
    // A level's bombs are counted from its piece table.
    EXPECT_NE(firstLevelWhere([] { return GameCanvas::bombCount > 0; }), 0);
    GameCanvas::clearWorld();
    GameCanvas::loadLevel(2);
    EXPECT_EQ(GameCanvas::timeLimit, 60000);
    EXPECT_EQ(GameCanvas::dropInterval, 5000);
    // The search stops with the level it found still loaded, so the next checks read that level's
    // extra balls.
    EXPECT_NE(firstLevelWhere([] { return GameCanvas::extraBalls != nullptr; }), 0);
    ASSERT_TRUE(GameCanvas::extraBalls);
    EXPECT_EQ(GameCanvas::extraBalls->length, 3);
    // The worked fixture's drop interval of -1 is the default one.
    GameCanvas::clearWorld();
    GameCanvas::gameData = dataOf(hex(FIXTURE_HEX));
    GameCanvas::loadLevel(1);
    EXPECT_EQ(GameCanvas::dropInterval, GameCanvas::DEFAULT_DROP_INTERVAL);
}

TEST_F(LevelLoadTest, TheFieldWidthComesFromTheGridSize)
{
    // Each pair is the grid's columns and the field's width expected. The level is 8 columns wide:
    // a narrower grid cuts the field to 6, a wider one of 10 leaves it at 8.
    for (const auto& row : { std::pair<int, int> { 6, 6 }, { 8, 8 }, { 10, 8 } }) {
        GameCanvas::clearWorld();
        GameCanvas::gridCols = row.first;
        GameCanvas::loadLevel(1);
        EXPECT_EQ(GameCanvas::fieldCols, row.second) << "gridsize " << row.first;
    }
}

TEST_F(LevelLoadTest, GoalPairsStayUntilALevelGivesNew)
{
    ASSERT_NE(firstLevelWhere([] { return GameCanvas::goalType == GameCanvas::GOAL_TYPES; }), 0);
    const std::int32_t asked = GameCanvas::typeCounts->data[0];
    EXPECT_GT(asked, 0);
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GameCanvas::goalBlockTypes->data[i], i);
        EXPECT_EQ(GameCanvas::typeCounts->data[i], asked);
    }
    // A value no load has put there. Level 1 asks for points and brings no pairs, so the 4 must
    // still be there after it is loaded.
    GameCanvas::typeCounts->data[2] = 4;
    GameCanvas::clearWorld();
    GameCanvas::loadLevel(1);
    EXPECT_EQ(GameCanvas::typeCounts->data[2], 4);
    EXPECT_EQ(GameCanvas::goalBlockTypes->data[3], 3);
}

TEST_F(LevelLoadTest, ProgressIsKeptForTheMenuLevelsOnly)
{
    GameCanvas::loadLevel(3);
    EXPECT_EQ(GameCanvas::highestLevel, 3);
    EXPECT_EQ(GameCanvas::highestLevelFirst, 3);
    EXPECT_EQ(GameCanvas::highestLevelSecond, 1);
    GameCanvas::clearWorld();
    // The menu levels of the first mode end at 3, so level 4 loads without raising the mark.
    GameCanvas::loadLevel(4);
    EXPECT_EQ(GameCanvas::highestLevel, 3);
    GameCanvas::clearWorld();
    GameCanvas::secondMode = true;
    // Cleared so that level 2 of the second mode counts as progress. Each mode keeps its own mark,
    // so the first mode's stays at 3.
    GameCanvas::highestLevel = 0;
    GameCanvas::loadLevel(2);
    EXPECT_EQ(GameCanvas::highestLevelSecond, 2);
    EXPECT_EQ(GameCanvas::highestLevelFirst, 3);
}

TEST_F(LevelLoadTest, AMissingRecordIsNotRead)
{
    GameCanvas::loadLevel(1);
    const Header first = loadedHeader();
    const std::int32_t records = GameCanvas::levelRecordCount();
    GameCanvas::loadLevel(records + 1);
    EXPECT_TRUE(loadedHeader() == first);
    GameCanvas::secondMode = true;
    // One past the second mode's last level: with 13 records and a LEVEL_LIMIT of 2 this is level
    // 11, which would need record 14. The header must still be that of level 1.
    GameCanvas::loadLevel(records - GameCanvas::LEVEL_LIMIT);
    EXPECT_TRUE(loadedHeader() == first);
}

} // namespace
