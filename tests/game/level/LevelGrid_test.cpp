#include <optional>
#include <string>

#include "game/level/LevelTest.h"
#include "support/LibraryState.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;

namespace {

// The shipped levels and a "gridsize" of the test's own, in cells of 40 pixels; settings keys
// compare by content in the started library.
class LevelGrid : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        started.emplace();
        shipped = dataOf(bytesOf(shippedGameData()));
    }
    void TearDown() override
    {
        started.reset();
        LevelTest::TearDown();
    }

    static std::vector<std::uint8_t> bytesOf(const std::string& text)
    {
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }

    // Null: no "gridsize" line.
    static void gridSetting(const char* value)
    {
        GameCanvas::settings->remove(DStringPtr("gridsize"));
        if (value != nullptr)
            GameCanvas::settings->put(DStringPtr("gridsize"), DStringPtr(value));
    }

    static std::string text(const DStringPtr& fault) { return fault == nullptr ? "" : utf8(fault); }

    std::optional<LibraryMarkedStarted> started;
    DbyteArrayPtr shipped;
};

const std::string NEED = "the levels of res/game.dat need 8 columns and 11 rows";

TEST_F(LevelGrid, TheShippedLevelsNeedEightColumnsAndElevenRows)
{
    EXPECT_EQ(GameCanvas::levelRows(shipped), 11);
    EXPECT_EQ(GameCanvas::levelRows(dataOf({})), 0) << "no field fits data without records";
}

// A grid is refused with what the settings give and what the levels need; one that the field
// shows at the cell size is taken, whether the levels fit it or not. Of a grid the field does
// not show, the key named is the one whose value does not fit, as the file writes it.
TEST_F(LevelGrid, AGridWithoutCellsOrBeyondTheFieldIsRefusedWithWhatTheLevelsNeed)
{
    const std::string field = "the field's 320 by 480 pixels";
    const std::string larger = " is larger than " + field + "; ";
    struct Case {
        const char* grid;
        // The "psize" text, null for none, and the cell size it reads as.
        const char* cell;
        std::int32_t cellSize;
        std::string fault;
    };
    const Case cases[] = {
        { "8,11", "40", 40, "" },
        { "8,12", "40", 40, "" },
        { "6,8", "40", 40, "" },
        { "10,15", "32", 32, "" },
        { nullptr, "40", 40, "there is no gridsize; " + NEED },
        { "0,0", "40", 40, "gridsize 0,0 does not give columns and rows above 0; " + NEED },
        { "-8,-11", "40", 40, "gridsize -8,-11 does not give columns and rows above 0; " + NEED },
        { "8", "40", 40, "gridsize 8 gives 1 value; it takes 2; " + NEED },
        { "8,11,5", "40", 40, "gridsize 8,11,5 gives 3 values; it takes 2; " + NEED },
        { "8,", "40", 40, "gridsize 8, gives 1 value; it takes 2; " + NEED },
        { "8,x", "40", 40, "gridsize 8,x: x is not a number; " + NEED },
        { "2147483647,2147483647", "40", 40,
            "gridsize 2147483647,2147483647 in cells of 40 pixels (psize)" + larger + NEED },
        { "9,11", "40", 40, "gridsize 9,11 in cells of 40 pixels (psize)" + larger + NEED },
        { "8,13", "40", 40, "gridsize 8,13 in cells of 40 pixels (psize)" + larger + NEED },
        { "8,13", "0x28", 40, "gridsize 8,13 in cells of 40 pixels (psize 0x28)" + larger + NEED },
        { "8,13", nullptr, 40, "gridsize 8,13 in cells of 40 pixels (no psize is given)" + larger + NEED },
        // The levels' own grid does not fit cells of 41 pixels: the cell is at fault, and the
        // grid too where cells of 40 do not hold it either.
        { "8,11", "41", 41,
            "psize 41 gives cells larger than " + field + " can hold: at most 40 pixels; " + NEED },
        { "8,12", "41", 41,
            "psize 41 gives cells larger than " + field + " can hold: at most 40 pixels; " + NEED },
        { "9,11", "41", 41,
            "gridsize 9,11 is larger than " + field
                + ", and psize 41 gives cells larger than it can hold: at "
                  "most 40 pixels; "
                + NEED },
    };
    for (const Case& c : cases) {
        gridSetting(c.grid);
        GameCanvas::settings->remove(DStringPtr("psize"));
        if (c.cell != nullptr)
            GameCanvas::settings->put(DStringPtr("psize"), DStringPtr(c.cell));
        GameCanvas::cellSize = c.cellSize;
        EXPECT_EQ(text(GameCanvas::gridSizeFault(shipped)), c.fault)
            << (c.grid != nullptr ? c.grid : "none") << " in cells of "
            << (c.cell != nullptr ? c.cell : "none");
    }
    // Data that no field fits: the settings are named alone.
    gridSetting(nullptr);
    EXPECT_EQ(text(GameCanvas::gridSizeFault(dataOf({}))), "there is no gridsize");
}

TEST_F(LevelGrid, LevelsThatFitTheDesignedFieldButNotTheGridNameTheGrid)
{
    gridSetting("6,8");
    const DStringPtr fault = GameCanvas::checkGameData(shipped, 6, 8);
    ASSERT_EQ(text(fault), "level record 0: object 3 lets its balls leave the field of 6x8 cells");
    EXPECT_EQ(text(GameCanvas::gridMisfit(shipped, fault)),
        "gridsize 6,8 gives a field that the levels of res/game.dat do not fit (level record 0: object 3 "
        "lets "
        "its balls leave the field of 6x8 cells); they need 8 columns and 11 rows");
    // Levels that fit no field are the game data's fault.
    EXPECT_EQ(GameCanvas::gridMisfit(dataOf({}), DStringPtr("the file is too short")), nullptr);
}

} // namespace
