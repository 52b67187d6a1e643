/*
 * Checks that DFilterInputStream hands each call to the stream it wraps in the same form, keeps a
 * counted reference to it, and adds no state of its own for closing.
 */
#include <gtest/gtest.h>

#include "io/DFilterInputStream.h"
#include "io/StreamFakes.h"

using namespace qcl::lang;
using namespace qcl::io;

TEST(DFilterInputStream, ForwardsEveryOperationUnchanged)
{
    ScriptedInputPtr source(new ScriptedInput({ 1, 2, 3, 4, 5 }));
    DFilterInputStreamPtr filter(new DFilterInputStream(source));
    // One reference is held by the local variable, the other by the filter.
    EXPECT_EQ(source->refCount, 2);

    EXPECT_EQ(filter->read(), 1);
    DbyteArrayPtr b = byteArray({ 0, 0, 0 });
    EXPECT_EQ(filter->read(b), 3);
    EXPECT_EQ(source->oneArgumentReads, 1); // passed on as the one-argument form
    EXPECT_EQ(bytesOf(b), (std::vector<std::uint8_t> { 2, 3, 4 }));
    EXPECT_EQ(filter->read(b, 2, 1), 1);
    // The fake's one-argument read also counts as an array read, so the two calls make 2.
    EXPECT_EQ(source->arrayReads, 2);
    EXPECT_EQ(b->data[2], 5);
    EXPECT_EQ(filter->read(b, 0, 3), -1);
    EXPECT_EQ(filter->read(), -1);

    filter->reset();
    EXPECT_EQ(source->resets, 1);
    filter->close();
    filter->close();
    // Both calls get through; the filter doesn't remember that it was closed.
    EXPECT_EQ(source->closes, 2);
    EXPECT_EQ(filter->in, source); // still held after closing
}

TEST(DFilterInputStream, ReleasingTheFilterDropsItsReferenceWithoutClosing)
{
    ScriptedInputPtr source(new ScriptedInput({}));
    {
        DInputStreamPtr filter(new DFilterInputStream(source));
    }
    EXPECT_EQ(source->refCount, 1);
    EXPECT_EQ(source->closes, 0);
}

TEST(DFilterInputStream, NullWrappedStreamFailsAtEveryOperation)
{
    // Building a filter around null is accepted. The guard acts when an operation first uses the
    // stream.
    DFilterInputStreamPtr filter(new DFilterInputStream(DInputStreamPtr()));
    DbyteArrayPtr b = byteArray({ 0 });
    expectNullGuards({ [&] { filter->read(); }, [&] { filter->read(b); }, [&] { filter->read(b, 0, 1); },
                         [&] { filter->close(); }, [&] { filter->reset(); } },
        "null DInputStream pointer");
}
