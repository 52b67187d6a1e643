/*
 * Checks DLong's conversions between 64-bit numbers and text in a chosen radix. Parsing takes the
 * whole text or throws: spaces and a plus sign are refused, nothing is clamped at the ends of the
 * range, and the failure quotes the input. The first two tests cover values that convert, up to
 * both ends of the range, and the last two cover the messages for bad text and bad arguments.
 */
#include <gtest/gtest.h>

#include <string>

#include "lang/DExceptions.h"
#include "lang/DLong.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;

TEST(DLong, TextInRadixes)
{
    struct Case {
        DStringPtr actual;
        std::string text;
    };
    // Negative numbers are a minus and the magnitude. MIN_VALUE has magnitude 2^63 = 8^21, hence a
    // 1 with 21 zeros in octal and 63 in binary; radix 0 counts as 10.
    const Case cases[] = {
        { DLong::toString(1000000000000), "1000000000000" },
        { DLong::toString(0), "0" },
        { DLong::toString(DLong::MIN_VALUE), "-9223372036854775808" },
        { DLong::toString(DLong::MAX_VALUE), "9223372036854775807" },
        { DLong::toHexString(DLong::MIN_VALUE), "-8000000000000000" },
        { DLong::toHexString(DLong::MAX_VALUE), "7fffffffffffffff" },
        { DLong::toHexString(-1), "-1" },
        { DLong::toOctalString(-8), "-10" },
        { DLong::toOctalString(DLong::MIN_VALUE), "-1000000000000000000000" },
        { DLong::toBinaryString(5), "101" },
        { DLong::toBinaryString(DLong::MIN_VALUE), "-1" + std::string(63, '0') },
        { DLong::toString(DLong::MIN_VALUE, 36), "-1y2p0ij32e8e8" },
        { DLong::toString(-42, 0), "-42" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(c.actual), c.text);
}

TEST(DLong, ParseWholeText)
{
    struct Case {
        std::u16string text;
        int radix;
        std::int64_t value;
    };
    // Letters of either case are digits: 12a in radix 16 is 256 + 32 + 10 = 298, and zz in radix
    // 36 is 35 * 36 + 35 = 1295.
    const Case cases[] = {
        { u"ff", 16, 255 },
        { u"FF", 16, 255 },
        { u"12a", 16, 298 },
        { u"0", 10, 0 },
        { u"-0", 10, 0 },
        { u"00012", 10, 12 },
        { u"-101", 2, -5 },
        { u"zz", 36, 1295 },
        { u"9223372036854775807", 10, DLong::MAX_VALUE },
        { u"-9223372036854775808", 10, DLong::MIN_VALUE },
        { u"7fffffffffffffff", 16, DLong::MAX_VALUE },
        { u"-8000000000000000", 16, DLong::MIN_VALUE },
    };
    for (const Case& c : cases) {
        DStringPtr text(new DString(c.text.c_str()));
        EXPECT_EQ(DLong::parseLong(text, c.radix), c.value) << utf8(text);
    }
    EXPECT_EQ(DLong::parseLong(DStringPtr("-77")), -77);
    DLongPtr boxed = DLong::valueOf(DStringPtr("-ff"), 16);
    EXPECT_EQ(boxed->value, -255);
    EXPECT_EQ(DLong::valueOf(DStringPtr("31"))->value, 31);
}

TEST(DLong, ParseFailuresNameTheInput)
{
    struct Case {
        std::u16string text;
        int radix;
    };
    // Numbers one past either end must fail, and so must 2^64 written in radix 16, which would
    // wrap to 0 in 64 bits.
    const Case cases[] = {
        { u"", 10 },
        { u"-", 10 },
        { u"+5", 10 },
        { u"12a", 10 },
        { u" 5", 10 },
        { u"5 ", 10 },
        { u"--5", 10 },
        { u"2", 2 },
        { u"9223372036854775808", 10 },
        { u"-9223372036854775809", 10 },
        { u"99999999999999999999", 10 },
        { u"10000000000000000", 16 },
        // Characters beyond 8 bits are no digits, whatever their low byte reads.
        { u"1\u0131", 10 },
        { u"\u0166", 16 },
    };
    for (const Case& c : cases) {
        DStringPtr text(new DString(c.text.c_str()));
        try {
            DLong::parseLong(text, c.radix);
            ADD_FAILURE() << utf8(text);
        } catch (DNumberFormatExceptionPtr e) {
            EXPECT_EQ(utf8(e->getMessage()), "For input string: \"" + utf8(text) + "\"");
        }
    }
}

TEST(DLong, ParseArgumentMessages)
{
    struct Case {
        DStringPtr text;
        int radix;
        const char* message;
    };
    // The rows with two faults fix the order of the checks: null text wins over a bad radix, and a
    // bad radix wins over empty text. Null text raises a DNumberFormatException here, unlike in
    // DInteger::parseInt.
    const Case cases[] = {
        { nullptr, 10, "null" },
        { nullptr, 1, "null" },
        { "5", 1, "radix 1 less than DCharacter::MIN_RADIX" },
        { "5", -3, "radix -3 less than DCharacter::MIN_RADIX" },
        { "5", 37, "radix 37 greater than DCharacter::MAX_RADIX" },
        { "", 37, "radix 37 greater than DCharacter::MAX_RADIX" },
    };
    for (const Case& c : cases) {
        try {
            DLong::parseLong(c.text, c.radix);
            ADD_FAILURE() << c.message;
        } catch (DNumberFormatExceptionPtr e) {
            EXPECT_EQ(utf8(e->getMessage()), c.message);
        }
    }
}
