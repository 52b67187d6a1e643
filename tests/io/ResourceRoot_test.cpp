#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "io/DIOException.h"
#include "io/ResourceRoot.h"
#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "support/ExceptionHelpers.h"
#include "support/TempFolder.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;
using namespace qcl::io;

namespace {

// The bytes of a stream up to its end.
std::string drain(const DInputStreamPtr& stream)
{
    std::string bytes;
    for (int c = stream->read(); c != -1; c = stream->read())
        bytes.push_back(static_cast<char>(c));
    return bytes;
}

// A program folder with res/ in it and a file beside that folder that no resource may reach.
// The resource root and the current folder come back after each test.
class ResourceFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRoot = resourceRoot();
        savedFolder = std::filesystem::current_path();
        std::filesystem::create_directories(folder / "app/res/pc");
        folder.write("app/res/settings.ini", "[game]\n");
        folder.write("app/res/pc/tile.png", "tile");
        folder.write("app/beside.txt", "beside");
        folder.write("secret.txt", "secret");
        setResourceRoot(folder / "app");
    }
    void TearDown() override
    {
        setResourceRoot(savedRoot);
        std::filesystem::current_path(savedFolder);
    }

    std::string open(const DStringPtr& name)
    {
        return drain(DString::classRecord->getResourceAsStream(name));
    }

    std::string refusal(const DStringPtr& name)
    {
        return thrownMessage<DFileNotFoundExceptionPtr>(
            [&] { DString::classRecord->getResourceAsStream(name); });
    }

    TempFolder folder;
    std::string savedRoot;
    std::filesystem::path savedFolder;
};

} // namespace

TEST(ResourceRoot, DefaultIsTheExecutablesFolder)
{
    EXPECT_EQ(resourceRoot(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

TEST_F(ResourceFolder, OneLeadingSlashIsDropped)
{
    EXPECT_EQ(open("/res/settings.ini"), "[game]\n");
    EXPECT_EQ(open("res/settings.ini"), "[game]\n");
    EXPECT_EQ(open("/res/pc/tile.png"), "tile");
    EXPECT_EQ(open("res/./pc/tile.png"), "tile");
    EXPECT_EQ(open("beside.txt"), "beside");
}

TEST_F(ResourceFolder, FoundWhateverTheCurrentFolder)
{
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(open("/res/settings.ini"), "[game]\n");
}

TEST_F(ResourceFolder, NamesThatLeaveTheFolderAreNotFound)
{
    const std::string secret = folder / "secret.txt";
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        { "res/missing.png", "res/missing.png" },
        { "//res/settings.ini", "/res/settings.ini" },
        { "/" + secret, secret },
        { "../secret.txt", "../secret.txt" },
        { "/res/../../secret.txt", "res/../../secret.txt" },
        { "res/..", "res/.." },
        { "", "" },
        { "/", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.name.c_str()), "File: " + c.shown + " not found.") << c.name;

    // A folder inside is there but is not a file: no "not found", and the reason with it.
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([] { DString::classRecord->getResourceAsStream("/res"); }),
        "Can't open file: " + (folder / "app/res") + ". " + std::to_string(EISDIR) + " "
            + std::strerror(EISDIR));
}

TEST_F(ResourceFolder, OverlongNamesAndNulCharactersAreNotFound)
{
    // The name buffer holds 1023 encoded bytes: a file whose name takes them all opens, one
    // whose name takes one more does not, although it exists too.
    std::string folders = "res";
    for (char c : { 'a', 'b', 'c', 'd' })
        folders += "/" + std::string(200, c);
    std::filesystem::create_directories(folder / ("app/" + folders));
    const std::string fits = folders + "/" + std::string(1023 - folders.size() - 1, 'f');
    ASSERT_EQ(fits.size(), 1023u);
    folder.write("app/" + fits, "fits");
    folder.write("app/" + fits + "g", "too long");
    EXPECT_EQ(open(("/" + fits).c_str()), "fits");
    EXPECT_EQ(refusal((fits + "g").c_str()), "File: " + fits + "g not found.");

    // Three bytes a character from U+0800 on: 341 of them exceed the buffer.
    std::string wide = "res/";
    for (int i = 0; i < 341; ++i)
        wide += "\xe4\xb8\x80";
    EXPECT_NE(refusal(wide.c_str()), "<nothing thrown>");

    const wchar withNul[] = { u'r', u'e', u's', u'/', 0, u'x' };
    DString* name = new DString();
    name->allocate(6);
    std::copy(withNul, withNul + 6, name->chars);
    name->charCount = 6;
    EXPECT_NE(refusal(DStringPtr(name)), "<nothing thrown>");
}

TEST_F(ResourceFolder, NullNameFailsInTheGuard)
{
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>(
                  [] { DString::classRecord->getResourceAsStream(DStringPtr()); }),
        "null DString pointer");
}
