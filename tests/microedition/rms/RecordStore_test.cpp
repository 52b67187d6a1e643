/*
 * Exercises RecordStore against real files in a temporary data folder. A store keeps one record,
 * which is the whole content of the file named after it. The path lives in the static currentPath,
 * so the store opened last is the one that every RecordStore object reads and writes, and
 * openRecordStore has to come before addRecord or getRecord. A save goes through a temporary file
 * that is renamed into place, and the later tests check what a failed or killed save leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "io/DIOException.h"
#include "lang/DExceptions.h"
#include "microedition/MidpTestUnits.h"
#include "microedition/rms/RecordStore.h"
#include "support/TempFolder.h"
#include "support/TextHelpers.h"

using namespace javax::microedition::rms;
using namespace qcl::lang;

namespace {

// Points the per-user data folder at a fresh folder of its own for each test.
class RecordStoreTest : public MidpUnitsTest {
protected:
    void SetUp() override
    {
        MidpUnitsTest::SetUp();
        // This has to be set before a store is opened, because the path is built from it;
        // otherwise the test would write to the user's own data folder.
        setenv("XDG_DATA_HOME", root.path.c_str(), 1);
        folder = root / "Brisveld/PellumoDemo";
    }

    // Values are narrowed to signed bytes, so 128 to 255 would come back from values() as negative
    // numbers; the tests stay below that.
    static DbyteArrayPtr bytes(const std::vector<int>& values)
    {
        DbyteArrayPtr array(new DbyteArray(static_cast<int>(values.size())));
        for (std::size_t i = 0; i < values.size(); ++i)
            array->data[i] = static_cast<std::int8_t>(values[i]);
        return array;
    }

    static std::vector<int> values(const DbyteArrayPtr& array)
    {
        std::vector<int> out;
        for (int i = 0; i < array->length; ++i)
            out.push_back(array->data[i]);
        return out;
    }

    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        DIR* dir = opendir(folder.c_str());
        if (dir == nullptr)
            return names;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
        return names;
    }

    TempFolder root { "recordstore" };
    std::string folder;
};

TEST_F(RecordStoreTest, OpenMakesTheFoldersButNotTheFile)
{
    RecordStorePtr store = RecordStore::openRecordStore("PREFS", true);
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_TRUE(folderEntries().empty());
    EXPECT_EQ(utf8(RecordStore::currentPath), folder + "/PREFS");
}

TEST_F(RecordStoreTest, TheFileHoldsTheLastRecordOnly)
{
    RecordStorePtr store = RecordStore::openRecordStore("PREFS", true);
    EXPECT_EQ(store->addRecord(bytes({ 1, 2, 3, 4, 5 }), 0, 5), 0);
    // Offset 1 and length 2 pick 8 and 7 out of 9, 8, 7, 6. The earlier record is replaced, not
    // added to, and both calls return 0.
    EXPECT_EQ(store->addRecord(bytes({ 9, 8, 7, 6 }), 1, 2), 0);
    EXPECT_EQ(values(store->getRecord(1)), (std::vector<int> { 8, 7 }));
    EXPECT_EQ(values(store->getRecord(42)), (std::vector<int> { 8, 7 }));
    EXPECT_EQ(folderEntries(), (std::vector<std::string> { "PREFS" }));

    RecordStorePtr reopened = RecordStore::openRecordStore("PREFS", false);
    EXPECT_EQ(values(reopened->getRecord(0)), (std::vector<int> { 8, 7 }));
    store->addRecord(bytes({}), 0, 0);
    // An empty save leaves an empty file, not a missing one, so this gives length 0 where a
    // missing file would throw.
    EXPECT_EQ(reopened->getRecord(0)->length, 0);
}

TEST_F(RecordStoreTest, OpeningAnotherStoreRedirectsEveryObject)
{
    RecordStorePtr prefs = RecordStore::openRecordStore("PREFS", true);
    prefs->addRecord(bytes({ 1 }), 0, 1);
    RecordStorePtr other = RecordStore::openRecordStore("OTHER", true);
    // OTHER is the current store by now, so this goes there although prefs was opened as PREFS.
    // That leaves the single 1 in PREFS for the last check.
    prefs->addRecord(bytes({ 2, 2 }), 0, 2);
    EXPECT_EQ(values(other->getRecord(0)), (std::vector<int> { 2, 2 }));
    RecordStore::openRecordStore("PREFS", true);
    EXPECT_EQ(values(other->getRecord(0)), (std::vector<int> { 1 }));
}

TEST_F(RecordStoreTest, AMissingRecordIsFileNotFound)
{
    RecordStorePtr store = RecordStore::openRecordStore("PREFS", true);
    try {
        store->getRecord(0);
        FAIL() << "no exception";
    } catch (qcl::io::DFileNotFoundExceptionPtr e) {
        EXPECT_EQ(utf8(e->getMessage()), "File: " + folder + "/PREFS not found.");
    }
}

TEST_F(RecordStoreTest, NothingWorksBeforeAStoreIsOpened)
{
    // This relies on the statics being built anew for each test, so that no path is left from an
    // earlier one.
    RecordStorePtr store(new RecordStore());
    EXPECT_THROW(store->getRecord(0), DNullPointerExceptionPtr);
    EXPECT_THROW(store->addRecord(bytes({ 1 }), 0, 1), DNullPointerExceptionPtr);
}

TEST_F(RecordStoreTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    const char* names[] = { "", "/", "..", ".", "../PREFS", "a/b", "/../x" };
    for (const char* name : names)
        EXPECT_THROW(RecordStore::openRecordStore(name, true), DIllegalArgumentExceptionPtr) << name;
    // One leading slash is dropped, so this names the same store as PREFS.
    RecordStore::openRecordStore("/PREFS", true);
    EXPECT_EQ(utf8(RecordStore::currentPath), folder + "/PREFS");
}

TEST_F(RecordStoreTest, AFailedSaveLeavesTheOldRecordWhole)
{
    RecordStorePtr store = RecordStore::openRecordStore("PREFS", true);
    store->addRecord(bytes({ 1, 2, 3 }), 0, 3);

    // A range outside the data fails before anything is written.
    EXPECT_THROW(store->addRecord(bytes({ 4, 5 }), 1, 5), DIndexOutOfBoundsExceptionPtr);

    // A disc that fills up half way through the write (a file size limit, which binds root too).
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which by default ends the process; with the signal
    // ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. Of the 8 bytes
    // below, 2 fit.
    small.rlim_cur = 2;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(store->addRecord(bytes({ 7, 7, 7, 7, 7, 7, 7, 7 }), 0, 8), qcl::io::DIOExceptionPtr);
    // The limit holds for the whole process, so it is put back before anything else writes a file.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(values(store->getRecord(0)), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(folderEntries(), (std::vector<std::string> { "PREFS" }));
}

// A save killed before its rename leaves ".PREFS-N.tmp"; opening PREFS removes those and keeps
// every other file, other stores' leftovers included.
TEST_F(RecordStoreTest, OpeningRemovesTheStoresStaleTemporaryFiles)
{
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    const std::vector<std::string> stale = { ".PREFS-0.tmp", ".PREFS-17.tmp" };
    // Each name misses the pattern in its own way: another store, no digits, a letter after the
    // digit, a longer store name, more text after .tmp, the record itself, no leading dot.
    const std::vector<std::string> kept = { ".OTHER-1.tmp", ".PREFS-.tmp", ".PREFS-1a.tmp", ".PREFS2-1.tmp",
        ".PREFS-1.tmp.x", "PREFS", "PREFS-1.tmp" };
    for (const std::vector<std::string>* names : { &stale, &kept }) {
        for (const std::string& name : *names) {
            const int fd = open((folder + "/" + name).c_str(), O_CREAT | O_WRONLY, 0600);
            ASSERT_GE(fd, 0) << name;
            close(fd);
        }
    }
    RecordStore::openRecordStore("PREFS", true);
    std::vector<std::string> left = folderEntries();
    // readdir promises no order, so both lists are sorted before they are compared.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);

    // The other store's leftover goes when that store is opened.
    RecordStore::openRecordStore("OTHER", true);
    left = folderEntries();
    EXPECT_EQ(std::count(left.begin(), left.end(), ".OTHER-1.tmp"), 0);
    EXPECT_EQ(left.size(), kept.size() - 1);
}

TEST_F(RecordStoreTest, AFileLargerThanARecordIsRefused)
{
    RecordStorePtr store = RecordStore::openRecordStore("PREFS", true);
    const std::string path = folder + "/PREFS";
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // 3 GiB is 3221225472 bytes, above the 2147483647 that an int length can hold; the LL keeps
    // the shift itself from overflowing.
    ASSERT_EQ(ftruncate(fd, 3LL << 30), 0); // sparse: takes no room on the disc
    close(fd);
    EXPECT_THROW(store->getRecord(0), qcl::io::DIOExceptionPtr);
}

TEST_F(RecordStoreTest, TheRecordHasItsClassAndFactory)
{
    DObjectPtr made(RecordStore::classRecord->factory());
    EXPECT_EQ(made->getClass(), RecordStore::classRecord.get());
    EXPECT_EQ(utf8(RecordStore::classRecord->getName()), "javax.microedition.rms.RecordStore");
}

} // namespace
