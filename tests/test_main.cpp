#include <gtest/gtest.h>

#include "lang/DStaticUnits.h"

// Builds the library's statics before the tests and releases them after, as the program does.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::size_t count = 0;
    const qcl::lang::DStaticUnit* units = qcl::lang::libraryStaticUnits(&count);
    qcl::lang::buildStaticUnits(units, count);
    const int result = RUN_ALL_TESTS();
    qcl::lang::releaseStaticUnits(units, count);
    return result;
}
