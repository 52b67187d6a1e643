/*
 * Tests how the text of a settings file becomes stored keys and how the canvas reads those keys
 * back as text, numbers, booleans, lists and symbols. The fixture's load writes the text into a
 * temporary resource root and passes it through the real resource stream into loadSettings; the
 * lookups then read the static table GameCanvas::settings. Some tests put values straight into
 * that table, which leaves the line parser out of what they check. The line-splitting tests need
 * neither table nor root: they feed readLines from memory. What malformed input yields is pinned
 * here as well, so a stricter parser would fail these tests.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"
#include "io/DByteArrayInputStream.h"
#include "io/DIOException.h"
#include "io/ResourceRoot.h"
#include "lang/DSystem.h"
#include "support/TempFolder.h"
#include "support/TextHelpers.h"

using namespace qcl::io;
using namespace qcl::lang;
using namespace qcl::util;

namespace {

// A settings file of the test's own in a res/ folder of a temporary resource root, read as
// the canvas reads "/res/settings.ini".
class SettingsReader : public GameUnitsTest {
protected:
    void SetUp() override
    {
        // The base class must build the game's statics first, since the tests use
        // GameCanvas::settings and classRecord from then on.
        GameUnitsTest::SetUp();
        // The game runs inside the started library, where keys match by text.
        if (!DSystem::initialized)
            DSystem::initialize(0);
        // Read before the root is replaced below, or TearDown would restore the temporary folder
        // instead of the earlier root.
        savedRoot = resourceRoot();
        std::filesystem::create_directories(folder / "res");
        setResourceRoot(folder.path);
    }
    // Restores the root while the folder member still exists: the fixture's members are destroyed
    // only after TearDown. The started library is left running, which is why SetUp asks whether it
    // is initialized.
    void TearDown() override
    {
        setResourceRoot(savedRoot);
        GameUnitsTest::TearDown();
    }

    // Gives the result of loadSettings: true once the text has a non-empty line, even if that line
    // stores no key.
    bool load(const std::string& content)
    {
        folder.write("res/settings.ini", content);
        DInputStreamPtr stream = GameCanvas::classRecord->getResourceAsStream("/res/settings.ini");
        return GameCanvas::loadSettings(new DDataInputStream(stream));
    }

    // A key that is not found comes out as the text "<null>", which keeps it apart from an empty
    // value.
    static std::string setting(const char* key) { return utf8(GameCanvas::getSetting(key)); }

    TempFolder folder;
    std::string savedRoot;
};

// Splits bytes held in memory, with max passed on as the limit of lines; 0 sets no limit.
std::vector<std::string> lines(const std::string& bytes, std::int32_t max)
{
    DbyteArrayPtr array = new DbyteArray(static_cast<std::int32_t>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        array->data[i] = static_cast<std::int8_t>(bytes[i]);
    return utf8List(GameCanvas::readLines(new DDataInputStream(new DByteArrayInputStream(array)), max));
}

// Gives the bytes of a text and counts the reads that reach it.
class CountingInput : public DInputStream {
public:
    explicit CountingInput(std::string text)
        : bytes(std::move(text))
    {
    }

    // The cast to unsigned char keeps a byte such as 0xFF at 255; as a signed char it would be -1
    // and look like the end of the input.
    int read() override
    {
        ++byteReads;
        return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : -1;
    }

    // Fills as much of the block as the text still holds and moves the same position as the
    // single-byte read. The call that finds the end is counted too, so the bound on blockReads has
    // to leave room for it.
    int read(const DbyteArrayPtr& b, int off, int len) override
    {
        ++blockReads;
        if (at == bytes.size())
            return -1;
        const std::size_t count = std::min(static_cast<std::size_t>(len), bytes.size() - at);
        std::memcpy(b->data + off, bytes.data() + at, count);
        at += count;
        return static_cast<int>(count);
    }

    std::string bytes;
    std::size_t at = 0;
    int byteReads = 0;
    int blockReads = 0;
};

// Turns a null array into the single number -99, so that "no list" can stand in a table of
// expected values beside real lists.
std::vector<std::int32_t> numbers(const DintArrayPtr& array)
{
    if (array == nullptr)
        return { -99 };
    return std::vector<std::int32_t>(array->data, array->data + array->length);
}

} // namespace

TEST_F(SettingsReader, SectionsKeysAndCommentsAreStoredAsTheLinesSay)
{
    // Only a bracket in the first column opens a section: the indented "[other]" and the unclosed
    // "[broken" leave Res in force, so dup lands there and its second value wins. Likewise a
    // semicolon hides a line only in the first column; the indented one becomes part of the key ";
    // x". The first equals sign splits the line, and "[]" stores its keys under ":k", which the
    // bare name k does not find.
    EXPECT_TRUE(load("speed=3\r\n"
                     "\r\n"
                     "top = level\n"
                     "\xEF\xBB\xBF[Res]\n"
                     "ttl = 5 ; seconds\n"
                     "a = b = c\n"
                     "  [other]\n"
                     "  ; x = 1\n"
                     ";hidden=1\n"
                     "no equals sign\n"
                     "[broken\n"
                     "dup=1\n"
                     "dup=2\n"
                     "[ sec ]\n"
                     "name = caf\xC3\xA9 \xE2\x82\xAC\n"
                     "[]\n"
                     "k=1"));
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        { "speed", "3" },
        { "top", "level" },
        { "Res:ttl", "5 ; seconds" },
        { "Res:a", "b = c" },
        { "Res:; x", "1" },
        { "Res:dup", "2" },
        { "Res:hidden", "<null>" },
        { ";hidden", "<null>" },
        { "sec:name", "caf\xC3\xA9 \xE2\x82\xAC" },
        { ":k", "1" },
        { "k", "<null>" },
        // The bare-key fallback: a sectioned key not stored finds the key alone.
        { "Res:speed", "3" },
        { "nosuch:top", "level" },
        { "missing", "<null>" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(setting(c.key), c.expected) << c.key;
    // The stored text is still "5 ; seconds"; the remark is dropped only when the value is read as
    // a number.
    EXPECT_EQ(GameCanvas::getSectionInt("Res", "ttl"), 5);
    EXPECT_EQ(GameCanvas::getSectionInt("Res", "speed"), 3);
    EXPECT_EQ(utf8(GameCanvas::getSectionString(nullptr, "speed")), "3");
    EXPECT_EQ(utf8(GameCanvas::getSectionString("Res", "a")), "b = c");
    // Checks the stored UTF-16 units directly, one each for the accented letter and the euro sign.
    EXPECT_EQ(chars16(GameCanvas::getSetting("sec:name")), u"caf\u00E9 \u20AC");
}

TEST_F(SettingsReader, AFileWithoutLinesLoadsNothing)
{
    EXPECT_FALSE(load(""));
    EXPECT_FALSE(load("\r\n\n\r"));
    EXPECT_TRUE(load("only a line"));
}

TEST_F(SettingsReader, AMissingFileIsNotCaught)
{
    // This test writes no settings.ini, so the exception already comes from opening the stream,
    // before loadSettings could be called.
    EXPECT_THROW(
        GameCanvas::classRecord->getResourceAsStream("/res/settings.ini"), DFileNotFoundExceptionPtr);
}

TEST(SettingsLines, EveryNonEmptyLineComesBackOnceInOrder)
{
    // With a limit of 2 the third line is left out. A byte order mark is dropped even in mid-line.
    // A lead byte without its continuation gives one replacement character and does not swallow
    // the line break after it: "a", 0xC3, newline, "z" stays two lines.
    const struct {
        std::string bytes;
        std::int32_t max;
        std::vector<std::string> expected;
    } cases[] = {
        { "a\r\nb\n\n\rc", 0, { "a", "b", "c" } },
        { "\n\n", 0, {} },
        { "a\nb\nc\n", 2, { "a", "b" } },
        { "\xEF\xBB\xBFx\xEF\xBB\xBFy", 0, { "xy" } },
        // Malformed and four-byte sequences are consumed whole and never end a line early.
        { "a\x80z\n", 0, { "a\xEF\xBF\xBDz" } },
        { "a\xFFz", 0, { "a\xEF\xBF\xBDz" } },
        { "a\xC3\nz", 0, { "a\xEF\xBF\xBD", "z" } },
        { "a\xE2\x82", 0, { "a\xEF\xBF\xBD" } },
        { "a\xF0\x9F\x98\x80z", 0, { "a\xEF\xBF\xBDz" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(c.bytes, c.max), c.expected) << c.bytes;
}

// A file's stream asks the system once a read: a long line is asked for in blocks, not a byte
// at a time, and a character cut by the end of a block is read whole.
TEST(SettingsLines, ALongLineIsAskedForInBlocks)
{
    // The one-byte "k" puts every two-byte character at an odd offset, so a block of even size
    // read from the start ends inside a character.
    std::string line = "k";
    for (int i = 0; i < (1 << 19); ++i)
        line += "\xC3\xA9";
    CountingInput* input = new CountingInput(line + "\nz");
    // Holds the stream for the rest of the test, so the counters can still be read through input
    // after readLines has returned.
    const DInputStreamPtr stream(input);
    EXPECT_EQ(utf8List(GameCanvas::readLines(new DDataInputStream(stream), 0)),
        (std::vector<std::string> { line, "z" }));
    EXPECT_EQ(input->byteReads, 0);
    // The line has 1 + 2 * 524288 = 1048577 bytes, so the bound is 1024 + 2 = 1026 reads. With
    // "\nz" added, blocks of 1024 bytes take 1024 full reads, one for the last 3 bytes and one
    // that meets the end.
    EXPECT_LE(input->blockReads, static_cast<int>(line.size() / 1024 + 2));
}

TEST_F(SettingsReader, IntegerReadingsAreLenient)
{
    // Characters that are no digits are skipped, so "1.5" gives 15 and "abc" gives 0, while a
    // value with nothing before its remark gives -1. A minus counts even after the digits, but one
    // before "0x" is lost. Only a lower-case "0x" means hexadecimal: "0X1F" keeps the decimal
    // digits 0 and 1. Too large a number wraps at 32 bits, so 4294967297 gives 1.
    const struct {
        const char* value;
        std::int32_t expected;
    } cases[] = {
        { "0x1F", 31 },
        { "0X1F", 1 },
        { "-0x10", 16 },
        { "0x-10", -16 },
        { "-5", -5 },
        { "5-", -5 },
        { "1.5", 15 },
        { "abc", 0 },
        { "", -1 },
        { "12 ; remark", 12 },
        { "0xff ; colour", 255 },
        { " ; only a remark", -1 },
        { "4294967297", 1 },
        { "0xFFFFFFFF", -1 },
        { "+7", 7 },
    };
    for (const auto& c : cases) {
        GameCanvas::settings->put(DStringPtr("v"), DStringPtr(c.value));
        EXPECT_EQ(GameCanvas::getSettingInt("v"), c.expected) << c.value;
    }
    EXPECT_EQ(GameCanvas::getSettingInt("missing"), -1);
    EXPECT_EQ(GameCanvas::parseValue(nullptr), -1);
    EXPECT_EQ(GameCanvas::parseInt(nullptr, 10), -1);
    EXPECT_EQ(GameCanvas::parseInt("", 16), -1);
    // 7 * 64 + 7 * 8 + 7 = 511.
    EXPECT_EQ(GameCanvas::parseInt("777", 8), 511);
}

TEST_F(SettingsReader, BooleansReadAsIntegers)
{
    // Only a missing or empty value takes the fallback in these cases. The word "true" has no
    // digits, reads as 0 and so gives false even where the fallback is true.
    const struct {
        const char* value;
        bool fallback;
        bool expected;
    } cases[] = {
        { "1", false, true },
        { "0", true, false },
        { "true", true, false },
        { "", true, true },
        { "", false, false },
        { "-1", false, false },
        { "2", false, true },
    };
    for (const auto& c : cases) {
        GameCanvas::settings->put(DStringPtr("b"), DStringPtr(c.value));
        EXPECT_EQ(GameCanvas::getSettingBool("b", c.fallback), c.expected) << c.value;
    }
    EXPECT_TRUE(GameCanvas::getSettingBool("missing", true));
    EXPECT_FALSE(GameCanvas::getSettingBool("missing", false));
}

TEST_F(SettingsReader, ListsKeepTheirItemsUntrimmed)
{
    // An empty item between two commas is kept, but the comma at the end adds none. A missing or
    // empty key gives an empty list, not null, unlike the integer lists below.
    load("list=a, b,,c,\nempty=\n[s]\nnums=1, left ,x,\n");
    EXPECT_EQ(
        utf8List(GameCanvas::getSettingList("list")), (std::vector<std::string> { "a", " b", "", "c" }));
    EXPECT_EQ(GameCanvas::getSettingList("missing")->size(), 0);
    EXPECT_EQ(GameCanvas::getSettingList("empty")->size(), 0);
}

TEST_F(SettingsReader, IntegerListsReadSymbolsAndNumbers)
{
    load("plain=1,2,3\n"
         "upper=Left\n"
         "empty=\n"
         "[s]\n"
         "nums=1, left ,x,\n"
         "fill=vgrad, 0xFF00FF\n"
         "[blocks]\n"
         "frames=7\n");
    const struct {
        const char* section;
        const char* key;
        bool aligned;
        std::vector<std::int32_t> expected;
    } cases[] = {
        { "s", "nums", true, { 1, 8192, 0 } },
        { "s", "nums", false, { 1, 0, 0 } },
        { nullptr, "upper", true, { 0 } },
        { nullptr, "plain", false, { 1, 2, 3 } },
        { "s", "plain", false, { 1, 2, 3 } },
        { nullptr, "empty", false, { -99 } },
        { nullptr, "missing", false, { -99 } },
    };
    for (const auto& c : cases) {
        DStringArrayPtr symbols = c.aligned ? GameCanvas::ALIGN_SYMBOLS : DStringArrayPtr();
        EXPECT_EQ(numbers(GameCanvas::getSectionIntList(c.section, c.key, symbols)), c.expected) << c.key;
    }
    EXPECT_EQ(numbers(GameCanvas::getSettingIntList("s:fill", GameCanvas::FILL_STYLES)),
        (std::vector<std::int32_t> { 8194, 0xFF00FF }));
    // The same value as above, "vgrad, 0xFF00FF", answered by its first item alone.
    EXPECT_EQ(GameCanvas::getSectionSymbol("s", "fill", GameCanvas::FILL_STYLES), GameCanvas::FILL_VGRAD);
    EXPECT_EQ(GameCanvas::getSettingSymbol("missing", GameCanvas::FILL_STYLES), -1);
    EXPECT_EQ(GameCanvas::getSectionInt("blocks", "frames"), 7);
    EXPECT_EQ(GameCanvas::getSectionInt("blocks", "ttl"), -1);
}

// Short lists and unusable sizes fall back instead of reading past the end or dividing by 0.
TEST_F(SettingsReader, ShortListsAndBadSizesFallBack)
{
    // One item where two are expected, then two numbers that cannot serve as a size: both grid
    // items fall back to 6. An index outside the list, -1 included, or a null list gives the
    // caller's default, and the missing frames key reads as -1, which positiveOr turns into 4.
    load("basesize=320\ngridsize=0, -4\n");
    DintArrayPtr base = GameCanvas::getSettingIntList("basesize", nullptr);
    DintArrayPtr grid = GameCanvas::getSettingIntList("gridsize", nullptr);
    const struct {
        std::int32_t actual;
        std::int32_t expected;
    } cases[] = {
        { GameCanvas::listItem(base, 0, 480), 320 },
        { GameCanvas::listItem(base, 1, 480), 480 },
        { GameCanvas::listItem(base, -1, 480), 480 },
        { GameCanvas::listItem(GameCanvas::getSettingIntList("missing", nullptr), 0, 7), 7 },
        { GameCanvas::positiveOr(GameCanvas::listItem(grid, 0, 6), 6), 6 },
        { GameCanvas::positiveOr(GameCanvas::listItem(grid, 1, 6), 6), 6 },
        { GameCanvas::positiveOr(GameCanvas::listItem(base, 0, 6), 6), 320 },
        { GameCanvas::positiveOr(GameCanvas::getSectionInt("blocks", "frames"), 4), 4 },
    };
    for (std::size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << i;
}
