/*
 * Compares the list of static units, with its names, order and class records, against a table
 * written out here. The table points at each class's static record field, so the same entries show
 * the records built and then released. The second test empties this shared state and therefore
 * builds the units again at its end.
 */
#include <set>
#include <string>

#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"
#include "game/content/Lang.h"
#include "game/content/Res.h"
#include "game/core/GameMIDlet.h"
#include "game/physics/Constraint.h"
#include "game/physics/Particle.h"
#include "game/ui/Button.h"
#include "game/ui/Menu.h"
#include "lang/DClassLoader.h"
#include "lang/DString.h"

using namespace qcl::lang;

using GameUnits = GameUnitsTest;

namespace {

struct UnitRecord {
    const char* name;
    const char* baseName;
    // The address of the static field, not a copy of the record, so that a read after the release
    // sees the null.
    DClassPtr* record;
};

const UnitRecord UNIT_RECORDS[] = {
    { "Res", "qcl.lang.DObject", &Res::classRecord },
    { "Particle", "qcl.lang.DObject", &Particle::classRecord },
    { "Menu", "qcl.lang.DObject", &Menu::classRecord },
    { "Lang", "qcl.lang.DObject", &Lang::classRecord },
    { "GameMIDlet", "javax.microedition.midlet.MIDlet", &GameMIDlet::classRecord },
    { "GameCanvas", "javax.microedition.lcdui.Canvas", &GameCanvas::classRecord },
    { "Constraint", "qcl.lang.DObject", &Constraint::classRecord },
    { "Button", "qcl.lang.DObject", &Button::classRecord },
};

} // namespace

TEST_F(GameUnits, EachUnitIsListedOnceInStartUpOrder)
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < gameCount; ++i)
        EXPECT_TRUE(names.insert(game[i].name).second) << game[i].name;
    // Asserted before the next loop, which indexes UNIT_RECORDS up to gameCount and would run past
    // its end if the list were longer.
    ASSERT_EQ(gameCount, sizeof(UNIT_RECORDS) / sizeof(UNIT_RECORDS[0]));
    for (std::size_t i = 0; i < gameCount; ++i)
        EXPECT_STREQ(game[i].name, UNIT_RECORDS[i].name);
}

TEST_F(GameUnits, EachRecordIsBuiltWithItsNameAndBaseAndReleased)
{
    for (const UnitRecord& unit : UNIT_RECORDS) {
        const DClassPtr& record = *unit.record;
        ASSERT_NE(record, nullptr) << unit.name;
        EXPECT_TRUE(record->getName()->equals(unit.name)) << unit.name;
        EXPECT_TRUE(record->baseName->equals(unit.baseName)) << unit.name;
    }
    qcl::lang::releaseStaticUnits(game, gameCount);
    for (const UnitRecord& unit : UNIT_RECORDS)
        EXPECT_EQ(*unit.record, nullptr) << unit.name;
    qcl::lang::buildStaticUnits(game, gameCount);
}
