/*
 * Reads byte arrays through DByteArrayInputStream, one byte at a time and in blocks, and checks
 * where a stream starts, ends and restarts. Single reads give 0 to 255, and -1 marks the end. The
 * offset and length fix the first position and the end at construction; reset() moves the position
 * only. The refusals of bad arguments are checked down to the missing message.
 */
#include <gtest/gtest.h>

#include <climits>

#include "io/DByteArrayInputStream.h"
#include "io/StreamFakes.h"

using namespace qcl::lang;
using namespace qcl::io;

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes TEN = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };

// Every byte read() delivers until the end.
Bytes drain(DInputStream& stream)
{
    Bytes result;
    // The value stays an int until it has been compared with -1; narrowed first, a byte 0xFF could
    // pass for the end.
    for (int c = stream.read(); c != -1; c = stream.read())
        result.push_back(static_cast<std::uint8_t>(c));
    return result;
}

} // namespace

TEST(DByteArrayInputStream, DeliversItsRangeAsUnsignedBytes)
{
    struct Case {
        int offset, length;
        Bytes delivered;
    };
    // For 7 and 8 the end would be 15 and is cut to 10. With INT_MAX the plain sum 4 + INT_MAX
    // would overflow an int, yet the rest of the array must come. An offset past the end, such as
    // 12, is accepted and gives an empty stream.
    const Case cases[] = {
        { 0, 10, TEN },
        { 2, 3, { 2, 3, 4 } },
        { 7, 8, { 7, 8, 9 } }, // the range reaches past the end: cut at the last byte
        { 4, INT_MAX, { 4, 5, 6, 7, 8, 9 } },
        { 10, 0, {} },
        { 12, 1, {} },
    };
    for (const Case& c : cases) {
        DByteArrayInputStreamPtr stream(new DByteArrayInputStream(byteArray(TEN), c.offset, c.length));
        EXPECT_EQ(drain(*stream), c.delivered) << c.offset << ", " << c.length;
        EXPECT_EQ(stream->read(), -1);
    }

    DByteArrayInputStreamPtr high(new DByteArrayInputStream(byteArray({ 0x80, 0xFF })));
    EXPECT_EQ(high->read(), 128);
    EXPECT_EQ(high->read(), 255);
    EXPECT_EQ(high->read(), -1);
}

TEST(DByteArrayInputStream, ResetGoesBackToTheArraysStart)
{
    // The range ends at 2 + 3 = 5. After reset() the position is 0, not 2, but the end is still 5,
    // so five bytes come instead of three.
    DByteArrayInputStreamPtr stream(new DByteArrayInputStream(byteArray(TEN), 2, 3));
    EXPECT_EQ(drain(*stream), (Bytes { 2, 3, 4 }));
    stream->reset();
    EXPECT_EQ(drain(*stream), (Bytes { 0, 1, 2, 3, 4 }));
    stream->close(); // changes nothing
    stream->reset();
    EXPECT_EQ(stream->read(), 0);
}

TEST(DByteArrayInputStream, ArrayReadCopiesWhatIsLeft)
{
    // The range covers 1 to 6. The first read puts 1, 2, 3 at indices 1 to 3; the second asks for
    // five, gets 4, 5, 6 and leaves the old 3 at index 3 untouched.
    DByteArrayInputStreamPtr stream(new DByteArrayInputStream(byteArray(TEN), 1, 6));
    DbyteArrayPtr b = byteArray({ 0xAA, 0xAA, 0xAA, 0xAA, 0xAA });
    EXPECT_EQ(stream->read(b, 1, 3), 3);
    EXPECT_EQ(bytesOf(b), (Bytes { 0xAA, 1, 2, 3, 0xAA }));
    EXPECT_EQ(stream->read(b), 3); // only three are left
    EXPECT_EQ(bytesOf(b), (Bytes { 4, 5, 6, 3, 0xAA }));
    EXPECT_EQ(stream->read(b, 0, 0), 0);
    EXPECT_EQ(stream->read(b, 0, 5), -1);
    EXPECT_EQ(stream->read(b, 5, 0), 0); // length 0 gives 0 at the end too
    // 3 + 3 exceeds the five elements, so this throws even though the stream is already at its
    // end.
    EXPECT_THROW(stream->read(b, 3, 3), DIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(stream->read(DbyteArrayPtr(), 0, 0), DNullPointerExceptionPtr);
}

TEST(DByteArrayInputStream, ConstructionRefusesNullAndNegativeArguments)
{
    // The second argument only supplies the exception type through decltype; its null value is
    // never used. An exception of another type is not caught here and fails the test.
    auto expectBareException = [](auto construct, auto exceptionType) {
        using Exception = decltype(exceptionType);
        try {
            construct();
            ADD_FAILURE() << "no exception";
        } catch (Exception e) {
            EXPECT_EQ(e->message, nullptr);
        }
    };
    expectBareException([] { DByteArrayInputStreamPtr(new DByteArrayInputStream(DbyteArrayPtr())); },
        DNullPointerExceptionPtr());
    expectBareException([] { DByteArrayInputStreamPtr(new DByteArrayInputStream(DbyteArrayPtr(), 0, 1)); },
        DNullPointerExceptionPtr());
    expectBareException([] { DByteArrayInputStreamPtr(new DByteArrayInputStream(byteArray(TEN), -1, 1)); },
        DIndexOutOfBoundsExceptionPtr());
    expectBareException([] { DByteArrayInputStreamPtr(new DByteArrayInputStream(byteArray(TEN), 0, -1)); },
        DIndexOutOfBoundsExceptionPtr());
    DByteArrayInputStreamPtr stream(new DByteArrayInputStream(byteArray(TEN)));
    EXPECT_EQ(utf8(stream->getClass()->getName()), "qcl.io.DByteArrayInputStream");
    EXPECT_EQ(utf8(stream->getClass()->baseName), "qcl.io.DInputStream");
}
