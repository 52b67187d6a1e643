#include <string>

#include "game/level/LevelTest.h"
#include "lang/DSystem.h"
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
        wasInitialized = DSystem::initialized;
        DSystem::initialized = true;
        shipped = dataOf(bytesOf(shippedGameData()));
    }
    void TearDown() override
    {
        DSystem::initialized = wasInitialized;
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

    DbyteArrayPtr shipped;
    bool wasInitialized = false;
};

const std::string NEED = "the levels of res/game.dat need 8 columns and 11 rows";

TEST_F(LevelGrid, TheShippedLevelsNeedEightColumnsAndElevenRows)
{
    EXPECT_EQ(GameCanvas::levelRows(shipped), 11);
    EXPECT_EQ(GameCanvas::levelRows(dataOf({})), 0) << "no field fits data without records";
}

// A grid is refused with what the settings give and what the levels need; one that the field
// shows at the cell size is taken, whether the levels fit it or not.
TEST_F(LevelGrid, AGridWithoutCellsOrBeyondTheFieldIsRefusedWithWhatTheLevelsNeed)
{
    const std::string larger
        = " in cells of 40 pixels (psize) is larger than the field's 320 by 480 pixels; ";
    struct Case {
        const char* grid;
        std::int32_t cellSize;
        std::string fault;
    };
    const Case cases[] = {
        { "8,11", 40, "" },
        { "8,12", 40, "" },
        { "6,8", 40, "" },
        { "10,15", 32, "" },
        { nullptr, 40, "there is no gridsize; " + NEED },
        { "0,0", 40, "gridsize 0,0 does not give columns and rows above 0; " + NEED },
        { "-8,-11", 40, "gridsize -8,-11 does not give columns and rows above 0; " + NEED },
        { "8", 40, "gridsize 8 does not give columns and rows above 0; " + NEED },
        { "2147483647,2147483647", 40, "gridsize 2147483647,2147483647" + larger + NEED },
        { "9,11", 40, "gridsize 9,11" + larger + NEED },
        { "8,13", 40, "gridsize 8,13" + larger + NEED },
    };
    for (const Case& c : cases) {
        gridSetting(c.grid);
        GameCanvas::cellSize = c.cellSize;
        EXPECT_EQ(text(GameCanvas::gridSizeFault(shipped)), c.fault) << (c.grid != nullptr ? c.grid : "none");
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
