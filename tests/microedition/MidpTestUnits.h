#ifndef PELLUMO_TESTS_MICROEDITION_MIDPTESTUNITS_H
#define PELLUMO_TESTS_MICROEDITION_MIDPTESTUNITS_H

#include <gtest/gtest.h>

#include "microedition/MidpStaticUnits.h"

// Builds the MIDP classes' statics around each test, after the library's (built by the test
// program's main), as the program does.
class MidpUnitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        units = javax::microedition::midpStaticUnits(&count);
        qcl::lang::buildStaticUnits(units, count);
    }
    void TearDown() override { qcl::lang::releaseStaticUnits(units, count); }

    const qcl::lang::DStaticUnit* units = nullptr;
    std::size_t count = 0;
};

#endif
