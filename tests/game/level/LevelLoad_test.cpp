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

TEST_F(LevelLoadTest, LevelNumbersMapToRecordsByMode)
{
    GameCanvas::loadLevel(2);
    EXPECT_EQ(GameCanvas::goalType, GameCanvas::GOAL_CHAINS);
    EXPECT_EQ(GameCanvas::chainTarget, 5);
    EXPECT_EQ(GameCanvas::chainsRequired, 2);
    GameCanvas::secondMode = true;
    GameCanvas::loadLevel(2);
    EXPECT_EQ(GameCanvas::goalType, GameCanvas::GOAL_POINTS);
    EXPECT_EQ(GameCanvas::targetScore, 700);
    EXPECT_EQ(GameCanvas::dropInterval, 3000);
    EXPECT_EQ(GameCanvas::paletteSize, 5);
}

TEST_F(LevelLoadTest, HeaderFieldsAreConverted)
{
    GameCanvas::score = 130;
    GameCanvas::loadLevel(1);
    EXPECT_EQ(GameCanvas::paletteSize, 4);
    EXPECT_EQ(GameCanvas::levelCols, 8);
    EXPECT_EQ(GameCanvas::targetScore, 200);
    EXPECT_EQ(GameCanvas::goalScore, 330);
    EXPECT_EQ(GameCanvas::timeLimit, -1);
    EXPECT_EQ(GameCanvas::dropInterval, 5000);
    EXPECT_EQ(GameCanvas::pieceTable->size(), 4);
    EXPECT_EQ(GameCanvas::bombCount, 2);
    EXPECT_FALSE(GameCanvas::extraBalls);
    // Two fill rows: the pile starts at row 9.
    EXPECT_EQ(GameCanvas::pileTop, 9 * ONE);
    GameCanvas::clearWorld();
    GameCanvas::loadLevel(4);
    EXPECT_EQ(GameCanvas::timeLimit, 60000);
    EXPECT_EQ(GameCanvas::dropInterval, 3000);
    GameCanvas::clearWorld();
    GameCanvas::loadLevel(2);
    ASSERT_TRUE(GameCanvas::extraBalls);
    EXPECT_EQ(GameCanvas::extraBalls->length, 3);
}

TEST_F(LevelLoadTest, TheFieldWidthComesFromTheGridSize)
{
    for (const auto& row : { std::pair<int, int> { 6, 6 }, { 8, 8 }, { 10, 8 } }) {
        GameCanvas::clearWorld();
        GameCanvas::gridCols = row.first;
        GameCanvas::loadLevel(1);
        EXPECT_EQ(GameCanvas::fieldCols, row.second) << "gridsize " << row.first;
    }
}

TEST_F(LevelLoadTest, GoalPairsStayUntilALevelGivesNew)
{
    GameCanvas::loadLevel(6);
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GameCanvas::goalBlockTypes->data[i], i);
        EXPECT_EQ(GameCanvas::typeCounts->data[i], 10);
    }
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
    GameCanvas::loadLevel(4);
    EXPECT_EQ(GameCanvas::highestLevel, 3);
    GameCanvas::clearWorld();
    GameCanvas::secondMode = true;
    GameCanvas::highestLevel = 0;
    GameCanvas::loadLevel(2);
    EXPECT_EQ(GameCanvas::highestLevelSecond, 2);
    EXPECT_EQ(GameCanvas::highestLevelFirst, 3);
}

TEST_F(LevelLoadTest, AMissingRecordIsNotRead)
{
    GameCanvas::loadLevel(1);
    GameCanvas::loadLevel(14);
    EXPECT_EQ(GameCanvas::goalType, 0);
    EXPECT_EQ(GameCanvas::targetScore, 200);
    GameCanvas::secondMode = true;
    GameCanvas::loadLevel(11);
    EXPECT_EQ(GameCanvas::targetScore, 200);
}

} // namespace
