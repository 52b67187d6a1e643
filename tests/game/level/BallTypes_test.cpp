/*
 * Checks how ball types are chosen and laid out on a grid that is stored row by row in one array,
 * with -1 for no ball. Random choices are compared with a second generator started from the same
 * seed, so the number of draws matters as much as their values.
 */
#include "game/level/LevelTest.h"

using namespace qcl::lang;

namespace {

using BallTypesTest = LevelTest;

TEST_F(BallTypesTest, ItemCodesChooseTheFirstType)
{
    const std::int32_t table[][2] = { { 0, 0 }, { 1, 9 }, { 2, 15 }, { 3, 14 }, { 4, 0 }, { 5, 16 }, { 6, 0 },
        { 7, 12 }, { 8, 0 }, { -1, 0 } };
    for (const auto& row : table)
        EXPECT_EQ(GameCanvas::itemTypeBase(row[0]), row[1]) << "item " << row[0];
}

TEST_F(BallTypesTest, CellsOutsideTheGridReadAsNone)
{
    DintArrayPtr grid = new DintArray(6);
    for (std::int32_t i = 0; i < 6; ++i)
        grid->data[i] = i;
    // Column 2 of row 1 in a grid 3 wide is index 1 * 3 + 2 = 5.
    EXPECT_EQ(GameCanvas::cellAt(grid, 2, 1, 3, 2), 5);
    EXPECT_EQ(GameCanvas::cellAt(grid, 3, 0, 3, 2), -1);
    EXPECT_EQ(GameCanvas::cellAt(grid, -1, 0, 3, 2), -1);
    EXPECT_EQ(GameCanvas::cellAt(grid, 0, 2, 3, 2), -1);
}

TEST_F(BallTypesTest, RandomTypeAvoidingDrawsAtMostFiveTimes)
{
    // With no colours to choose from, no draw may be spent, or the replica started below would be
    // out of step.
    EXPECT_EQ(GameCanvas::randomTypeAvoiding(0, -1, -1, -1, -1), 0);
    // Both colours are taken by neighbours: five draws, the fifth kept.
    qcl::util::DRandom replica(SEED);
    std::int32_t fifth = 0;
    for (std::int32_t i = 0; i < 5; ++i) {
        const std::int32_t drawn = replica.nextInt();
        // The remainder is taken of the magnitude: a draw of -3 gives 1, not -1.
        fifth = (drawn < 0 ? -drawn : drawn) % 2;
    }
    EXPECT_EQ(GameCanvas::randomTypeAvoiding(2, 0, 1, -1, -1), fifth);
    // Equal next numbers show that exactly five draws were taken.
    EXPECT_EQ(GameCanvas::rand->nextInt(), replica.nextInt());
}

TEST_F(BallTypesTest, FillBoardColoursOnlyTheMarkedCells)
{
    // A 3x2 record: a bar on top, one ball below its middle.
    DbyteArrayPtr cells = new DbyteArray(8);
    // The fill starts at offset 1, so the first 0 is skipped and the next six marks are the cells.
    const std::int8_t marks[] = { 0, 1, 1, 1, 0, 1, 0, 0 };
    for (std::int32_t i = 0; i < 8; ++i)
        cells->data[i] = marks[i];
    DintArrayPtr grid = new DintArray(6);
    GameCanvas::fillBoard(cells, 1, 0, 1, grid, 3, 2);
    const std::int32_t plain[] = { 0, 0, 0, -1, 0, -1 };
    for (std::int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(grid->data[i], plain[i]) << i;
    GameCanvas::fillBoard(cells, 1, GameCanvas::TYPE_BONUS, 3, grid, 3, 2);
    EXPECT_EQ(grid->data[3], 8);
    for (std::int32_t i : { 0, 1, 2, 4 }) {
        EXPECT_GE(grid->data[i], 9);
        EXPECT_LE(grid->data[i], 11);
    }
    // With two colours the bar alternates where the draws allow it.
    std::int32_t alternating = 0;
    for (std::int32_t run = 0; run < 20; ++run) {
        GameCanvas::fillBoard(cells, 1, 0, 2, grid, 3, 2);
        // Counts a run only when both neighbouring pairs differ; two of the 20 may fail by chance.
        alternating += grid->data[0] != grid->data[1] && grid->data[1] != grid->data[2];
    }
    EXPECT_GE(alternating, 18);
}

} // namespace
