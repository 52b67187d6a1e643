/*
 * Checks the array write, flush and close that DOutputStream gives its subclasses, and the range
 * rule its array write shares with the array read of DInputStream. Qualified calls pick the base
 * version, which sends each byte through the virtual write(int) to the recording fake.
 */
#include <gtest/gtest.h>

#include <climits>

#include "io/StreamFakes.h"

using namespace qcl::lang;
using namespace qcl::io;

TEST(DOutputStream, DefaultArrayWriteSignExtendsEachByte)
{
    RecordingOutputPtr output(new RecordingOutput());
    DbyteArrayPtr b = byteArray({ 0x00, 0x7F, 0x80, 0xFF });
    output->DOutputStream::write(b, 1, 2);
    EXPECT_EQ(output->values, (std::vector<int> { 127, -128 }));
    // Offset 4 is just past the last byte, which is allowed as long as the length is 0.
    output->DOutputStream::write(b, 4, 0);
    EXPECT_EQ(output->values.size(), 2u);

    output->values.clear();
    output->DOutputStream::write(b);
    EXPECT_EQ(output->arrayWrites, 1); // the one-argument form calls the virtual array write
    EXPECT_EQ(output->values, (std::vector<int> { 0, 127, -128, -1 }));
    // bytes() keeps the low eight bits, so the -1 passed to write(int) ends up as 0xFF again.
    EXPECT_EQ(output->bytes(), (std::vector<std::uint8_t> { 0x00, 0x7F, 0x80, 0xFF }));
    EXPECT_THROW(output->DOutputStream::write(DbyteArrayPtr()), DNullPointerExceptionPtr);
}

TEST(DOutputStream, BaseFlushAndCloseDoNothing)
{
    class Sink : public DOutputStream {
    public:
        void write(int b) override { last = b; }
        int last = 0;
    };
    // The pointer keeps the type Sink, so that last can be read below.
    DPtr<Sink, DOutputStreamPtr> output(new Sink());
    output->DOutputStream::flush();
    output->DOutputStream::close();
    output->write(9);
    EXPECT_EQ(output->last, 9);
}

// The same range rule holds for the default array read and write: refused before any byte moves.
TEST(DOutputStream, ArrayOperationsRefuseBadRangesOfBothBases)
{
    struct Case {
        bool nullArray;
        int off, len;
        bool nullPointer; // else index out of bounds
    };
    // INT_MAX + 2 wraps to -2147483647 in 32 bits, which would pass a plain test of off + len
    // against 4.
    const Case cases[] = {
        { true, 0, 0, true },
        { false, -1, 1, false },
        { false, 0, -1, false },
        { false, 2, 3, false }, // one past the end of a 4-byte array
        { false, 5, 0, false }, // empty range that starts past the end
        { false, INT_MAX, 2, false }, // the sum would wrap in 32 bits
        { false, 2, INT_MAX, false },
    };
    for (const Case& c : cases) {
        DbyteArrayPtr b = c.nullArray ? DbyteArrayPtr() : byteArray({ 1, 2, 3, 4 });
        ScriptedInputPtr input(new ScriptedInput({ 9, 9, 9, 9 }));
        RecordingOutputPtr output(new RecordingOutput());
        auto read = [&] { input->DInputStream::read(b, c.off, c.len); };
        auto write = [&] { output->DOutputStream::write(b, c.off, c.len); };
        if (c.nullPointer) {
            EXPECT_THROW(read(), DNullPointerExceptionPtr);
            EXPECT_THROW(write(), DNullPointerExceptionPtr);
        } else {
            // Caught by hand because the exception object is needed: its message has to be null.
            try {
                read();
                ADD_FAILURE() << "read accepted " << c.off << ", " << c.len;
            } catch (DIndexOutOfBoundsExceptionPtr e) {
                EXPECT_EQ(e->message, nullptr);
            }
            EXPECT_THROW(write(), DIndexOutOfBoundsExceptionPtr);
        }
        // A refused call must leave no trace: no byte taken from the input, none sent to the
        // output, and the array as it was.
        EXPECT_EQ(input->singleReads, 0);
        EXPECT_TRUE(output->values.empty());
        if (b != nullptr) {
            EXPECT_EQ(bytesOf(b), (std::vector<std::uint8_t> { 1, 2, 3, 4 }));
        }
    }
}
