#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "io/DFile.h"
#include "io/DFileDescriptor.h"
#include "lang/DClassLoader.h"
#include "lang/DExceptions.h"
#include "lang/DStaticUnits.h"
#include "lang/DString.h"
#include "lang/DSystem.h"
#include "lang/DThread.h"
#include "support/TextHelpers.h"
#include "time/DDate.h"
#include "time/DLocale.h"
#include "time/DTimeZone.h"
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

// Released, the library's statics are null again: every unit lets go of its class record (the
// registry keeps its own reference), the other statics are null, and a table's enumeration then
// fails without keeping the enumerator it made (the leak check runs when the child exits). In a
// child process, as the statics are built once a process.
TEST(DStaticUnits, ReleasedStaticsAreNull)
{
    auto releaseAndCheck = [] {
        std::size_t count = 0;
        const DStaticUnit* units = libraryStaticUnits(&count);
        // Records are found by name once the library runs, as in the program.
        DSystem::initialize(0);
        DClassLoaderPtr loader = DClassLoader::getSystemClassLoader();
        std::vector<std::pair<DClassPtr, std::int32_t>> records;
        for (std::size_t i = 0; i < count; ++i) {
            DClassPtr record = loader->findClass(units[i].name);
            records.emplace_back(record, record == nullptr ? 0 : record->getReferenceCount());
        }
        DSystem::shutdown();
        releaseStaticUnits(units, count);
        int status = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const DClassPtr& record = records[i].first;
            if (record == nullptr || record->getReferenceCount() != records[i].second - 1) {
                std::fprintf(stderr, "%s keeps its class record\n", units[i].name);
                status = 1;
            }
        }
        const std::pair<const char*, bool> statics[] = {
            { "DSystem::out", DSystem::out == nullptr },
            { "DSystem::in", DSystem::in == nullptr },
            { "DThread::runningThreads", DThread::runningThreads == nullptr },
            { "DFile::separator", qcl::io::DFile::separator == nullptr },
            { "DFile::tempDirectory", qcl::io::DFile::tempDirectory == nullptr },
            { "DFileDescriptor::in", qcl::io::DFileDescriptor::in == nullptr },
            { "DFileDescriptor::out", qcl::io::DFileDescriptor::out == nullptr },
            { "DLocale::defaultLocale", qcl::util::DLocale::defaultLocale == nullptr },
            { "DLocale::US", qcl::util::DLocale::US == nullptr },
            { "DTimeZone::zoneTable", qcl::util::DTimeZone::zoneTable == nullptr },
            { "DTimeZone::defaultZone", qcl::util::DTimeZone::defaultZone == nullptr },
            { "DDate::calendar", qcl::util::DDate::calendar == nullptr },
        };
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
