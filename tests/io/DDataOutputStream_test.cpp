#include <gtest/gtest.h>

#include <string>

#include "io/DDataOutputStream.h"
#include "io/DIOException.h"
#include "io/StreamFakes.h"

using namespace qcl::lang;
using namespace qcl::io;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Output {
    Bytes bytes;
    int arrayWrites;
};

Output outputOf(const std::function<void(DDataOutputStream&)>& write)
{
    RecordingOutputPtr sink(new RecordingOutput());
    DDataOutputStreamPtr data(new DDataOutputStream(sink));
    write(*data);
    return { sink->bytes(), sink->oneArgumentWrites };
}

} // namespace

TEST(DDataOutputStream, TypedValuesHaveTheirExactBytes)
{
    struct Case {
        const char* what;
        std::function<void(DDataOutputStream&)> write;
        Bytes bytes;
    };
    const Case cases[] = {
        { "short 300", [](DDataOutputStream& d) { d.writeShort(300); }, { 0x01, 0x2C } },
        { "short -2", [](DDataOutputStream& d) { d.writeShort(-2); }, { 0xFF, 0xFE } },
        { "short keeps 16 bits", [](DDataOutputStream& d) { d.writeShort(0x12345); }, { 0x23, 0x45 } },
        { "int 0x01020304", [](DDataOutputStream& d) { d.writeInt(16909060); }, { 0x03, 0x04, 0x01, 0x02 } },
        { "int marker", [](DDataOutputStream& d) { d.writeInt(16909061); }, { 0x03, 0x05, 0x01, 0x02 } },
        { "int 1", [](DDataOutputStream& d) { d.writeInt(1); }, { 0x00, 0x01, 0x00, 0x00 } },
        { "int -1", [](DDataOutputStream& d) { d.writeInt(-1); }, { 0xFF, 0xFF, 0xFF, 0xFF } },
        { "int options word", [](DDataOutputStream& d) { d.writeInt(281974752); },
            { 0x97, 0xE0, 0x10, 0xCE } },
        { "int min", [](DDataOutputStream& d) { d.writeInt(INT32_MIN); }, { 0x00, 0x00, 0x80, 0x00 } },
        { "long 5000", [](DDataOutputStream& d) { d.writeLong(5000); },
            { 0x13, 0x88, 0x00, 0x00, 0x13, 0x88, 0x00, 0x00 } },
        { "long -2", [](DDataOutputStream& d) { d.writeLong(-2); },
            { 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF } },
        { "long 2^31", [](DDataOutputStream& d) { d.writeLong(2147483648LL); },
            { 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00 } },
        { "long date", [](DDataOutputStream& d) { d.writeLong(1800000000000LL); },
            { 0x50, 0x00, 0x18, 0x5C, 0x50, 0x00, 0x18, 0x5C } },
        { "booleans", [](DDataOutputStream& d) { d.writeBoolean(true), d.writeBoolean(false); },
            { 0x01, 0x00 } },
        { "byte", [](DDataOutputStream& d) { d.write(0x180); }, { 0x80 } },
        { "utf empty", [](DDataOutputStream& d) { d.writeUTF(""); }, { 0x00, 0x00 } },
        { "utf PLAYER", [](DDataOutputStream& d) { d.writeUTF("PLAYER"); },
            { 0x00, 0x06, 0x50, 0x4C, 0x41, 0x59, 0x45, 0x52 } },
        { "utf non-ASCII", [](DDataOutputStream& d) { d.writeUTF("\xC3\xA9"); }, { 0x00, 0x02, 0xC3, 0xA9 } },
        { "chars low byte first", [](DDataOutputStream& d) { d.writeChars("A\xC3\xA9"); },
            { 0x41, 0x00, 0xE9, 0x00 } },
        { "chars empty", [](DDataOutputStream& d) { d.writeChars(""); }, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(outputOf(c.write).bytes, c.bytes) << c.what;
}

TEST(DDataOutputStream, NumbersGoOutByteByByteAndTextsInOneArray)
{
    struct Case {
        std::function<void(DDataOutputStream&)> write;
        int arrayWrites;
    };
    const Case cases[] = {
        { [](DDataOutputStream& d) { d.writeInt(7), d.writeLong(7), d.writeShort(7), d.writeBoolean(true); },
            0 },
        { [](DDataOutputStream& d) { d.writeUTF("abc"); }, 1 },
        { [](DDataOutputStream& d) { d.writeUTF(""); }, 1 },
        { [](DDataOutputStream& d) { d.writeChars("abc"); }, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(outputOf(c.write).arrayWrites, c.arrayWrites);
}

TEST(DDataOutputStream, TextTooLongForItsCountIsRefusedBeforeAnyByte)
{
    const std::string longest(65535, 'a');
    Output accepted = outputOf([&](DDataOutputStream& d) { d.writeUTF(longest.c_str()); });
    ASSERT_EQ(accepted.bytes.size(), 65537u);
    EXPECT_EQ(accepted.bytes[0], 0xFF);
    EXPECT_EQ(accepted.bytes[1], 0xFF);

    // 21846 three-byte characters: 65538 bytes, although fewer characters than the limit.
    std::string wide;
    for (int i = 0; i < 21846; ++i)
        wide += "\xE2\x82\xAC";
    for (const std::string& text : { std::string(65536, 'a'), wide }) {
        RecordingOutputPtr sink(new RecordingOutput());
        DDataOutputStreamPtr data(new DDataOutputStream(sink));
        EXPECT_THROW(data->writeUTF(text.c_str()), DIOExceptionPtr);
        EXPECT_TRUE(sink->values.empty());
    }
}

TEST(DDataOutputStream, NullTextOrStreamFailInTheGuard)
{
    DDataOutputStreamPtr data(new DDataOutputStream(new RecordingOutput()));
    expectNullGuards({ [&] { data->writeUTF(DStringPtr()); }, [&] { data->writeChars(DStringPtr()); } },
        "null DString pointer");
    DDataOutputStreamPtr unwrapped(new DDataOutputStream(DOutputStreamPtr()));
    expectNullGuards({ [&] { unwrapped->writeInt(1); }, [&] { unwrapped->writeUTF("x"); },
                         [&] { unwrapped->writeBoolean(true); } },
        "null DOutputStream pointer");
    EXPECT_EQ(utf8(unwrapped->getClass()->getName()), "qcl.io.DDataOutputStream");
    EXPECT_EQ(utf8(unwrapped->getClass()->baseName), "qcl.io.DFilterOutputStream");
}
