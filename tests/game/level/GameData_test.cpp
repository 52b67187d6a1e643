/*
 * Tests the reading and checking of the game's level data, held as one byte array with a shared
 * read position that seeks set and reads move on. The check returns null for data that keeps every
 * rule, else a text naming the first fault. Faults come from two sources: single bytes changed in
 * a worked fixture, and a text file of patches to a base level set, whose wording must match
 * exactly.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/LevelTest.h"

using namespace qcl::lang;

namespace {

class GameDataTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        // Set after the base set-up, so that each test starts on the fixture; a test that needs
        // other data replaces it.
        GameCanvas::gameData = dataOf(hex(FIXTURE_HEX));
    }

    // The first fault the game finds in a file of these bytes: that it is cut short, else what
    // the check finds in the bytes and the zeros after them.
    static std::string firstFault(
        const std::vector<std::uint8_t>& bytes, std::int32_t columns, std::int32_t rows)
    {
        const DbyteArrayPtr data = dataOf(bytes);
        // The file's own byte count is passed beside the array, because the zeros that follow the
        // bytes would hide where the file ended.
        const DStringPtr cut = GameCanvas::gameDataCutShort(data, static_cast<std::int32_t>(bytes.size()));
        return str(cut ? cut : GameCanvas::checkGameData(data, columns, rows));
    }
};

TEST_F(GameDataTest, SeeksLandOnRecordBodies)
{
    GameCanvas::seekShape(0);
    EXPECT_EQ(GameCanvas::dataPos, 8);
    GameCanvas::seekShape(3);
    EXPECT_EQ(GameCanvas::dataPos, 50);
    GameCanvas::seekLevel(0);
    // The four bytes from 76 come before the record's body; changing bytes 78 and 79 in the
    // corrupt cases below changes its length. The body opens with the colour count, here 4.
    EXPECT_EQ(GameCanvas::dataPos, 76 + 4);
    EXPECT_EQ(GameCanvas::readByte(), 4);
    EXPECT_EQ(GameCanvas::levelRecordCount(), 1);
}

TEST_F(GameDataTest, NumbersAndLists)
{
    // Numbers are signed with the high byte first. The same first four bytes serve twice: as two
    // shorts they are -1 and -32768, as one int 0xffff8000, which is -32768 again. The three bytes
    // from offset 6 are passed over by setting the position to 9.
    std::vector<std::uint8_t> bytes = { 0xff, 0xff, 0x80, 0x00, 0x80, 0x00, 0x01, 0x02, 0x03, 0x00, 0x01,
        0x07, 0xd0, 0x03, 0x00, 0x05, 0xfe, 0x02, 0x02, 0xff, 0x7f, 0x01, 0x02 };
    GameCanvas::gameData = dataOf(bytes);
    GameCanvas::dataPos = 0;
    EXPECT_EQ(GameCanvas::readShort(), -1);
    EXPECT_EQ(GameCanvas::readShort(), -32768);
    GameCanvas::dataPos = 0;
    EXPECT_EQ(GameCanvas::readInt(), -32768);
    EXPECT_EQ(GameCanvas::readByte(), -128);
    EXPECT_EQ(GameCanvas::readByte(), 0);
    EXPECT_EQ(GameCanvas::dataPos, 6);
    GameCanvas::dataPos = 9;
    // A count of 0 is no list at all and takes one byte.
    EXPECT_FALSE(GameCanvas::readByteList());
    EXPECT_EQ(GameCanvas::dataPos, 10);
    // A mixed list of one entry is one short: three bytes in all.
    DintArrayPtr mixed = GameCanvas::readMixedList();
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->length, 1);
    EXPECT_EQ(mixed->data[0], 2000);
    EXPECT_EQ(GameCanvas::dataPos, 13);
    // Only the first entry of a mixed list is a short, the rest are signed bytes: 03, 00 05, fe,
    // 02 reads as 5, -2, 2.
    DintArrayPtr mixed3 = GameCanvas::readMixedList();
    ASSERT_TRUE(mixed3);
    EXPECT_EQ(mixed3->data[0], 5);
    EXPECT_EQ(mixed3->data[1], -2);
    EXPECT_EQ(mixed3->data[2], 2);
    // Here every entry is a short: 02, ff 7f, 01 02 reads as -129 and 258.
    DintArrayPtr shorts = GameCanvas::readShortList();
    ASSERT_TRUE(shorts);
    EXPECT_EQ(shorts->length, 2);
    EXPECT_EQ(shorts->data[0], -129);
    EXPECT_EQ(shorts->data[1], 258);
}

TEST_F(GameDataTest, ReadsPastTheDataAsZeros)
{
    // Starts on the last byte, so that the int begins inside the data and its other three bytes
    // lie past the end.
    GameCanvas::dataPos = GameCanvas::GAME_DATA_SIZE - 1;
    EXPECT_EQ(GameCanvas::readInt(), 0);
    EXPECT_EQ(GameCanvas::readByte(), 0);
}

TEST_F(GameDataTest, TheWorkedFixtureAndTheShippedFileKeepEveryRule)
{
    // The worked fixture's one level keeps every rule of a level but is no endless last level.
    EXPECT_EQ(str(GameCanvas::checkGameData(GameCanvas::gameData, 8, 11)),
        "level record 0: the last level must be endless: a points goal of 1000 to 9999 balls, no time limit");
    loadShippedData();
    EXPECT_FALSE(GameCanvas::checkGameData(GameCanvas::gameData, 8, 11));
    EXPECT_EQ(GameCanvas::levelRecordCount(), 13);
}

// Each rule broken once in the worked fixture: the check names the record and the fault.
TEST_F(GameDataTest, CorruptDataIsRefusedWithItsRecordNamed)
{
    // Pairs of offset and new value, and a part of the fault text expected.
    struct Case {
        std::vector<std::pair<int, int>> bytes;
        const char* message;
    };
    // The offsets belong to this fixture and move with any change to its layout. Some faults need
    // both bytes of a number: 0x7f at 78 and 79 makes a length of 32639, and ff fe at 132 makes a
    // time offset of -2.
    const std::vector<Case> cases = {
        { { { 0, 0x7f } }, "level table offset" },
        { { { 3, 0x05 } }, "level table offset 5" },
        { { { 16, 0x0a } }, "shape record 1: length 10 does not match" },
        { { { 16, 0x7f } }, "shape record 1: length 127 runs past the shape records" },
        { { { 23, 0x05 } }, "shape record 1: link 0 (5, 1, -1) does not join two balls" },
        { { { 36, 0x08 } }, "shape record 2: link byte count 8 is not a multiple of 3" },
        { { { 45, 0x07 } }, "shape record 2: link 2 (0, 2, 7) names a third cell" },
        { { { 50, 0x00 } }, "shape record 3: size 0x2" },
        { { { 79, 0x00 } }, "there are no level records" },
        { { { 79, 0x48 } }, "level record 0: length 72 does not match its fields" },
        { { { 79, 0x46 } }, "level record 0: ends early" },
        { { { 79, 0x7f }, { 78, 0x7f } }, "level record 0: length 32639 runs past the data" },
        { { { 80, 0x00 } }, "level record 0: colour count 0 is not 1 to 8" },
        { { { 80, 0x09 } }, "level record 0: colour count 9" },
        { { { 91, 0x04 } }, "level record 0: goal pairs hold 4 bytes, not 8" },
        { { { 93, 0x09 } }, "level record 0: piece table names shape 9 of 4" },
        { { { 95, 0xfc } }, "level record 0: piece weight -4 is negative" },
        { { { 105, 0x02 } }, "level record 0: extra balls need a shape, a count and a period" },
        { { { 106, 0x80 } }, "level record 0: object count -128 is negative" },
        { { { 113, 0x00 }, { 114, 0x00 } }, "level record 0: object 0 path period 0 is not positive" },
        { { { 132, 0xff }, { 133, 0xfe } }, "level record 0: object 0 time offset -2 is negative" },
    };
    const std::vector<std::uint8_t> fixture = hex(FIXTURE_HEX);
    for (const Case& c : cases) {
        // A fresh copy for each case, so that faults do not add up.
        std::vector<std::uint8_t> bytes = fixture;
        for (const auto& change : c.bytes)
            bytes[change.first] = static_cast<std::uint8_t>(change.second);
        const std::string fault = str(GameCanvas::checkGameData(dataOf(bytes), 8, 11));
        // The text has to be compared, not just the presence of a fault: the unchanged fixture is
        // itself refused for its last level.
        EXPECT_NE(fault.find(c.message), std::string::npos) << c.message << " / got: " << fault;
    }
}

TEST_F(GameDataTest, AnEmptyFileIsRefused)
{
    EXPECT_EQ(firstFault({}, 8, 11),
        "the file is cut short: it holds 0 bytes, and the offset of the level table needs 4");
    // No array at all is a separate case from an empty file, with its own message.
    EXPECT_EQ(str(GameCanvas::checkGameData(nullptr, 8, 11)), "the file is too short");
}

// The rule table that the level tool's tests read too: each line breaks one rule of a level set
// that keeps them all, and the game must give the same first fault in the same words.
class RuleTable {
public:
    // One case: the field size it is checked against, the patched bytes, the exact fault expected,
    // and the line as read, which a failed test prints.
    struct Row {
        std::int32_t columns;
        std::int32_t rows;
        std::vector<std::uint8_t> data;
        std::string message;
        std::string line;
    };

    // Works in two passes. The base may be spread over several lines, so the patches are kept as
    // text and applied only once all of its hex is joined.
    RuleTable()
    {
        const char* folder = std::getenv("PELLUMO_TEST_DATA");
        // If the file cannot be opened the table stays empty, which the test's minimum number of
        // cases catches.
        std::ifstream in(std::string(folder != nullptr ? folder : "tests/data") + "/game-data-rules.txt");
        std::string hex;
        std::int32_t columns = 0;
        std::int32_t rows = 0;
        std::vector<std::pair<std::string, std::string>> lines;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            if (line.rfind("base ", 0) == 0) {
                hex += line.substr(5);
            } else if (line.rfind("field ", 0) == 0) {
                // Holds for the case lines that follow, until the next field line.
                std::istringstream(line.substr(6)) >> columns >> rows;
            } else {
                const std::size_t bar = line.find(" | ");
                lines.emplace_back(line.substr(0, bar), line.substr(bar + 3));
                // Added in step with lines, so that one index serves both in the second pass.
                cases.push_back({ columns, rows, {}, "", line });
            }
        }
        base = bytesOf(hex);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            cases[i].data = patched(lines[i].first);
            cases[i].message = lines[i].second;
        }
    }

    std::vector<std::uint8_t> base;
    std::vector<Row> cases;

private:
    static std::vector<std::uint8_t> bytesOf(const std::string& hex)
    {
        std::vector<std::uint8_t> bytes;
        // Takes two digits a byte, so "07d0" gives 7 and 208; an odd digit at the end is dropped.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        return bytes;
    }

    // Patches "at=hex" write the bytes at the offset; "at+n=hex" put them in place of n bytes.
    // Applied from the last offset back, each offset is the base's.
    std::vector<std::uint8_t> patched(const std::string& patches) const
    {
        // Removes count bytes at the offset, then puts the new bytes there.
        struct Edit {
            std::size_t at;
            std::size_t count;
            std::vector<std::uint8_t> bytes;
        };
        std::vector<Edit> edits;
        std::istringstream words(patches);
        for (std::string patch; words >> patch;) {
            const std::size_t equals = patch.find('=');
            const std::string place = patch.substr(0, equals);
            const std::vector<std::uint8_t> bytes = bytesOf(patch.substr(equals + 1));
            const std::size_t plus = place.find('+');
            const std::size_t at = std::stoul(place.substr(0, plus));
            // Offsets and counts are decimal, the bytes hex. "10=0a0b" replaces two bytes,
            // "10+0=0a" inserts one and "10+2=" removes two.
            const std::size_t count
                = plus == std::string::npos ? bytes.size() : std::stoul(place.substr(plus + 1));
            edits.push_back({ at, count, bytes });
        }
        // With "4+0=ff 9=00" the write at 9 goes first; the insertion at 4 would otherwise have
        // moved its target to 10.
        std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
        std::vector<std::uint8_t> data = base;
        for (const Edit& e : edits) {
            // The removed range must lie within the data, since erasing past its end is undefined.
            data.erase(data.begin() + static_cast<std::ptrdiff_t>(e.at),
                data.begin() + static_cast<std::ptrdiff_t>(e.at + e.count));
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(e.at), e.bytes.begin(), e.bytes.end());
        }
        return data;
    }
};

TEST_F(GameDataTest, EveryRuleIsWordedAsTheLevelToolWordsIt)
{
    const RuleTable table;
    ASSERT_GT(table.cases.size(), 50u);
    // The base must pass, so that a row's fault can only come from its patches or its field size.
    EXPECT_FALSE(GameCanvas::checkGameData(dataOf(table.base), 8, 11));
    // Goes through firstFault, so that a patch which shortens the file can expect the message for
    // a cut file.
    for (const RuleTable::Row& row : table.cases)
        EXPECT_EQ(firstFault(row.data, row.columns, row.rows), row.message) << row.line;
}

} // namespace
