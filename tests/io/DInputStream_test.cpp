/*
 * Checks what DInputStream gives its subclasses: array reads built on the single-byte read(), and
 * a close and reset without effect. Qualified calls such as input->DInputStream::read run the base
 * version, while the calls it makes in turn are virtual and reach the fake, which counts them. The
 * last test compares the class records of the stream classes.
 */
#include <gtest/gtest.h>

#include "io/DFilterInputStream.h"
#include "io/DFilterOutputStream.h"
#include "io/StreamFakes.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;
using namespace qcl::io;

TEST(DInputStream, DefaultArrayReadStopsAtTheEnd)
{
    struct Case {
        std::vector<int> script;
        int off, len;
        int expected;
        std::vector<std::uint8_t> stored; // the whole 4-byte array afterwards, initially AA
        int singleReads;
    };
    // In the fourth case two bytes land at indexes 1 and 2, and a third single read meets the end,
    // so the answer is 2 after 3 reads. When the range fills up first, as in the last case, no
    // extra read is made. The end is reported as -1 only if nothing was stored.
    const Case cases[] = {
        { {}, 0, 0, 0, { 0xAA, 0xAA, 0xAA, 0xAA }, 0 }, // len 0 at the end reads nothing
        { { 1, 2 }, 2, 0, 0, { 0xAA, 0xAA, 0xAA, 0xAA }, 0 }, // len 0 with data reads nothing
        { {}, 0, 3, -1, { 0xAA, 0xAA, 0xAA, 0xAA }, 1 }, // the end at once
        { { 0x10, 0x20 }, 1, 3, 2, { 0xAA, 0x10, 0x20, 0xAA }, 3 }, // the end after two bytes
        { { 200, 0, 255, 7 }, 0, 4, 4, { 200, 0, 255, 7 }, 4 }, // off + len equal to the length
    };
    for (const Case& c : cases) {
        ScriptedInputPtr input(new ScriptedInput(c.script));
        DbyteArrayPtr b = byteArray({ 0xAA, 0xAA, 0xAA, 0xAA });
        EXPECT_EQ(input->DInputStream::read(b, c.off, c.len), c.expected);
        EXPECT_EQ(bytesOf(b), c.stored);
        EXPECT_EQ(input->singleReads, c.singleReads);
    }
}

TEST(DInputStream, OneArgumentReadGoesThroughTheVirtualArrayRead)
{
    ScriptedInputPtr input(new ScriptedInput({ 5, 6, 7 }));
    DbyteArrayPtr b = byteArray({ 0, 0 });
    EXPECT_EQ(input->DInputStream::read(b), 2);
    EXPECT_EQ(input->arrayReads, 1);
    EXPECT_EQ(bytesOf(b), (std::vector<std::uint8_t> { 5, 6 }));
    EXPECT_THROW(input->DInputStream::read(DbyteArrayPtr()), DNullPointerExceptionPtr);
    // An empty array asks for no bytes and gets 0, not -1, although 7 is still unread.
    EXPECT_EQ(input->DInputStream::read(byteArray({})), 0);
}

TEST(DInputStream, BaseCloseAndResetDoNothing)
{
    class Sevens : public DInputStream {
    public:
        int read() override { return 7; }
    };
    DInputStreamPtr input(new Sevens());
    input->close();
    input->reset();
    input->close();
    EXPECT_EQ(input->read(), 7);
}

TEST(DInputStream, StreamClassRecordsNameTheirBases)
{
    DInputStreamPtr input(new ScriptedInput({}));
    DOutputStreamPtr output(new RecordingOutput());
    DInputStreamPtr inputFilter(new DFilterInputStream(input));
    DOutputStreamPtr outputFilter(new DFilterOutputStream(output));
    struct Case {
        DObject* stream;
        const char* name;
        const char* base;
    };
    // The two fakes have no record of their own, so they report the one of their base class.
    const Case cases[] = {
        { input.get(), "qcl.io.DInputStream", "qcl.lang.DObject" },
        { output.get(), "qcl.io.DOutputStream", "qcl.lang.DObject" },
        { inputFilter.get(), "qcl.io.DFilterInputStream", "qcl.io.DInputStream" },
        { outputFilter.get(), "qcl.io.DFilterOutputStream", "qcl.io.DOutputStream" },
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.stream->getClass(), nullptr);
        EXPECT_EQ(utf8(c.stream->getClass()->getName()), c.name);
        EXPECT_EQ(utf8(c.stream->getClass()->baseName), c.base);
        EXPECT_EQ(c.stream->getClass()->factory, nullptr);
    }
}
