#include <set>
#include <string>

#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"
#include "lang/DClassLoader.h"
#include "lang/DString.h"

using namespace qcl::lang;

using GameUnits = GameUnitsTest;

TEST_F(GameUnits, EachUnitIsListedOnce)
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < gameCount; ++i)
        EXPECT_TRUE(names.insert(game[i].name).second) << game[i].name;
}

TEST_F(GameUnits, TheCanvasRecordIsRegisteredAndReleased)
{
    ASSERT_NE(GameCanvas::classRecord, nullptr);
    EXPECT_TRUE(GameCanvas::classRecord->getName()->equals(DStringPtr(new DString("GameCanvas"))));
    qcl::lang::releaseStaticUnits(game, gameCount);
    EXPECT_EQ(GameCanvas::classRecord, nullptr);
    qcl::lang::buildStaticUnits(game, gameCount);
}
