/*
 * Checks DInteger's conversions between 32-bit numbers and text in a chosen radix. Formatting
 * writes a sign and the magnitude, while parsing reads a number from the front of the text and
 * ignores what follows. Tables drive both directions, and the last test covers input that yields
 * no number, where a null pointer raises a different exception from text without digits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "lang/DExceptions.h"
#include "lang/DInteger.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;

TEST(DInteger, TextInRadixes)
{
    struct Case {
        std::int32_t value;
        int radix;
        const char* text;
    };
    // Negative values print as a minus and the magnitude, not as two's complement. INT_MIN has no
    // positive counterpart in 32 bits, so its rows catch a plain negation made before the digits
    // are taken.
    const Case cases[] = {
        { 0, 10, "0" },
        { 255, 16, "ff" },
        { -255, 16, "-ff" },
        { -1, 16, "-1" },
        { INT_MIN, 10, "-2147483648" },
        { INT_MIN, 16, "-80000000" },
        { INT_MIN, 2, "-10000000000000000000000000000000" },
        { INT_MAX, 10, "2147483647" },
        { INT_MAX, 2, "1111111111111111111111111111111" },
        { INT_MAX, 36, "zik0zj" },
        { -64, 8, "-100" },
        // A radix outside 2 to 36 counts as 10.
        { -123, 1, "-123" },
        { 123, 37, "123" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(DInteger::toString(c.value, c.radix)), c.text) << c.value << " radix " << c.radix;
    EXPECT_EQ(utf8(DInteger::toString(INT_MIN)), "-2147483648");
    EXPECT_EQ(utf8(DInteger::toHexString(-255)), "-ff");
    EXPECT_EQ(utf8(DInteger::toHexString(0)), "0");
    EXPECT_EQ(utf8(DInteger::toHexString(0x7FFFFFFF)), "7fffffff");
}

TEST(DInteger, ParseReadsALeadingNumber)
{
    struct Case {
        std::u16string text;
        int radix;
        std::int32_t value;
    };
    // Values beyond the range stop at INT_MAX or INT_MIN instead of wrapping. In radix 16 a
    // leading 0x is skipped, but 0xg still reads as 0; in radix 10 the x ends the number, so 0x10
    // is 0.
    const Case cases[] = {
        { u" 42abc", 10, 42 },
        { u"\t\n\v\f\r 5", 10, 5 },
        { u"+7", 10, 7 },
        { u"-13", 10, -13 },
        { u"007", 10, 7 },
        { u"12 34", 10, 12 },
        { u"2147483647", 10, INT_MAX },
        { u"-2147483648", 10, INT_MIN },
        { u"2147483648", 10, INT_MAX },
        { u"-2147483649", 10, INT_MIN },
        { u"99999999999999999999999", 10, INT_MAX },
        { u"-99999999999999999999999", 10, INT_MIN },
        { u"ff", 16, 255 },
        { u"0x1F", 16, 31 },
        { u"-0Xa", 16, -10 },
        { u"0xg", 16, 0 },
        { u"0x", 16, 0 },
        { u"0x10", 10, 0 },
        { u"777", 8, 511 },
        { u"1a", 10, 1 },
        // A character beyond 8 bits ends the number even when its low byte reads as a digit.
        { u"1\u0131", 10, 1 },
        { u"7\u0000"
          u"8",
            10, 7 },
    };
    for (const Case& c : cases) {
        DStringPtr text(new DString(c.text.c_str()));
        EXPECT_EQ(DInteger::parseInt(text, c.radix), c.value) << utf8(text);
    }
    EXPECT_EQ(DInteger::parseInt(DStringPtr("-25")), -25);
}

TEST(DInteger, ParseWithoutDigitsThrowsWithoutMessage)
{
    // Space is skipped before the sign but not after it, and only one sign is taken, so "- 5" and
    // "+-5" count as having no digits.
    const char16_t* texts[] = { u"", u"abc", u"-", u"+", u"   ", u"- 5", u"+-5", u"\u0131", u"\u0661" };
    for (const char16_t* chars : texts) {
        DStringPtr text(new DString(chars));
        try {
            DInteger::parseInt(text);
            ADD_FAILURE() << utf8(text);
        } catch (DNumberFormatExceptionPtr e) {
            EXPECT_EQ(e->message, nullptr);
        }
    }
    // Unlike toString, which falls back to 10, parseInt rejects a radix of 1.
    EXPECT_THROW(DInteger::parseInt(DStringPtr("5"), 1), DNumberFormatExceptionPtr);
    try {
        DInteger::parseInt(DStringPtr());
        FAIL();
    } catch (DNullPointerExceptionPtr e) {
        EXPECT_EQ(utf8(e->getMessage()), "null DString pointer");
    }
}
