/*
 * Pins down how strings are decoded, searched, compared, converted and limited in size, mostly
 * with tables of inputs and exact results. Text is held as 16-bit units with a closing zero and a
 * separate length, and several tests show which operations stop at the first zero and which go by
 * the length. Others fix when an operation returns the same object or a new one, and how null is
 * treated, which differs between raw text, string handles and object handles. One test depends on
 * the library not yet having started, and the last runs in a child process under a time limit.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "lang/DExceptions.h"
#include "lang/DString.h"
#include "lang/DSystem.h"
#include "support/LibraryState.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;

namespace {

// The output has room for one unit per byte and one more, so it is never empty, even for no bytes.
// The returned count sets the length, which keeps decoded zeros.
std::u16string decode(const std::vector<unsigned char>& bytes)
{
    std::vector<wchar> out(bytes.size() + 1);
    const int n = utf8Decode(out.data(), bytes.data(), static_cast<int>(bytes.size()));
    return std::u16string(out.data(), out.data() + n);
}

// Passes no length, so the text ends at its first zero.
DStringPtr fromChars(const std::u16string& text)
{
    return DStringPtr(new DString(text.c_str()));
}

} // namespace

TEST(DString, Utf8DecoderByteCases)
{
    struct Case {
        std::vector<unsigned char> bytes;
        std::u16string chars;
    };
    // This decoder drops bad input without a replacement character. A lead byte uses up the bytes
    // it expects even if they are wrong: in 41 C3 41 42 the second 41 is swallowed, leaving "AB".
    // Sequences of four bytes and stray continuation bytes vanish, while C0 80 gives a zero
    // character.
    const Case cases[] = {
        { { 0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC }, u"A\u00E9\u20AC" },
        { { 0x41, 0xC3, 0x41, 0x42 }, u"AB" },
        { { 0x41, 0xE2, 0x82 }, u"A" },
        { { 0x41, 0xC3 }, u"A" },
        { { 0xF0, 0x9F, 0x98, 0x80, 0x41 }, u"A" },
        { { 0x61, 0x80, 0x62, 0xBF, 0x63 }, u"abc" },
        { { 0xC0, 0x80, 0x41 }, std::u16string(u"\0A", 2) },
        { { 0xE2, 0x41, 0x82, 0x42 }, u"B" },
        { {}, u"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.bytes), c.chars);
}

TEST(DString, NullTextFails)
{
    // The cast chooses the overload, as a bare nullptr would fit more than one constructor.
    EXPECT_THROW(DString(static_cast<const char*>(nullptr)), DNullPointerExceptionPtr);
    EXPECT_THROW(DString(static_cast<const wchar*>(nullptr)), DNullPointerExceptionPtr);
    DStringPtr text("abc");
    EXPECT_THROW(text->compareTo(static_cast<const char*>(nullptr)), DNullPointerExceptionPtr);
    EXPECT_THROW(text->equals(static_cast<const char*>(nullptr)), DNullPointerExceptionPtr);
    try {
        text->indexOf(DStringPtr());
        FAIL();
    } catch (DNullPointerExceptionPtr e) {
        EXPECT_EQ(utf8(e->getMessage()), "null DString pointer");
    }
}

TEST(DString, ConcatenationReadsNullAsText)
{
    DStringPtr none;
    DStringPtr x("x");
    // A null handle joins as the word "null", but null raw text throws, as the last check of this
    // test shows.
    EXPECT_EQ(utf8(none + "x"), "nullx");
    EXPECT_EQ(utf8("x" + none), "xnull");
    EXPECT_EQ(utf8(none + none), "nullnull");
    EXPECT_EQ(utf8(x + x), "xx");
    // concat returns a raw object that nobody counts yet; the handle makes its count 1 and later
    // frees it.
    DStringPtr raw(DString::concat("ab", "cd"));
    EXPECT_EQ(utf8(raw), "abcd");
    EXPECT_EQ(raw->refCount, 1);
    EXPECT_THROW(DString::concat(static_cast<const char*>(nullptr), x.get()), DNullPointerExceptionPtr);
}

TEST(DString, StorageIsWholeBlocks)
{
    // Sixteen characters leave no spare unit in a block of that many, so the closing zero at index
    // 16 needs storage of its own.
    DStringPtr text("abcdefghijklmnop");
    EXPECT_EQ(text->length(), 16);
    EXPECT_EQ(text->getChars()[16], 0);
}

TEST(DString, CharAtAndSubstringBounds)
{
    DStringPtr text("abcd");
    EXPECT_EQ(text->charAt(3), u'd');
    // Index 4 holds the closing zero but lies outside the text, so it is refused.
    EXPECT_THROW(text->charAt(4), DStringIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(text->charAt(-1), DStringIndexOutOfBoundsExceptionPtr);
    EXPECT_EQ(utf8(text->substring(1, 3)), "bc");
    EXPECT_EQ(text->substring(2, 2)->length(), 0);
    EXPECT_EQ(utf8(text->substring(2)), "cd");
    // In turn: a start after the end, a negative start, and an end beyond the length of 4.
    const int bad[][2] = { { 3, 2 }, { -1, 1 }, { 0, 5 } };
    for (const auto& range : bad)
        EXPECT_THROW(text->substring(range[0], range[1]), DStringIndexOutOfBoundsExceptionPtr);
}

TEST(DString, Search)
{
    DStringPtr text("abcabc");
    struct Case {
        int actual;
        int expected;
    };
    // A negative start counts as 0 and one past the end finds nothing, but a backward search from
    // past the end starts at the last possible place. Searching for the zero character finds the
    // closing zero at 6. In lastIndexOf("bc", 3) the match must begin at 3 or before, so the one
    // at 4 is passed over and the result is 1.
    const Case cases[] = {
        { text->indexOf(u'b'), 1 },
        { text->indexOf(u'b', 2), 4 },
        { text->indexOf(u'z'), -1 },
        { text->indexOf(u'\0'), 6 },
        { text->indexOf(u'a', -5), 0 },
        { text->indexOf(u'a', 99), -1 },
        { text->indexOf("ca"), 2 },
        { text->indexOf("bc", 2), 4 },
        { text->indexOf("", 3), 3 },
        { text->indexOf("abc", 99), -1 },
        { text->lastIndexOf(u'a'), 3 },
        { text->lastIndexOf(u'a', 99), 3 },
        { text->lastIndexOf(u'a', 2), 0 },
        { text->lastIndexOf(u'a', -1), -1 },
        { text->lastIndexOf("bc"), 4 },
        { text->lastIndexOf("bc", 3), 1 },
        { text->lastIndexOf("abcabcx"), -1 },
    };
    for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(DString, StartsNearTheLargestIndexDoNotWrap)
{
    DStringPtr text("abcabc");
    // Adding the length 2 to such a start would exceed an int and turn negative, so a bound
    // computed that way would let it through.
    EXPECT_EQ(text->lastIndexOf("bc", INT_MAX), 4);
    EXPECT_EQ(text->lastIndexOf("bc", INT_MAX - 1), 4);
    EXPECT_FALSE(text->startsWith("bc", INT_MAX));
    EXPECT_FALSE(text->startsWith("c", INT_MAX - 1));
}

TEST(DString, EmbeddedZeroHidesTheRestFromSearchAndCompare)
{
    // C0 80 decodes to a zero character. The literal is split because c and d are hex digits and
    // would otherwise join the escape.
    DStringPtr text("ab\xC0\x80"
                    "cd");
    EXPECT_EQ(text->length(), 5);
    EXPECT_EQ(text->indexOf(u'c'), -1);
    // The backward search starts from index 4, behind the zero, and so still finds the c at 3; the
    // suffix test also goes by the length.
    EXPECT_EQ(text->lastIndexOf(u'c', 4), 3);
    EXPECT_EQ(text->compareTo("ab"), 0);
    EXPECT_TRUE(text->endsWith("cd"));
    EXPECT_EQ(utf8(text), "ab");
}

TEST(DString, PrefixesAndSuffixes)
{
    DStringPtr text("abcd");
    EXPECT_TRUE(text->endsWith("cd"));
    EXPECT_FALSE(text->endsWith("bd"));
    EXPECT_FALSE(text->endsWith("xabcd"));
    EXPECT_TRUE(text->startsWith("ab"));
    EXPECT_TRUE(text->startsWith("cd", 2));
    // A start outside the text gives false here instead of an exception.
    EXPECT_FALSE(text->startsWith("cd", -1));
    EXPECT_FALSE(text->startsWith("cde", 2));
}

TEST(DString, Comparison)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
        int ignoreCaseSign;
    };
    // The underscore lies between the upper and lower case letters, so it shows which way case is
    // folded: it sorts after "A" but before "a", and the result of -1 against "A" means that
    // letters are compared in lower case.
    const Case cases[] = {
        { "abc", "abc", 0, 0 },
        { "abc", "abd", -1, -1 },
        { "ab", "abc", -1, -1 },
        { "b", "a", 1, 1 },
        { "ABC", "abc", -1, 0 },
        { "_", "a", -1, -1 },
        { "_", "A", 1, -1 },
        { "", "", 0, 0 },
    };
    // Only the sign is compared, so the size of the difference stays free.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        DStringPtr a(c.a);
        DStringPtr b(c.b);
        EXPECT_EQ(sign(a->compareTo(b)), c.sign) << c.a << " " << c.b;
        EXPECT_EQ(sign(a->compareToIgnoreCase(b)), c.ignoreCaseSign) << c.a << " " << c.b;
        EXPECT_EQ(a->equalsIgnoreCase(b), c.ignoreCaseSign == 0);
    }
    // Read as a signed 16-bit number, U+FFFF would be -1 and sort before "a".
    DStringPtr high(fromChars(u"\uFFFF"));
    EXPECT_GT(high->compareTo("a"), 0);
    EXPECT_FALSE(DStringPtr("a")->equals(DStringPtr()));
}

TEST(DString, ObjectEqualityWaitsForLibraryStart)
{
    const LibraryNotStarted notStarted;
    DStringPtr a("same");
    DStringPtr b("same");
    // A handle of the base type selects the equals overload that takes any object.
    DObjectPtr bAsObject = b;
    ASSERT_FALSE(DSystem::initialized);
    EXPECT_TRUE(a->equals(DObjectPtr(a)));
    // Before start-up, another object with the same text is not equal; only identity counts. The
    // same call gives true once the library is initialized.
    EXPECT_FALSE(a->equals(bAsObject));
    DSystem::initialize(0);
    EXPECT_TRUE(a->equals(bAsObject));
    EXPECT_FALSE(a->equals(DObjectPtr(new DObject())));
    // A null object handle throws, whereas a null string handle simply compares as unequal.
    EXPECT_THROW(a->equals(DObjectPtr()), DNullPointerExceptionPtr);
}

TEST(DString, HashCodeUsesTheLowByte)
{
    struct Case {
        std::u16string text;
        std::int32_t hash;
    };
    // Each step multiplies by 31 and adds the low byte of the unit. U+0141 ends in 41, so it
    // hashes like "A", and "ab" gives 31 * 97 + 98 = 3105. The longest text passes 32 bits on the
    // way and wraps.
    const Case cases[] = {
        { u"A", 65 },
        { u"\u0141", 65 },
        { u"ab", 31 * 97 + 98 },
        { u"", 0 },
        { u"hello world", static_cast<std::int32_t>(1794106052) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromChars(c.text)->hashCode(), c.hash);
}

TEST(DString, TrimReplaceAndCase)
{
    DStringPtr padded("  ab ");
    EXPECT_EQ(utf8(padded->trim()), "ab");
    DStringPtr plain("ab");
    // With nothing to trim, the same object comes back.
    EXPECT_EQ(plain->trim().get(), plain.get());
    DStringPtr blanks("   ");
    EXPECT_EQ(blanks->trim()->length(), 0);

    EXPECT_EQ(utf8(DStringPtr("a.b.c")->replace(u'.', u'/')), "a/b/c");
    DStringPtr unchanged("abc");
    // replace makes a new object even when nothing matches; only the empty string returns itself.
    EXPECT_NE(unchanged->replace(u'x', u'y').get(), unchanged.get());
    DStringPtr empty("");
    EXPECT_EQ(empty->replace(u'x', u'y').get(), empty.get());

    // The sharp s has no single upper case unit in common use and stays as it is.
    EXPECT_EQ(chars16(fromChars(u"a\u00DFz")->toUpperCase()), u"A\u00DFZ");
    EXPECT_EQ(utf8(DStringPtr("MiXeD 9")->toLowerCase()), "mixed 9");
    EXPECT_EQ(empty->toUpperCase().get(), empty.get());
}

TEST(DString, BytesAreLittleEndianUnits)
{
    DbyteArrayPtr bytes = fromChars(u"A\u20AC")->getBytes();
    ASSERT_EQ(bytes->length, 4);
    // Two bytes for each unit, low byte first: U+20AC gives AC, then 20.
    const std::int8_t expected[] = { 0x41, 0x00, static_cast<std::int8_t>(0xAC), 0x20 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bytes->data[i], expected[i]);
}

TEST(DString, CStringIsUtf8AndFitsEveryCharacter)
{
    // The empty string yields null, not a pointer to an empty text.
    EXPECT_EQ(DStringPtr("")->toCString(), nullptr);
    // Three units become nine bytes, so the space must allow three bytes for each unit. A
    // surrogate pair is joined into one sequence of four.
    EXPECT_EQ(utf8(fromChars(u"\u20AC\u20AC\u20AC")), "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
    EXPECT_EQ(utf8(fromChars(u"\U0001F600")), "\xF0\x9F\x98\x80");
    DStringPtr text("abc");
    const char* first = text->toCString();
    EXPECT_STREQ(first, "abc");
    DbyteArray* firstBytes = text->cStringBytes.get();
    text->toCString();
    // Each call stores a new array in cStringBytes, so a pointer from an earlier call should not
    // be read after the next one.
    EXPECT_NE(text->cStringBytes.get(), firstBytes);
}

TEST(DString, AnsiTextRoundTrips)
{
    // Unlike utf8Decode, fromAnsi keeps characters of four bytes, as a surrogate pair.
    const char* names[] = { "plain.txt", "caf\xC3\xA9", "\xF0\x9F\x98\x80 smile", "" };
    for (const char* name : names) {
        DStringPtr text(DString::fromAnsi(name));
        EXPECT_EQ(utf8(text), name);
    }
    EXPECT_EQ(chars16(DStringPtr(DString::fromAnsi("a\xFF"
                                                   "b"))),
        u"a\uFFFDb");
}

TEST(DString, AnsiTextRefusesOverlongSurrogateAndOutOfRangeForms)
{
    struct Case {
        const char* bytes;
        std::u16string text;
    };
    // Every byte of a refused sequence becomes its own U+FFFD, so three bytes give three. The
    // first six rows are overlong forms, surrogates and a value above U+10FFFF. The rest are the
    // nearest valid values: U+0800 and U+10000 are the smallest for three and four bytes, and
    // U+D7FF and U+E000 enclose the surrogates.
    const Case cases[] = {
        { "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD" },
        { "\xE0\x80\xAE\xE0\x80\xAE", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD" },
        { "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD" },
        { "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD" },
        { "\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD" },
        { "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD" },
        { "\xE0\xA0\x80", u"\u0800" },
        { "\xED\x9F\xBF", u"\uD7FF" },
        { "\xEE\x80\x80", u"\uE000" },
        { "\xF0\x90\x80\x80", u"\U00010000" },
        { "\xF4\x8F\xBF\xBF", u"\U0010FFFF" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(chars16(DStringPtr(DString::fromAnsi(c.bytes))), c.text) << c.bytes;
}

TEST(DString, SizesBeyondTheLargestAreRefused)
{
    EXPECT_EQ(checkedSize(INT_MAX), INT_MAX);
    EXPECT_THROW(checkedSize(static_cast<std::int64_t>(INT_MAX) + 1), DIllegalArgumentExceptionPtr);
    // Cut to 32 bits, this value would be INT_MAX - 1 and look valid, so the check has to be made
    // on the 64-bit number.
    EXPECT_THROW(checkedSize(3 * static_cast<std::int64_t>(INT_MAX) + 1), DIllegalArgumentExceptionPtr);
    // Rounding INT_MAX bytes up to a block of 16 passes the limit, though the length itself fits.
    EXPECT_THROW(DbyteArrayPtr(new DbyteArray(INT_MAX)), DIllegalArgumentExceptionPtr);
    EXPECT_THROW(DintArrayPtr(new DintArray(INT_MAX)), DIllegalArgumentExceptionPtr);
    // INT_MAX - 15 is a multiple of 16 and therefore the largest capacity that needs no rounding.
    EXPECT_EQ(arrayCapacity(INT_MAX - 15, 1), INT_MAX - 15);
    EXPECT_EQ(arrayCapacity(17, 1), 32);
}

TEST(DString, ValueOf)
{
    EXPECT_EQ(utf8(DString::valueOf(u'x')), "x");
    // The zero character gives an empty string, not one of length 1.
    EXPECT_EQ(DString::valueOf(u'\0')->length(), 0);
    EXPECT_EQ(utf8(DString::valueOf(-42)), "-42");
    EXPECT_EQ(utf8(DString::valueOf(std::int64_t(-9000000000))), "-9000000000");
    EXPECT_EQ(utf8(DString::valueOf(0.1f)), "0.1");
    // Doubles are written with six significant digits, which rounds 1234567 to 1.23457E+6.
    EXPECT_EQ(utf8(DString::valueOf(1234567.0)), "1.23457E+6");
}

// A search from a position looks no further than what it finds: walking a long list from one
// separator to the next is linear in the list. Were each search to measure the rest of the
// string, the walk below would take many minutes; the alarm ends it then.
TEST(DStringDeathTest, WalkingALongListFromSeparatorToSeparatorIsLinear)
{
    constexpr int PIECES = 1000000;
    // The alarm and the exit affect only the child process. Being ended by the alarm is not an
    // exit with code 0, so a slow walk fails the test, as does a count other than one comma for
    // each piece.
    EXPECT_EXIT(
        {
            alarm(60);
            std::u16string list;
            for (int i = 0; i < PIECES; ++i)
                list += u"a,";
            const DStringPtr text(new DString(list.c_str()));
            const DStringPtr comma(",");
            int found = 0;
            for (int at = text->indexOf(comma, 0); at != -1; at = text->indexOf(comma, at + 1))
                ++found;
            std::exit(found == PIECES ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
