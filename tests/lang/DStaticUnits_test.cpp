#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "lang/DClassLoader.h"
#include "lang/DExceptions.h"
#include "lang/DStaticUnits.h"
#include "lang/DString.h"
#include "lang/DSystem.h"
#include "lang/DThread.h"
#include "support/TextHelpers.h"
#include "util/DEnumeration.h"
#include "util/DHashtable.h"
#include "util/DVector.h"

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

// Released, the library's statics are null again, and a table's enumeration then fails without
// keeping the enumerator it made (the leak check runs when the child exits). In a child process,
// as the statics are built once a process.
TEST(DStaticUnits, ReleasedStaticsAreNull)
{
    auto releaseAndCheck = [] {
        std::size_t count = 0;
        const DStaticUnit* units = libraryStaticUnits(&count);
        releaseStaticUnits(units, count);
        const std::pair<const char*, bool> statics[] = {
            { "DObject", DObject::classRecord == nullptr },
            { "DString", DString::classRecord == nullptr },
            { "DClassLoader", DClassLoader::classRecord == nullptr },
            { "DSystem", DSystem::classRecord == nullptr },
            { "DSystem::out", DSystem::out == nullptr },
            { "DSystem::in", DSystem::in == nullptr },
            { "DThread", DThread::classRecord == nullptr },
            { "DThread::runningThreads", DThread::runningThreads == nullptr },
            { "DVector", qcl::util::DVector::classRecord == nullptr },
            { "DHashtable", qcl::util::DHashtable::classRecord == nullptr },
            { "DEnumeration", qcl::util::DEnumeration::classRecord == nullptr },
        };
        int status = 0;
        for (const auto& entry : statics) {
            if (!entry.second) {
                std::fprintf(stderr, "%s is not null\n", entry.first);
                status = 1;
            }
        }
        qcl::util::DHashtablePtr table(new qcl::util::DHashtable(5, 0.75f));
        for (bool keys : { true, false }) {
            try {
                if (keys)
                    table->keys();
                else
                    table->elements();
                status = 1;
            } catch (DExceptionPtr) {
            }
        }
        std::exit(status);
    };
    EXPECT_EXIT(releaseAndCheck(), ::testing::ExitedWithCode(0), "");
}
