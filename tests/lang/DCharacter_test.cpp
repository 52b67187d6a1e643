/*
 * Checks a character class that works on single bytes: turning one into text, recognising digits
 * and capitals, and reading a digit in a given radix. Each test runs a table of inputs and
 * expected results through the static methods, and the text test also asks a boxed character.
 */
#include <gtest/gtest.h>

#include "lang/DCharacter.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;

TEST(DCharacter, TextIsTheByteDecodedAsUtf8)
{
    struct Case {
        char character;
        const char* text;
    };
    // A byte from 0x80 up is no complete UTF-8 sequence by itself, so it gives empty text; the
    // zero byte does too.
    const Case cases[] = {
        { 'A', "A" },
        { '~', "~" },
        { '\x7F', "\x7F" },
        { '\0', "" },
        { '\x80', "" },
        { '\xC3', "" },
        { '\xE9', "" },
        { '\xFF', "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(DCharacter::toString(c.character)), c.text) << static_cast<int>(c.character);
    DCharacterPtr boxed(new DCharacter('q'));
    EXPECT_EQ(utf8(boxed->toString()), "q");
}

TEST(DCharacter, Classification)
{
    struct Case {
        char character;
        bool digit;
        bool upper;
    };
    // The neighbours of each range catch an off-by-one: '/' and ':' enclose the digits, '@' and
    // '[' the capitals.
    const Case cases[] = {
        { '0', true, false },
        { '9', true, false },
        { '/', false, false },
        { ':', false, false },
        { 'A', false, true },
        { 'Z', false, true },
        { '@', false, false },
        { '[', false, false },
        { 'a', false, false },
        { '\xC9', false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DCharacter::isDigit(c.character), c.digit) << c.character;
        EXPECT_EQ(DCharacter::isUpperCase(c.character), c.upper) << c.character;
    }
}

TEST(DCharacter, DigitInRadix)
{
    struct Case {
        char character;
        int radix;
        int digit;
    };
    // Letters of either case count on from 10, and the value must stay below the radix: in radix
    // 11 'a' gives 10, but 'b' would be 11 and gives -1.
    const Case cases[] = {
        { 'f', 16, 15 },
        { 'F', 16, 15 },
        { 'f', 10, -1 },
        { '7', 5, -1 },
        { '7', 8, 7 },
        { '0', 2, 0 },
        { '2', 2, -1 },
        { 'a', 11, 10 },
        { 'b', 11, -1 },
        { 'A', 10, -1 },
        { 'z', 36, 35 },
        { 'Z', 36, 35 },
        { '-', 10, -1 },
        { ' ', 36, -1 },
        { '\xE9', 36, -1 },
        { '{', 36, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DCharacter::digit(c.character, c.radix), c.digit) << c.character << " radix " << c.radix;
}
