#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lang/DClassLoader.h"
#include "lang/DStaticUnits.h"
#include "lang/DSystem.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;

// Every unit of the start-up list appears once and registers the record named after it, so a
// unit lost or doubled in a merge of the list shows here.
TEST(DStaticUnits, EachUnitOnceAndRegisteredUnderItsName)
{
    DSystem::initialize(0);
    std::size_t count = 0;
    const DStaticUnit* units = libraryStaticUnits(&count);
    std::set<std::string> names;
    DClassLoaderPtr loader = DClassLoader::getSystemClassLoader();
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_TRUE(names.insert(units[i].name).second) << units[i].name << " listed twice";
        DClassPtr record = loader->findClass(units[i].name);
        ASSERT_NE(record, nullptr) << units[i].name;
        EXPECT_EQ(utf8(record->getName()), units[i].name);
    }
}
