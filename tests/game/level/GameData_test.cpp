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
        GameCanvas::gameData = dataOf(hex(FIXTURE_HEX));
    }
};

TEST_F(GameDataTest, SeeksLandOnRecordBodies)
{
    GameCanvas::seekShape(0);
    EXPECT_EQ(GameCanvas::dataPos, 8);
    GameCanvas::seekShape(3);
    EXPECT_EQ(GameCanvas::dataPos, 50);
    GameCanvas::seekLevel(0);
    EXPECT_EQ(GameCanvas::dataPos, 76 + 4);
    EXPECT_EQ(GameCanvas::readByte(), 4);
    EXPECT_EQ(GameCanvas::levelRecordCount(), 1);
}

TEST_F(GameDataTest, NumbersAndLists)
{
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
    DintArrayPtr mixed3 = GameCanvas::readMixedList();
    ASSERT_TRUE(mixed3);
    EXPECT_EQ(mixed3->data[0], 5);
    EXPECT_EQ(mixed3->data[1], -2);
    EXPECT_EQ(mixed3->data[2], 2);
    DintArrayPtr shorts = GameCanvas::readShortList();
    ASSERT_TRUE(shorts);
    EXPECT_EQ(shorts->length, 2);
    EXPECT_EQ(shorts->data[0], -129);
    EXPECT_EQ(shorts->data[1], 258);
}

TEST_F(GameDataTest, ReadsPastTheDataAsZeros)
{
    GameCanvas::dataPos = GameCanvas::GAME_DATA_SIZE - 1;
    EXPECT_EQ(GameCanvas::readInt(), 0);
    EXPECT_EQ(GameCanvas::readByte(), 0);
}

TEST_F(GameDataTest, TheWorkedFixtureAndTheShippedFileKeepEveryRule)
{
    EXPECT_FALSE(GameCanvas::checkGameData(GameCanvas::gameData));
    loadShippedData();
    EXPECT_FALSE(GameCanvas::checkGameData(GameCanvas::gameData));
    EXPECT_EQ(GameCanvas::levelRecordCount(), 13);
}

// Each rule broken once in the worked fixture: the check names the record and the fault.
TEST_F(GameDataTest, CorruptDataIsRefusedWithItsRecordNamed)
{
    struct Case {
        std::vector<std::pair<int, int>> bytes;
        const char* message;
    };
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
        std::vector<std::uint8_t> bytes = fixture;
        for (const auto& change : c.bytes)
            bytes[change.first] = static_cast<std::uint8_t>(change.second);
        const std::string fault = str(GameCanvas::checkGameData(dataOf(bytes)));
        EXPECT_NE(fault.find(c.message), std::string::npos) << c.message << " / got: " << fault;
    }
}

TEST_F(GameDataTest, AnEmptyFileIsRefused)
{
    EXPECT_EQ(str(GameCanvas::checkGameData(dataOf({}))), "level table offset 0 lies outside the data");
    EXPECT_EQ(str(GameCanvas::checkGameData(nullptr)), "the file is too short");
}

} // namespace
