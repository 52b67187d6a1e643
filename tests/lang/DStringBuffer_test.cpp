/*
 * Checks how a string buffer sizes its storage, edits its text and reports bad arguments. Two
 * rules run through the tests: capacity counts one unit more than the text needs, for a closing
 * zero, and every unit past the text is zero after an edit. The helpers read the buffer's fields
 * directly, so stale characters or an unexpected growth show even where the text is right. Many
 * steps act on the buffer left by the step before, so their order matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "lang/DStringBuffer.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;

namespace {

// Copies exactly charCount units, so zeros inside the text are compared too instead of ending it.
std::u16string content(const DStringBufferPtr& buffer)
{
    return std::u16string(buffer->chars, buffer->chars + buffer->charCount);
}

// Every position from the count up to the capacity holds the character 0.
bool tailIsZero(const DStringBufferPtr& buffer)
{
    // Starts at the count, so characters left behind by a shorter length or a deletion are caught.
    for (int i = buffer->charCount; i < buffer->capacity; ++i) {
        if (buffer->chars[i] != 0)
            return false;
    }
    return true;
}

DStringBufferPtr bufferOf(const char* text)
{
    return DStringBufferPtr(new DStringBuffer(DStringPtr(text)));
}

} // namespace

TEST(DStringBuffer, ConstructorsSetCapacity)
{
    struct Case {
        DStringBufferPtr buffer;
        int capacity;
        std::u16string text;
    };
    // A requested size or a given text gets one unit more for the closing zero: 40 gives 41 and
    // "abc" gives 4. The default of 16 already includes it.
    const Case cases[] = {
        { new DStringBuffer(), 16, u"" },
        { new DStringBuffer(40), 41, u"" },
        { new DStringBuffer(0), 1, u"" },
        { new DStringBuffer(1200), 1201, u"" },
        { bufferOf("abc"), 4, u"abc" },
        { bufferOf(""), 1, u"" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.buffer->capacity, c.capacity);
        EXPECT_EQ(content(c.buffer), c.text);
        EXPECT_TRUE(tailIsZero(c.buffer));
    }
}

TEST(DStringBuffer, NullStringConstructorFailsInTheGuard)
{
    try {
        DStringBuffer buffer { DStringPtr() };
        FAIL();
    } catch (DNullPointerExceptionPtr e) {
        // The text is that of the DString handle's own guard, so the failure comes from
        // dereferencing the null handle.
        EXPECT_EQ(utf8(e->getMessage()), "null DString pointer");
    }
}

TEST(DStringBuffer, SingleCharactersDoubleTheCapacity)
{
    DStringBufferPtr buffer(new DStringBuffer());
    struct Step {
        int appendsSoFar;
        int capacity;
    };
    // Growth comes when the text and its zero no longer fit: 15 characters fill 16 units, and the
    // 16th needs 17, so the capacity doubles to 32. The same happens at 32 and 64.
    const Step steps[] = { { 15, 16 }, { 16, 32 }, { 31, 32 }, { 32, 64 }, { 63, 64 }, { 64, 128 } };
    int appended = 0;
    for (const Step& step : steps) {
        while (appended < step.appendsSoFar) {
            buffer->append(static_cast<wchar>(u'a' + appended % 26));
            ++appended;
        }
        EXPECT_EQ(buffer->capacity, step.capacity) << "after " << appended << " appends";
        EXPECT_EQ(buffer->charCount, appended);
        EXPECT_TRUE(tailIsZero(buffer));
    }
    EXPECT_EQ(buffer->charAt(63), u'a' + 63 % 26);
}

TEST(DStringBuffer, EachOperationGrowsByItsOwnNeed)
{
    // Each step runs on the buffer left by the previous one; capacities follow the larger of
    // twice the capacity and the size the operation asks for.
    DStringBufferPtr buffer(new DStringBuffer(3));
    const std::string forty(40, 'x');
    struct Step {
        const char* what;
        std::function<void()> run;
        int capacity;
        int count;
    };
    // With capacity 16 and 8 characters, appending 40 needs 49 units; twice 16 is only 32, so the
    // capacity becomes exactly 49. Length 60 then needs 61, but twice 49 is larger, giving 98.
    // Length 500 needs 501, more than 196, so the need wins again.
    const Step steps[] = {
        { "append 3 bytes fills 4", [&] { buffer->append("abc"); }, 4, 3 },
        { "append 1 char needs 5", [&] { buffer->append(u'd'); }, 8, 4 },
        { "insert char needs 6", [&] { buffer->insert(0, u'<'); }, 8, 5 },
        { "insert 3 chars needs 9", [&] { buffer->insert(1, DStringPtr("123")); }, 16, 8 },
        { "append 40 needs 49", [&] { buffer->append(DStringPtr(forty.c_str())); }, 49, 48 },
        { "setLength 60 needs 61", [&] { buffer->setLength(60); }, 98, 60 },
        { "setLength 2 never shrinks", [&] { buffer->setLength(2); }, 98, 2 },
        { "setLength 500 needs 501", [&] { buffer->setLength(500); }, 501, 500 },
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(buffer->capacity, step.capacity) << step.what;
        EXPECT_EQ(buffer->charCount, step.count) << step.what;
        EXPECT_TRUE(tailIsZero(buffer)) << step.what;
    }
}

TEST(DStringBuffer, AppendForms)
{
    DStringBufferPtr buffer(new DStringBuffer());
    // An int is appended as one character, so 65 gives "A" and not the digits "65". The returned
    // handle is the same buffer, hence the count of 2.
    DStringBufferPtr same = buffer->append(65);
    EXPECT_EQ(same.get(), buffer.get());
    EXPECT_EQ(buffer->refCount, 2);
    // Only the low 16 bits are kept: 65 + 65536 is "A" again, and -1 becomes U+FFFF.
    buffer->append(65 + 65536)->append(-1)->append(u'\u20AC');
    // A null string handle appends the word "null"; bytes are decoded as UTF-8, so two of them
    // make one character here.
    buffer->append(DStringPtr())->append(DStringPtr("\xC3\xA9"))->append("z9");
    EXPECT_EQ(content(buffer), u"AA\uFFFF\u20ACnull\u00E9z9");
    EXPECT_EQ(utf8(buffer->toString()),
        "AA\xEF\xBF\xBF\xE2\x82\xAC"
        "null\xC3\xA9z9");
}

TEST(DStringBuffer, SetLength)
{
    DStringBufferPtr buffer = bufferOf("hello world");
    buffer->setLength(0);
    buffer->append(u'o')->append(u'k');
    EXPECT_EQ(utf8(buffer->toString()), "ok");
    EXPECT_TRUE(tailIsZero(buffer));

    buffer->setLength(5);
    DStringPtr padded = buffer->toString();
    // Lengthening pads with zeros that count as text. The expected string is given its length of
    // 5, as it would otherwise stop at the first zero.
    EXPECT_EQ(chars16(padded), std::u16string(u"ok\0\0\0", 5));

    EXPECT_THROW(buffer->setLength(-1), DStringIndexOutOfBoundsExceptionPtr);
    EXPECT_EQ(buffer->charCount, 5);
}

TEST(DStringBuffer, SizesBeyondTheLargestAreRefused)
{
    DStringBufferPtr buffer = bufferOf("abc");
    // INT_MAX characters and a closing zero exceed what an int can count. The refusal comes before
    // the text is touched.
    EXPECT_THROW(buffer->setLength(INT_MAX), DIllegalArgumentExceptionPtr);
    EXPECT_EQ(utf8(buffer->toString()), "abc");
    EXPECT_THROW(DStringBufferPtr(new DStringBuffer(INT_MAX)), DIllegalArgumentExceptionPtr);
}

TEST(DStringBuffer, InsertString)
{
    struct Case {
        const char* start;
        int index;
        DStringPtr text;
        std::u16string result;
    };
    // Null text depends on the position: at the end of "abc" it adds "null", while at 0 or 1 it
    // adds nothing.
    const Case cases[] = {
        { "abc", 3, "de", u"abcde" },
        { "abc", 3, nullptr, u"abcnull" },
        { "abc", 0, nullptr, u"abc" },
        { "abc", 1, nullptr, u"abc" },
        { "abc", 0, "xy", u"xyabc" },
        { "abc", 2, "xy", u"abxyc" },
        { "", 0, "xy", u"xy" },
        { "abc", 1, "", u"abc" },
    };
    for (const Case& c : cases) {
        DStringBufferPtr buffer = bufferOf(c.start);
        DStringBufferPtr returned = buffer->insert(c.index, c.text);
        EXPECT_EQ(returned.get(), buffer.get());
        EXPECT_EQ(content(buffer), c.result) << c.start << " at " << c.index;
        EXPECT_TRUE(tailIsZero(buffer));
    }
}

TEST(DStringBuffer, InsertAndDeleteCharacters)
{
    DStringBufferPtr buffer = bufferOf("bd");
    // Each index refers to the text left by the call before: "bd" becomes "abd", "abcd", then
    // "abcde", where index 4 is the end and still valid.
    buffer->insert(0, u'a')->insert(2, u'c')->insert(4, u'e');
    EXPECT_EQ(content(buffer), u"abcde");
    // Deleting the last character first leaves index 0 unaffected.
    buffer->deleteCharAt(4)->deleteCharAt(0);
    EXPECT_EQ(content(buffer), u"bcd");
    buffer->deleteCharAt(1);
    EXPECT_EQ(content(buffer), u"bd");
    EXPECT_TRUE(tailIsZero(buffer));
    buffer->setCharAt(1, u'x');
    EXPECT_EQ(buffer->charAt(1), u'x');
}

TEST(DStringBuffer, IndicesOutOfRangeThrowAndChangeNothing)
{
    DStringBufferPtr buffer = bufferOf("abc");
    // Inserting at 3, the end, is allowed, so insert fails from 4 on, while reading, setting and
    // deleting already fail at 3. The last row shows that the index is checked even when the text
    // is null.
    const std::function<void()> failing[] = {
        [&] { buffer->charAt(3); },
        [&] { buffer->charAt(-1); },
        [&] { buffer->setCharAt(3, u'x'); },
        [&] { buffer->setCharAt(-1, u'x'); },
        [&] { buffer->deleteCharAt(3); },
        [&] { buffer->deleteCharAt(-1); },
        [&] { buffer->insert(4, u'x'); },
        [&] { buffer->insert(-1, u'x'); },
        [&] { buffer->insert(4, DStringPtr("x")); },
        [&] { buffer->insert(-1, DStringPtr("x")); },
        [&] { buffer->insert(4, DStringPtr()); },
    };
    for (const auto& call : failing) {
        try {
            call();
            // Records the failure without leaving the test, so the remaining calls still run.
            ADD_FAILURE() << "no exception";
        } catch (DStringIndexOutOfBoundsExceptionPtr e) {
            EXPECT_EQ(e->message, nullptr);
        }
        EXPECT_EQ(content(buffer), u"abc");
        // An unchanged capacity shows that the index is checked before any growth.
        EXPECT_EQ(buffer->capacity, 4);
    }
}

TEST(DStringBuffer, StringsMadeFromItDoNotChange)
{
    DStringBufferPtr buffer = bufferOf("abc");
    DStringPtr before = buffer->toString();
    buffer->setCharAt(0, u'x');
    buffer->append("def");
    // Were the characters shared with the buffer, the edit at index 0 would show here as "xbc".
    EXPECT_EQ(utf8(before), "abc");
    EXPECT_EQ(utf8(buffer->toString()), "xbcdef");
    EXPECT_EQ(before->getChars()[3], 0);
}

TEST(DStringBuffer, ClassRecordAndFactory)
{
    DClass* record = DStringBuffer::classRecord.get();
    EXPECT_EQ(utf8(record->name), "qcl.lang.DStringBuffer");
    EXPECT_EQ(utf8(record->baseName), "qcl.lang.DObject");
    ASSERT_NE(record->factory, nullptr);
    // The handle takes over the new object at once and frees it at the end of the test.
    DStringBufferPtr made(static_cast<DStringBuffer*>(record->factory()));
    EXPECT_EQ(made->capacity, 16);
    EXPECT_EQ(made->charCount, 0);
    EXPECT_EQ(made->getClass(), record);
    EXPECT_THROW(made->clone(), DCloneNotSupportedExceptionPtr);
}
