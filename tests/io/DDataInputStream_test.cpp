#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "io/DByteArrayInputStream.h"
#include "io/DByteArrayOutputStream.h"
#include "io/DDataInputStream.h"
#include "io/DDataOutputStream.h"
#include "io/DIOException.h"
#include "io/StreamFakes.h"

using namespace qcl::lang;
using namespace qcl::io;

namespace {

using Bytes = std::vector<std::uint8_t>;

DDataInputStreamPtr dataOver(const Bytes& bytes)
{
    return DDataInputStreamPtr(new DDataInputStream(new DByteArrayInputStream(byteArray(bytes))));
}

// The bytes that `write` puts through a data stream into a byte-array stream.
Bytes writtenBy(const std::function<void(DDataOutputStream&)>& write)
{
    DByteArrayOutputStreamPtr sink(new DByteArrayOutputStream());
    DDataOutputStreamPtr data(new DDataOutputStream(sink));
    write(*data);
    return bytesOf(sink->toByteArray());
}

Bytes operator+(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Bytes repeated(const Bytes& piece, int times)
{
    Bytes result;
    for (int i = 0; i < times; ++i)
        result = result + piece;
    return result;
}

} // namespace

TEST(DDataInputStream, IntegersComeBackFromTheirBytes)
{
    const std::int32_t ints[] = { 0, 1, -1, 300, INT32_MIN, INT32_MAX, 16909061, 281974752, -65536 };
    for (std::int32_t v : ints) {
        DDataInputStreamPtr data = dataOver(writtenBy([&](DDataOutputStream& d) { d.writeInt(v); }));
        EXPECT_EQ(data->readInt(), v);
        EXPECT_EQ(data->read(), -1);
    }
    EXPECT_EQ(dataOver({ 0x03, 0x05, 0x01, 0x02 })->readInt(), 16909061);

    struct ShortCase {
        int written;
        int asShort, asUnsigned;
    };
    const ShortCase shorts[]
        = { { 300, 300, 300 }, { -2, -2, 65534 }, { 0x8000, -32768, 32768 }, { 0x12345, 0x2345, 0x2345 } };
    for (const ShortCase& c : shorts) {
        Bytes bytes
            = writtenBy([&](DDataOutputStream& d) { d.writeShort(c.written), d.writeShort(c.written); });
        DDataInputStreamPtr data = dataOver(bytes);
        EXPECT_EQ(data->readShort(), c.asShort);
        EXPECT_EQ(data->readUnsignedShort(), c.asUnsigned);
    }

    DDataInputStreamPtr bytes = dataOver({ 0x80, 0x7F, 0xFF, 0x80 });
    EXPECT_EQ(bytes->readByte(), -128);
    EXPECT_EQ(bytes->readByte(), 127);
    EXPECT_EQ(bytes->readUnsignedByte(), 255);
    EXPECT_EQ(bytes->readUnsignedByte(), 128);
}

TEST(DDataInputStream, LongsKeepOnlyTheirLowWord)
{
    struct Case {
        std::int64_t written;
        Bytes bytes;
        std::int64_t read;
    };
    const Case cases[] = {
        { 0, { 0, 0, 0, 0, 0, 0, 0, 0 }, 0 },
        { 5000, { 0x13, 0x88, 0x00, 0x00, 0x13, 0x88, 0x00, 0x00 }, 21474836485000LL },
        { -2, { 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF }, -2 },
        { INT32_MIN, { 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00 }, INT32_MIN },
        { 2147483648LL, { 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00 }, INT32_MIN },
        { 1800000000000LL, { 0x50, 0x00, 0x18, 0x5C, 0x50, 0x00, 0x18, 0x5C }, 1755365916106575872LL },
        { 0x123456789LL, { 0x67, 0x89, 0x23, 0x45, 0x67, 0x89, 0x23, 0x45 }, 0x2345678923456789LL },
    };
    for (const Case& c : cases) {
        const Bytes bytes = writtenBy([&](DDataOutputStream& d) { d.writeLong(c.written); });
        EXPECT_EQ(bytes, c.bytes) << c.written;
        EXPECT_EQ(dataOver(bytes)->readLong(), c.read) << c.written;
    }
}

TEST(DDataInputStream, TextsComeBackFromTheirCountAndBytes)
{
    struct Case {
        Bytes bytes;
        std::string text;
    };
    const Case cases[] = {
        { { 0x00, 0x00 }, "" }, { { 0x00, 0x06, 0x50, 0x4C, 0x41, 0x59, 0x45, 0x52 }, "PLAYER" },
        { { 0x00, 0x02, 0xC3, 0xA9 }, "\xC3\xA9" },
        { { 0x00, 0x03, 0x41, 0x00, 0x42 }, "A" }, // decoding stops at a zero byte
    };
    for (const Case& c : cases) {
        DDataInputStreamPtr data = dataOver(c.bytes + Bytes { 0x7E });
        EXPECT_EQ(utf8(data->readUTF()), c.text);
        EXPECT_EQ(data->read(), 0x7E); // exactly the counted bytes were consumed
    }
    for (const char* text : { "", "en", "PLAYER", "\xE2\x82\xAC 5" }) {
        DDataInputStreamPtr data = dataOver(writtenBy([&](DDataOutputStream& d) { d.writeUTF(text); }));
        EXPECT_EQ(utf8(data->readUTF()), text);
    }
}

// Where the data ends, the readers the record loaders rely on keep their old answers; the
// unsigned readers and the array and text readers throw; a flag reads as off.
TEST(DDataInputStream, EndOfDataAnswersOfEachReader)
{
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<std::int64_t(DDataInputStream&)> read;
        std::int64_t expected; // ignored when throwing
        bool throwsEof;
    };
    const Case cases[] = {
        { "short, nothing", {}, [](DDataInputStream& d) { return d.readShort(); }, -1, false },
        { "short, one byte", { 0x12 }, [](DDataInputStream& d) { return d.readShort(); }, -1, false },
        { "int, nothing", {}, [](DDataInputStream& d) { return d.readInt(); }, -1, false },
        { "int, low half only", { 0x00, 0x01 }, [](DDataInputStream& d) { return d.readInt(); }, -65535,
            false },
        { "long, nothing", {}, [](DDataInputStream& d) { return d.readLong(); }, -1, false },
        { "byte, nothing", {}, [](DDataInputStream& d) { return d.readByte(); }, -1, false },
        { "boolean, nothing", {}, [](DDataInputStream& d) { return d.readBoolean(); }, 0, false },
        { "boolean, zero", { 0x00 }, [](DDataInputStream& d) { return d.readBoolean(); }, 0, false },
        { "boolean, two", { 0x02 }, [](DDataInputStream& d) { return d.readBoolean(); }, 1, false },
        { "unsigned short, nothing", {}, [](DDataInputStream& d) { return d.readUnsignedShort(); }, 0, true },
        { "unsigned short, one byte", { 0x01 }, [](DDataInputStream& d) { return d.readUnsignedShort(); }, 0,
            true },
        { "unsigned byte, nothing", {}, [](DDataInputStream& d) { return d.readUnsignedByte(); }, 0, true },
        { "text, no count", {}, [](DDataInputStream& d) { return d.readUTF()->length(); }, 0, true },
        { "text, count beyond the data", { 0x00, 0x05, 0x41, 0x42, 0x43 },
            [](DDataInputStream& d) { return d.readUTF()->length(); }, 0, true },
    };
    for (const Case& c : cases) {
        DDataInputStreamPtr data = dataOver(c.bytes);
        if (c.throwsEof) {
            try {
                c.read(*data);
                ADD_FAILURE() << c.what << ": no exception";
            } catch (DEOFExceptionPtr e) {
                EXPECT_EQ(e->message, nullptr) << c.what;
            }
        } else {
            EXPECT_EQ(c.read(*data), c.expected) << c.what;
        }
    }
}

