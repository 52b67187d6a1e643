#ifndef PELLUMO_TESTS_GAME_GAMETESTUNITS_H
#define PELLUMO_TESTS_GAME_GAMETESTUNITS_H

#include <gtest/gtest.h>

#include "game/core/GameUnits.h"
#include "microedition/MidpStaticUnits.h"

// Builds the MIDP and the game's statics around each test, after the library's (built by the
// test program's main), as the program does; releases them in reverse.
class GameUnitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        midp = javax::microedition::midpStaticUnits(&midpCount);
        qcl::lang::buildStaticUnits(midp, midpCount);
        game = gameUnits(&gameCount);
        qcl::lang::buildStaticUnits(game, gameCount);
    }
    void TearDown() override
    {
        qcl::lang::releaseStaticUnits(game, gameCount);
        qcl::lang::releaseStaticUnits(midp, midpCount);
    }

    const qcl::lang::DStaticUnit* midp = nullptr;
    std::size_t midpCount = 0;
    const qcl::lang::DStaticUnit* game = nullptr;
    std::size_t gameCount = 0;
};

#endif
