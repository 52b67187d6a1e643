/*
 * Collects bytes in DByteArrayOutputStream and compares the contents as an array and as a string.
 * Writes append to one growing buffer, and toByteArray() and toString() read it without emptying
 * it, so a test can look at the contents between writes. The last test makes a stream through its
 * class record instead of its constructor.
 */
#include <gtest/gtest.h>

#include "io/DByteArrayOutputStream.h"
#include "io/StreamFakes.h"
#include "lang/DClassLoader.h"
#include "lang/DSystem.h"

using namespace qcl::lang;
using namespace qcl::io;

namespace {
using Bytes = std::vector<std::uint8_t>;
}

TEST(DByteArrayOutputStream, KeepsEachByteAsOneSignExtendedCharacter)
{
    DByteArrayOutputStreamPtr stream(new DByteArrayOutputStream());
    EXPECT_EQ(stream->toByteArray()->length, 0);
    stream->write(0x41);
    stream->write(0x80);
    stream->write(0x1FF); // only the low 8 bits count
    stream->write(-128);
    EXPECT_EQ(bytesOf(stream->toByteArray()), (Bytes { 0x41, 0x80, 0xFF, 0x80 }));
    // No character set is applied: 0x80 is -128 as a signed byte and widens to 0xFF80, and 0x1FF
    // is cut to 0xFF, which is -1 and widens to 0xFFFF.
    EXPECT_EQ(chars16(stream->toString()), (std::u16string { u'\u0041', u'\uFF80', u'\uFFFF', u'\uFF80' }));
    EXPECT_EQ(bytesOf(stream->toByteArray()), (Bytes { 0x41, 0x80, 0xFF, 0x80 })); // the stream keeps them

    stream->close();
    stream->flush();
    stream->write(0x7F); // still collected after closing
    EXPECT_EQ(stream->toByteArray()->length, 5);
}

TEST(DByteArrayOutputStream, ArrayWritesAppendTheirRange)
{
    DByteArrayOutputStreamPtr stream(new DByteArrayOutputStream(2048));
    DbyteArrayPtr b = byteArray({ 0, 1, 0x82, 3, 4, 5 });
    stream->write(b, 2, 3);
    EXPECT_EQ(bytesOf(stream->toByteArray()), (Bytes { 0x82, 3, 4 }));
    // An offset equal to the length is valid as long as nothing is taken from there.
    stream->write(b, 6, 0);
    // 4 + 3 = 7 passes the six elements. The contents compared at the end show that the refused
    // write appended nothing, not even the two bytes that exist.
    EXPECT_THROW(stream->write(b, 4, 3), DIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(stream->write(DbyteArrayPtr(), 0, 0), DNullPointerExceptionPtr);
    stream->write(b);
    EXPECT_EQ(bytesOf(stream->toByteArray()), (Bytes { 0x82, 3, 4, 0, 1, 0x82, 3, 4, 5 }));
}

TEST(DByteArrayOutputStream, GrowsPastItsInitialSize)
{
    // Each size is below 5000, so every stream has to grow, even one that starts at 0.
    for (int size : { 0, 40, 2048 }) {
        DByteArrayOutputStreamPtr stream(new DByteArrayOutputStream(size));
        for (int i = 0; i < 5000; ++i)
            stream->write(i);
        DbyteArrayPtr bytes = stream->toByteArray();
        ASSERT_EQ(bytes->length, 5000);
        // 4999 & 0xFF is 135, which a signed byte holds as -121; the mask brings both sides to the
        // same value.
        EXPECT_EQ(bytes->data[4999] & 0xFF, 4999 & 0xFF);
        EXPECT_EQ(bytes->data[300] & 0xFF, 300 & 0xFF);
    }
}

TEST(DByteArrayOutputStream, ClassRecordMakesNewStreamsByName)
{
    DSystem::initialize(0); // records find their bases by name only once the library runs
    DClassPtr record = DClassLoader::getSystemClassLoader()->loadClass("qcl.io.DByteArrayOutputStream");
    EXPECT_EQ(record, DByteArrayOutputStream::classRecord);
    EXPECT_EQ(utf8(record->getName()), "qcl.io.DByteArrayOutputStream");
    EXPECT_EQ(utf8(record->baseName), "qcl.io.DOutputStream");
    ASSERT_NE(record->factory, nullptr);
    // The factory's result is cast to the stream's class and held by a counted pointer, like a
    // stream made with new.
    DByteArrayOutputStreamPtr made(static_cast<DByteArrayOutputStream*>(record->factory()));
    EXPECT_EQ(made->getClass(), record.get());
    EXPECT_EQ(made->buffer->capacity, 41);
    EXPECT_EQ(made->toByteArray()->length, 0);
    EXPECT_TRUE(DOutputStream::classRecord->isInstance(made));
}