TEST(DDataInputStream, ReadFullyAsksAgainUntilTheArrayIsFull)
{
    ScriptedInputPtr source(new ScriptedInput({ 1, 2, 3, 4, 5 }));
    source->maxPerArrayRead = 2;
    DDataInputStreamPtr data(new DDataInputStream(source));
    DbyteArrayPtr five = byteArray({ 0, 0, 0, 0, 0 });
    data->readFully(five);
    EXPECT_EQ(bytesOf(five), (Bytes { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(source->arrayReads, 3);

    data->readFully(byteArray({})); // reads nothing
    EXPECT_EQ(source->arrayReads, 3);

    DDataInputStreamPtr shortData = dataOver({ 7, 8 });
    DbyteArrayPtr three = byteArray({ 0, 0, 0 });
    EXPECT_THROW(shortData->readFully(three), DEOFExceptionPtr);
    EXPECT_EQ(bytesOf(three), (Bytes { 7, 8, 0 })); // what was read stays
    try {
        shortData->readFully(DbyteArrayPtr());
        ADD_FAILURE() << "no exception";
    } catch (DNullPointerExceptionPtr e) {
        EXPECT_EQ(e->message, nullptr);
    }
}

TEST(DDataInputStream, ReadLineSplitsAtEveryLineEnd)
{
    struct Case {
        Bytes bytes;
        std::vector<std::u16string> lines; // then null
    };
    const Case cases[] = {
        { { 0x61, 0x0D, 0x62, 0x0A, 0x0D, 0x0A, 0x63 }, { u"a", u"b", u"", u"c" } },
        { { 0x78, 0x0D }, { u"x" } }, { {}, {} }, { { 0x0A }, { u"" } }, { { 0x0D, 0x0D }, { u"", u"" } },
        { { 0x41, 0x0A, 0x0A }, { u"A", u"" } },
        { { 0xC3, 0xA9, 0xFF }, { u"\u00C3\u00A9\u00FF" } }, // one character per byte, no decoding
    };
    for (const Case& c : cases) {
        DDataInputStreamPtr data = dataOver(c.bytes);
        for (const std::u16string& line : c.lines) {
            DStringPtr read = data->readLine();
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(chars16(read), line);
        }
        EXPECT_EQ(data->readLine(), nullptr);
        EXPECT_EQ(data->readLine(), nullptr);
    }

    DDataInputStreamPtr nul = dataOver({ 0x41, 0x00, 0xFF, 0x0A });
    EXPECT_EQ(chars16(nul->readLine()), (std::u16string { u'A', 0, u'\u00FF' }));

    const std::string longLine(3000, 'q');
    DDataInputStreamPtr data = dataOver(Bytes(longLine.begin(), longLine.end()) + Bytes { 0x0A, 0x71 });
    EXPECT_EQ(utf8(data->readLine()), longLine);
    EXPECT_EQ(utf8(data->readLine()), "q"); // the buffer is reused for the next line
}

TEST(DDataInputStream, ByteHeldAfterALoneCarriageReturn)
{
    DDataInputStreamPtr data = dataOver({ 0x61, 0x0D, 0x62, 0x0A });
    EXPECT_EQ(utf8(data->readLine()), "a");
    EXPECT_EQ(data->pushBack, 0x62);
    EXPECT_EQ(data->read(), 0x62);
    EXPECT_EQ(data->pushBack, -1);
    EXPECT_EQ(data->read(), 0x0A);

    DDataInputStreamPtr atEnd = dataOver({ 0x78, 0x0D });
    EXPECT_EQ(utf8(atEnd->readLine()), "x");
    EXPECT_EQ(atEnd->pushBack, -1);

    // The array reads deliver the held byte first; a length of 0 keeps it.
    DDataInputStreamPtr arrays = dataOver({ 0x61, 0x0D, 0x62, 0x63, 0x64 });
    arrays->readLine();
    DbyteArrayPtr b = byteArray({ 0, 0, 0 });
    EXPECT_EQ(arrays->read(b, 0, 0), 0);
    EXPECT_EQ(arrays->pushBack, 0x62);
    EXPECT_EQ(arrays->read(b, 1, 2), 2);
    EXPECT_EQ(bytesOf(b), (Bytes { 0, 0x62, 0x63 }));
    EXPECT_EQ(arrays->read(b), 1);
    EXPECT_EQ(b->data[0], 0x64);
    EXPECT_EQ(arrays->read(b), -1);
    EXPECT_EQ(arrays->read(byteArray({})), 0);

    DDataInputStreamPtr heldAtEnd = dataOver({ 0x61, 0x0D, 0x62 });
    heldAtEnd->readLine();
    EXPECT_EQ(heldAtEnd->read(b, 0, 3), 1); // the wrapped stream is at its end
    heldAtEnd = dataOver({ 0x61, 0x0D, 0x62 });
    heldAtEnd->readLine();
    EXPECT_EQ(heldAtEnd->read(b), 1);
    EXPECT_EQ(b->data[0], 0x62);
}

TEST(DDataInputStream, OnlySomeReadersSeeTheHeldByte)
{
    struct Case {
        Bytes afterCarriageReturn;
        std::function<std::int64_t(DDataInputStream&)> read;
        std::int64_t expected;
    };
    const Case cases[] = {
        { { 0x00, 0x01 }, [](DDataInputStream& d) { return d.readBoolean(); }, 0 },
        { { 0x01, 0x00 }, [](DDataInputStream& d) { return d.readBoolean(); }, 1 },
        { { 0x05, 0x07 }, [](DDataInputStream& d) { return d.readUnsignedByte(); }, 7 },
        { { 0x05, 0x07 }, [](DDataInputStream& d) { return d.readByte(); }, 7 },
        { { 0x05, 0x01, 0x02 }, [](DDataInputStream& d) { return d.readUnsignedShort(); }, 0x0102 },
        { { 0x05, 0x7A }, [](DDataInputStream& d) { return d.readLine()->charAt(0); }, 0x05 },
    };
    for (const Case& c : cases) {
        DDataInputStreamPtr data = dataOver(Bytes { 0x61, 0x0D } + c.afterCarriageReturn);
        data->readLine();
        EXPECT_EQ(c.read(*data), c.expected);
    }
}

TEST(DDataInputStream, NullWrappedStreamFailsAtFirstUse)
{
    DDataInputStreamPtr data(new DDataInputStream(DInputStreamPtr()));
    expectNullGuards({ [&] { data->read(); }, [&] { data->readInt(); }, [&] { data->readLine(); },
                         [&] { data->readUTF(); }, [&] { data->readFully(byteArray({ 0 })); } },
        "null DInputStream pointer");
    EXPECT_EQ(utf8(data->getClass()->getName()), "qcl.io.DDataInputStream");
    EXPECT_EQ(utf8(data->getClass()->baseName), "qcl.io.DFilterInputStream");
}

// The saved record: 22 fields with no header. The bytes are written out by hand here.
namespace {

const Bytes PLAYER_TEXT = { 0x00, 0x06, 0x50, 0x4C, 0x41, 0x59, 0x45, 0x52 };

// clang-format off
Bytes savedRecordFixture()
{
    return Bytes{0xFF, 0xFF, 0xFF, 0xFF}                           // 1 marker -1
           + Bytes{0x00, 0x02, 0x65, 0x6E}                         // 2 language "en"
           + Bytes{0x00, 0x00}                                     // 3 player name ""
           + Bytes{0x97, 0xE0, 0x10, 0xCE}                         // 4 options 38880 | features 0x10CE0000
           + Bytes{0x30, 0x39, 0x00, 0x00}                         // 5 score 12345
           + Bytes{0x00, 0x02, 0x00, 0x00}                         // 6 goal type 2
           + Bytes{0x03, 0xE8, 0x00, 0x00}                         // 7 level-start score 1000
           + Bytes{0xFF, 0xF9, 0xFF, 0xFF}                         // 8 level-start result -7
           + Bytes{0x13, 0x88, 0x00, 0x00, 0x13, 0x88, 0x00, 0x00} // 9 level-start time 5000
           + Bytes{0x00, 0x03, 0x00, 0x00}                         // 10 level 3
           + Bytes{0x00, 0x05, 0x00, 0x00}                         // 11 highest level 5
           + Bytes{0x00, 0x01, 0x00, 0x00}                         // 12 continue available
           + Bytes{0x00, 0x00, 0x00, 0x00}                         // 13 held value 0
           + Bytes{0x01, 0x00}                                     // 14, 15 flags on, off
           + Bytes{0x00, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01} // 16 level scores 10, 65537
           + repeated({0x01, 0xF4, 0x00, 0x00}, 15)                // 17 fifteen scores of 500
           + repeated(PLAYER_TEXT, 15)                             // 18 fifteen names
           + Bytes{0x00, 0xC8, 0x00, 0x00}                         // 19 music volume 200
           + Bytes{0x00, 0xFF, 0x00, 0x00}                         // 20 effects volume 255
           + Bytes{0x00, 0x04, 0x00, 0x00}                         // 21 highest level, first mode
           + Bytes{0xFF, 0xFF, 0xFF, 0xFF};                        // 22 highest level, second mode -1
}
// clang-format on

} // namespace

TEST(DDataInputStream, SavedRecordReadsBackFieldByField)
{
    const Bytes fixture = savedRecordFixture();
    ASSERT_EQ(fixture.size(), 260u);
    DDataInputStreamPtr d = dataOver(fixture);
    EXPECT_EQ(d->readInt(), -1);
    EXPECT_EQ(utf8(d->readUTF()), "en");
    EXPECT_EQ(utf8(d->readUTF()), "");
    const std::int32_t word = d->readInt();
    EXPECT_EQ(word & 0xFFFF, 38880);
    EXPECT_EQ(static_cast<std::uint32_t>(word) & 0xFFFF0000u, 0x10CE0000u);
    EXPECT_EQ(d->readInt(), 12345);
    EXPECT_EQ(d->readInt(), 2);
    EXPECT_EQ(d->readInt(), 1000);
    EXPECT_EQ(d->readInt(), -7);
    EXPECT_EQ(d->readLong(), 5000 * 4294967297LL);
    EXPECT_EQ(d->readInt(), 3);
    EXPECT_EQ(d->readInt(), 5);
    EXPECT_EQ(d->readInt(), 1);
    EXPECT_EQ(d->readInt(), 0);
    EXPECT_TRUE(d->readBoolean());
    EXPECT_FALSE(d->readBoolean());
    EXPECT_EQ(d->readInt(), 10);
    EXPECT_EQ(d->readInt(), 65537);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(d->readInt(), 500) << "score " << i;
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(utf8(d->readUTF()), "PLAYER") << "name " << i;
    EXPECT_EQ(d->readInt(), 200);
    EXPECT_EQ(d->readInt(), 255);
    EXPECT_EQ(d->readInt(), 4);
    EXPECT_EQ(d->readInt(), -1);
    EXPECT_EQ(d->read(), -1);
}

TEST(DDataInputStream, WritingTheRecordsFieldsGivesTheSameBytes)
{
    const Bytes written = writtenBy([](DDataOutputStream& d) {
        d.writeInt(-1);
        d.writeUTF("en");
        d.writeUTF("");
        d.writeInt(0x10CE0000 | 38880);
        for (int v : { 12345, 2, 1000, -7 })
            d.writeInt(v);
        d.writeLong(5000);
        for (int v : { 3, 5, 1, 0 })
            d.writeInt(v);
        d.writeBoolean(true);
        d.writeBoolean(false);
        d.writeInt(10);
        d.writeInt(65537);
        for (int i = 0; i < 15; ++i)
            d.writeInt(500);
        for (int i = 0; i < 15; ++i)
            d.writeUTF("PLAYER");
        for (int v : { 200, 255, 4, -1 })
            d.writeInt(v);
    });
    EXPECT_EQ(written, savedRecordFixture());
}

TEST(DDataInputStream, SavedRecordCutShortReadsAsTheLoaderExpects)
{
    const Bytes fixture = savedRecordFixture();
    // Cut after field 20: the last two fields read as -1 without failing.
    DDataInputStreamPtr cut = dataOver(Bytes(fixture.begin(), fixture.end() - 8));
    DbyteArrayPtr skipped(new DbyteArray(static_cast<std::int32_t>(fixture.size() - 16)));
    cut->readFully(skipped);
    EXPECT_EQ(cut->readInt(), 200);
    EXPECT_EQ(cut->readInt(), 255);
    EXPECT_EQ(cut->readInt(), -1);
    EXPECT_EQ(cut->readInt(), -1);

    // Cut inside field 3: marker and language are read, the name fails.
    DDataInputStreamPtr inName
        = dataOver(Bytes { 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x02, 0x65, 0x6E, 0x00, 0x06, 0x50 });
    EXPECT_EQ(inName->readInt(), -1);
    EXPECT_EQ(utf8(inName->readUTF()), "en");
    EXPECT_THROW(inName->readUTF(), DEOFExceptionPtr);

    // Cut before the flags: they read as off rather than switching anything on.
    DDataInputStreamPtr beforeFlags = dataOver({});
    EXPECT_FALSE(beforeFlags->readBoolean());
    EXPECT_FALSE(beforeFlags->readBoolean());
}
