/*
 * Checks DFile from two sides: what it works out from the path text alone, such as full path, name
 * and parent, and what it asks of the file system, such as queries, listing, creation and
 * deletion. The text cases use fixed paths and the working folder, and nothing has to exist there.
 * The cases that touch the disk work inside a TempFolder of their own. Strings are compared as
 * UTF-8 through utf8(), which shows a null string as "<null>". Failures are compared by the text
 * that thrownMessage returns for the expected exception type.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "io/DFile.h"
#include "io/DIOException.h"
#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "support/ExceptionHelpers.h"
#include "support/LibraryState.h"
#include "support/TempFolder.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;
using namespace qcl::io;

namespace {

// An empty path arrives at DFile as an empty string, not as a null one. The null cases therefore
// can't use this helper and pass DStringPtr() themselves.
DFilePtr fileAt(const std::string& path)
{
    return DFilePtr(new DFile(DStringPtr(path.c_str())));
}

// Gives an empty string when getcwd fails, for instance when the path doesn't fit the buffer, so
// that no null pointer reaches the std::string constructor.
std::string currentFolder()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) == nullptr ? std::string() : std::string(buffer);
}

} // namespace

TEST(DFile, FullPathsAreResolvedByTheTextAlone)
{
    const std::string here = currentFolder();
    struct Case {
        std::string path;
        std::string fullPath;
        std::string name;
    };
    // The name is what follows the last slash of the full path. "/a//b/./c/" loses the doubled
    // slash and the dot but keeps its final slash, so its name is empty; "/a/b/.." becomes "/a"
    // with the name "a". A ".." at the root has nothing to remove and stays at "/". Relative paths
    // get the working folder in front before they are resolved.
    const Case cases[] = {
        { "/a/b/c", "/a/b/c", "c" },
        { "/a//b/./c/", "/a/b/c/", "" },
        { "/a/b/../c", "/a/c", "c" },
        { "/a/b/..", "/a", "a" },
        { "/../..", "/", "" },
        { "/", "/", "" },
        { "x/y", here + "/x/y", "y" },
        { "./x/../z", here + "/z", "z" },
        { "\xc3\xa4/\xc3\xb6", here + "/\xc3\xa4/\xc3\xb6", "\xc3\xb6" },
        // The empty path has no full path; both fields keep it.
        { "", "", "" },
    };
    for (const Case& c : cases) {
        const DFilePtr file = fileAt(c.path);
        EXPECT_EQ(utf8(file->fullPath), c.fullPath) << c.path;
        EXPECT_EQ(utf8(file->name), c.name) << c.path;
    }
}

TEST(DFile, ParentAndChildAreJoinedWithOneSeparator)
{
    const std::string here = currentFolder();
    const DFilePtr parent = fileAt("/srv/data");
    EXPECT_EQ(utf8(DFilePtr(new DFile(parent, "store.db"))->fullPath), "/srv/data/store.db");
    EXPECT_EQ(utf8(DFilePtr(new DFile(DStringPtr("/srv/"), "x"))->fullPath), "/srv/x");
    // An empty path, a null path and a DFile of the empty path all put the child into the working
    // folder, not into the root. Among the parents, just a null DFilePtr is refused, as the next
    // test shows.
    EXPECT_EQ(utf8(DFilePtr(new DFile(DStringPtr(""), "x"))->fullPath), here + "/x");
    EXPECT_EQ(utf8(DFilePtr(new DFile(DStringPtr(), "x"))->fullPath), here + "/x");
    EXPECT_EQ(utf8(DFilePtr(new DFile(fileAt(""), "x"))->fullPath), here + "/x");
}

TEST(DFile, NullArgumentsFailInTheGuard)
{
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so each case builds its
        // own arguments.
        void (*make)();
        const char* message;
    };
    // The message names the type of the null pointer: a missing parent file is reported as DFile,
    // a missing path or child as DString.
    const Case cases[] = {
        { "path", [] { DFilePtr(new DFile(DStringPtr())); }, "null DString pointer" },
        { "file parent", [] { DFilePtr(new DFile(DFilePtr(), "x")); }, "null DFile pointer" },
        { "child of a file", [] { DFilePtr(new DFile(fileAt("/a"), DStringPtr())); },
            "null DString pointer" },
        { "child of a path", [] { DFilePtr(new DFile(DStringPtr("/a"), DStringPtr())); },
            "null DString pointer" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>(c.make), c.message) << c.what;
}

TEST(DFile, ParentStopsAtTheRoot)
{
    struct Case {
        const char* path;
        const char* parent;
    };
    // "/home/user/" keeps its final slash in the full path, so cutting at the last slash gives
    // "/home/user" and not "/home". For "/file.txt" that cut would leave nothing, and the root is
    // answered instead.
    const Case cases[] = {
        { "/home/user/file.txt", "/home/user" },
        { "/home/user/", "/home/user" },
        { "/file.txt", "/" },
        { "/", "<null>" },
        { "", "<null>" },
    };
    for (const Case& c : cases) {
        const DFilePtr file = fileAt(c.path);
        EXPECT_EQ(utf8(file->getParent()), c.parent) << c.path;
        const DFilePtr parentFile = file->getParentFile();
        // A missing parent is a null DFile here, so it is turned into the same "<null>" text
        // before fullPath is read from it.
        EXPECT_EQ(parentFile == nullptr ? std::string("<null>") : utf8(parentFile->fullPath), c.parent)
            << c.path;
    }
}

TEST(DFile, QueriesAnswerForFilesFoldersAndMissingEntries)
{
    TempFolder folder;
    folder.write("five.bin", "12345");
    struct Case {
        std::string path;
        bool exists, isFile, isDirectory, canWrite;
        std::int64_t length;
    };
    // A folder answers length 0 and canWrite false, although entries can be made in it. A missing
    // entry and the empty path answer false and 0 without an exception.
    const Case cases[] = {
        { folder / "five.bin", true, true, false, true, 5 },
        { folder.path, true, false, true, false, 0 },
        { folder / "missing", false, false, false, false, 0 },
        { "", false, false, false, false, 0 },
    };
    for (const Case& c : cases) {
        const DFilePtr file = fileAt(c.path);
        EXPECT_EQ(file->exists(), c.exists) << c.path;
        EXPECT_EQ(file->isFile(), c.isFile) << c.path;
        EXPECT_EQ(file->isDirectory(), c.isDirectory) << c.path;
        EXPECT_EQ(file->canWrite(), c.canWrite) << c.path;
        EXPECT_EQ(file->length(), c.length) << c.path;
    }
}

TEST(DFile, ReadOnlyFileCannotBeWritten)
{
    // Permission bits don't hold root back, so canWrite could answer true for that user whatever
    // the mode is.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    TempFolder folder;
    const std::string path = folder.write("locked.txt", "x");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(fileAt(path)->canWrite());
}

TEST(DFile, LengthBeyondFourGibibytes)
{
    TempFolder folder;
    const std::string path = folder.write("sparse.bin", "");
    // This is 5368709127 bytes. Cut to 32 bits it would be 1073741831, so a length that is
    // narrowed on the way shows up. The cast comes before the shift to make the shift itself 64
    // bits wide.
    const std::int64_t size = (std::int64_t(5) << 30) + 7;
    // Growing a file by truncate writes no data, so on file systems with sparse files the size
    // costs hardly any disk space.
    ASSERT_EQ(truncate(path.c_str(), size), 0);
    EXPECT_EQ(fileAt(path)->length(), size);
}

TEST(DFile, LastModifiedIsTheModificationTimeInWholeSeconds)
{
    TempFolder folder;
    const std::string path = folder.write("dated.txt", "x");
    // The first entry is the access time, the second the modification time. Only the second has a
    // fraction, 789 ms, which must be dropped: the expected value ends in 000 and is in
    // milliseconds.
    const timespec times[2] = { { 1234567890, 0 }, { 1234567890, 789000000 } };
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    // Whatever the time zone: the value is the file's own time, not a local reading of it.
    setenv("TZ", "America/New_York", 1);
    // Makes the C library take up the new TZ value before lastModified is called.
    tzset();
    EXPECT_EQ(fileAt(path)->lastModified(), 1234567890000LL);
    EXPECT_EQ(fileAt(folder / "missing")->lastModified(), 0);
}

TEST(DFile, ListSkipsOnlyTheFolderLinks)
{
    TempFolder folder;
    const DFilePtr top = fileAt(folder.path);
    // This has to come before the first write, while the folder is still empty.
    EXPECT_EQ(top->list(), nullptr) << "an empty folder lists as null";
    EXPECT_EQ(top->listFiles(), nullptr);

    folder.write(".hidden", "");
    folder.write("plain", "");
    const DStringArrayPtr names = top->list();
    ASSERT_NE(names, nullptr);
    // A folder is listed in no fixed order, so the names are compared as a set. The hidden file
    // shows that a leading dot alone doesn't drop an entry.
    std::set<std::string> seen;
    for (int i = 0; i < names->length; ++i)
        seen.insert(utf8(ptrCast<DStringPtr>(names->data[i])));
    EXPECT_EQ(seen, (std::set<std::string> { ".hidden", "plain" }));

    const DFileArrayPtr files = top->listFiles();
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->length, names->length);
    // Entries are compared by index, so listFiles must give the same order as list for an
    // unchanged folder, with the folder's path in front of each name.
    for (int i = 0; i < files->length; ++i) {
        const DFilePtr entry = ptrCast<DFilePtr>(files->data[i]);
        EXPECT_EQ(utf8(entry->fullPath), folder / utf8(ptrCast<DStringPtr>(names->data[i])));
    }

    // A file, a missing folder and an empty folder all list as null, so a caller needs
    // isDirectory() or exists() to tell them apart.
    EXPECT_EQ(fileAt(folder / "plain")->list(), nullptr) << "a file";
    EXPECT_EQ(fileAt(folder / "missing")->list(), nullptr) << "a missing folder";
}

TEST(DFile, MkdirsMakesEveryMissingLevel)
{
    TempFolder folder;
    const DFilePtr deep = fileAt(folder / "one/two");
    EXPECT_TRUE(deep->mkdirs());
    EXPECT_TRUE(fileAt(folder / "one")->isDirectory());
    EXPECT_TRUE(deep->isDirectory());
    // The answer tells whether the last level was made by this call, not whether it is there
    // afterwards.
    EXPECT_FALSE(deep->mkdirs()) << "the last level exists already";
    EXPECT_FALSE(deep->mkdir());
    EXPECT_FALSE(fileAt(folder / "missing/three")->mkdir()) << "mkdir makes one level only";
}

TEST(DFile, DeleteRemovesFilesNotFolders)
{
    TempFolder folder;
    const DFilePtr file = fileAt(folder.write("gone.txt", "x"));
    EXPECT_TRUE(file->deleteFile());
    EXPECT_FALSE(file->exists());
    EXPECT_FALSE(file->deleteFile()) << "nothing left to delete";
    const DFilePtr sub = fileAt(folder / "sub");
    ASSERT_TRUE(sub->mkdir());
    // The folder is empty, so the refusal comes from its being a folder and not from its contents.
    EXPECT_FALSE(sub->deleteFile());
    EXPECT_TRUE(sub->isDirectory());
}

TEST(DFile, CreateNewFileMakesAnEmptyFileOnce)
{
    TempFolder folder;
    const DFilePtr file = fileAt(folder / "new.txt");
    EXPECT_TRUE(file->createNewFile());
    EXPECT_TRUE(file->isFile());
    EXPECT_EQ(file->length(), 0);
    // A name in use is an ordinary false, for a file and for a folder alike. Only a failure of
    // another kind, such as the missing folder below, throws.
    EXPECT_FALSE(file->createNewFile());
    EXPECT_FALSE(fileAt(folder.path)->createNewFile()) << "a folder of that name";

    const std::string inMissing = folder / "missing/new.txt";
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { fileAt(inMissing)->createNewFile(); }),
        "Can't open file: " + inMissing + ". 2 No such file or directory");
}

TEST(DFile, CreateNewFileDoesNotFollowALinkPlantedUnderTheName)
{
    TempFolder folder;
    const std::string target = folder / "target";
    const std::string link = folder / "link";
    // The target doesn't exist, so the link dangles. Opening through it would create the target;
    // instead the link itself counts as a name in use.
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_FALSE(fileAt(link)->createNewFile());
    EXPECT_FALSE(fileAt(target)->exists());
}

TEST(DFile, TempFilesAreNumberedThroughTheRun)
{
    TempFolder folder;
    // With this in place, temp files made without a folder land in folder.path and the numbering
    // starts at 0.
    const FreshTempFiles fresh(folder.path);
    folder.write("abc0.tmp", "taken");

    // Number 0 is taken, so abc gets 1. The count goes on across prefixes, suffixes and folders:
    // xyz gets 2 and own gets 3. A null suffix stands for ".tmp".
    const DFilePtr first = DFile::createTempFile("abc", DStringPtr());
    EXPECT_EQ(utf8(first->fullPath), folder / "abc1.tmp") << "a name in use is passed over";
    EXPECT_EQ(readFile(folder / "abc0.tmp"), "taken");
    const DFilePtr second = DFile::createTempFile("xyz", ".dat");
    EXPECT_EQ(utf8(second->fullPath), folder / "xyz2.dat");

    struct stat info;
    ASSERT_EQ(stat(utf8(second->fullPath).c_str(), &info), 0);
    // The mask removes the file type bits from st_mode. What is left lets the owner read and write
    // and gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 0);

    const std::string sub = folder / "sub";
    ASSERT_TRUE(fileAt(sub)->mkdir());
    const DFilePtr third = DFile::createTempFile("own", ".x", fileAt(sub));
    EXPECT_EQ(utf8(third->fullPath), sub + "/own3.x");
}

TEST(DFile, TempFilePrefixNeedsThreeCharacters)
{
    TempFolder folder;
    const FreshTempFiles fresh(folder.path);
    for (const char* prefix : { "", "a", "ab" }) {
        EXPECT_EQ(
            thrownMessage<DIllegalArgumentExceptionPtr>([&] { DFile::createTempFile(prefix, nullptr); }),
            "Prefix string too short")
            << prefix;
    }
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([] { DFile::createTempFile(DStringPtr(), nullptr); }),
        "null DString pointer");
    // Three characters are enough, and the number 0 shows that the refused calls before it used
    // none up.
    EXPECT_EQ(utf8(DFile::createTempFile("abc", nullptr)->name), "abc0.tmp");
}

TEST(DFile, RecordNamesTheClass)
{
    // The record holds the dotted name, not the C++ spelling with colons.
    EXPECT_EQ(utf8(fileAt("/")->getClass()->getName()), "qcl.io.DFile");
}
