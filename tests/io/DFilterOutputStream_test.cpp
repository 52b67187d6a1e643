/*
 * Checks that DFilterOutputStream passes each write, flush and close to its wrapped stream
 * unchanged, and that it owns a reference without closing the stream on release.
 */
#include <gtest/gtest.h>

#include "io/DFilterOutputStream.h"
#include "io/StreamFakes.h"

using namespace qcl::lang;
using namespace qcl::io;

TEST(DFilterOutputStream, ForwardsEveryOperationUnchanged)
{
    RecordingOutputPtr sink(new RecordingOutput());
    DFilterOutputStreamPtr filter(new DFilterOutputStream(sink));
    EXPECT_EQ(sink->refCount, 2);

    filter->write(0x141);
    EXPECT_EQ(sink->values, (std::vector<int> { 0x141 })); // the value as given; the sink masks it
    DbyteArrayPtr b = byteArray({ 7, 8, 9 });
    filter->write(b);
    EXPECT_EQ(sink->oneArgumentWrites, 1);
    filter->write(b, 1, 2);
    // The one-argument write counts as an array write in the fake too, so this is 2 and not 1.
    EXPECT_EQ(sink->arrayWrites, 2);
    // 0x141 leaves its low byte 0x41, then come the whole array and its last two bytes.
    EXPECT_EQ(sink->bytes(), (std::vector<std::uint8_t> { 0x41, 7, 8, 9, 8, 9 }));

    filter->flush();
    filter->close();
    filter->close();
    EXPECT_EQ(sink->flushes, 1);
    EXPECT_EQ(sink->closes, 2);
    EXPECT_EQ(filter->out, sink);
    filter = nullptr;
    EXPECT_EQ(sink->refCount, 1);
    EXPECT_EQ(sink->closes, 2); // releasing does not close
}

TEST(DFilterOutputStream, NullWrappedStreamFailsAtEveryOperation)
{
    // The constructor takes a null stream; each operation then fails by itself.
    DFilterOutputStreamPtr filter(new DFilterOutputStream(DOutputStreamPtr()));
    DbyteArrayPtr b = byteArray({ 0 });
    expectNullGuards({ [&] { filter->write(1); }, [&] { filter->write(b); }, [&] { filter->write(b, 0, 1); },
                         [&] { filter->flush(); }, [&] { filter->close(); } },
        "null DOutputStream pointer");
}
