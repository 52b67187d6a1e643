/*
 * Pins the exact results of GameCanvas's text, number and random helpers, mostly through tables of
 * inputs and expected strings. Splitting, replacing and formatting share one edge: a separator,
 * token or placeholder at the very end of the text leaves nothing behind. The random test depends
 * on shared state, the static generator in GameCanvas, which it replaces with a seeded one.
 */
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"
#include "support/TextHelpers.h"
#include "util/DRandom.h"

using namespace qcl::lang;
using namespace qcl::util;

using TextUtils = GameUnitsTest;

namespace {

// Builds the value array for format. A nullptr entry becomes a null DStringPtr, not an empty
// string, because format is expected to print it as "null".
DStringArrayPtr arguments(const std::vector<const char*>& texts)
{
    DStringArrayPtr array = new DStringArray(static_cast<std::int32_t>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i)
        array->data[i] = texts[i] == nullptr ? DStringPtr() : DStringPtr(texts[i]);
    return array;
}

} // namespace

TEST_F(TextUtils, SplitKeepsEmptyPiecesButATrailingOne)
{
    const struct {
        const char* text;
        const char* separator;
        std::vector<std::string> expected;
    } cases[] = {
        { "a,,b", ",", { "a", "", "b" } },
        { "a,b,", ",", { "a", "b" } },
        { ",a", ",", { "", "a" } },
        { "", ",", {} },
        { ",", ",", { "" } },
        { "a|b||", "|", { "a", "b", "" } },
        { "a%sb%s", "%s", { "a", "b" } },
        { "abc", ",", { "abc" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8List(GameCanvas::split(c.text, c.separator)), c.expected) << c.text;
    // A null text or separator gives an array of size 0, not a null pointer.
    EXPECT_EQ(GameCanvas::split(nullptr, ",")->size(), 0);
    EXPECT_EQ(GameCanvas::split("a", nullptr)->size(), 0);
}

TEST_F(TextUtils, SplitBarMakesATableOfExactlyThePieces)
{
    DStringArrayPtr table = GameCanvas::splitBar("x||y|");
    ASSERT_EQ(table->length, 3);
    EXPECT_EQ(utf8(ptrCast<DStringPtr>(table->data[0])), "x");
    EXPECT_EQ(utf8(ptrCast<DStringPtr>(table->data[1])), "");
    EXPECT_EQ(utf8(ptrCast<DStringPtr>(table->data[2])), "y");
}

// The expected strings are split's pieces joined by the replacement: "version %s" has the single
// piece "version ", so the replacement has no place to go.
TEST_F(TextUtils, ReplaceAllDropsATokenAtTheVeryEnd)
{
    const struct {
        const char* token;
        const char* replacement;
        const char* text;
        const char* expected;
    } cases[] = {
        { "%s", "1.0.1", "version %s (%s)", "version 1.0.1 (1.0.1)" },
        { "%s", "1.0.1", "version %s", "version " },
        { "%s", "1.0.1", "%s first", "1.0.1 first" },
        { "%s", "1.0.1", "%s", "" },
        { "%s", "1.0.1", "none", "none" },
        { "\r", "\n", "a\r\rb", "a\n\nb" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8(GameCanvas::replaceAll(c.token, c.replacement, c.text)), c.expected) << c.text;
}

// A value is written only where a piece of the pattern follows its placeholder, so "Level %s" ends
// as "Level " while "%s!" prints its value. A placeholder without a value turns into nothing.
TEST_F(TextUtils, FormatFillsPlaceholdersInOrder)
{
    const struct {
        const char* pattern;
        std::vector<const char*> values;
        const char* expected;
    } cases[] = {
        { "%s of %s balls", { "3", "8" }, "3 of 8 balls" },
        { "%s of %s", { "3", "8" }, "3 of " },
        { "Level %s", { "4" }, "Level " },
        { "%s and %s!", { "a" }, "a and !" },
        { "%s!", { nullptr }, "null!" },
        { "no placeholder", { "x" }, "no placeholder" },
        { "", { "x" }, "" },
        { "%s%s.", { "a", "b" }, "ab." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8(GameCanvas::format(c.pattern, arguments(c.values))), c.expected) << c.pattern;
    EXPECT_EQ(utf8(GameCanvas::format("%s.", nullptr)), ".");
    EXPECT_EQ(utf8(GameCanvas::formatInt("%s balls", -12)), "-12 balls");
    EXPECT_EQ(utf8(GameCanvas::formatString("Hi %s.", "Ann")), "Hi Ann.");
}

// One zero is written for each power of ten from 10 to 10^(width - 1) that exceeds the value, then
// the number itself. So -5 at width 3 lies below 10 and 100 and gives "00-5"; width 12 needs
// powers beyond 32 bits.
TEST_F(TextUtils, ZeroPadAddsAZeroForEachPowerAboveTheValue)
{
    const struct {
        std::int32_t value;
        std::int32_t width;
        const char* expected;
    } cases[] = {
        { 7, 3, "007" },
        { 42, 3, "042" },
        { 1234, 3, "1234" },
        { -5, 3, "00-5" },
        { 5, 0, "5" },
        { 5, 1, "5" },
        { 0, 2, "00" },
        { 2147483647, 12, "002147483647" },
        { -2147483647 - 1, 2, "0-2147483648" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8(GameCanvas::zeroPad(c.value, c.width)), c.expected) << c.value << " " << c.width;
}

// 2^40 ms is 18325193 minutes and 47 seconds, and 18325193 % 100 = 93; this input would be lost if
// the time were cut to 32 bits. Negative parts keep their sign and get no zero.
TEST_F(TextUtils, FormatTimeGivesMinutesModuloAHundredAndSeconds)
{
    const struct {
        std::int64_t milliseconds;
        const char* expected;
    } cases[] = {
        { 0, "00:00" },
        { 65000, "01:05" },
        { 59999, "00:59" },
        { 100 * 60000, "00:00" },
        { 99 * 60000 + 59999, "99:59" },
        { -5000, "00:-5" },
        { -65000, "-1:-5" },
        { std::int64_t(1) << 40, "93:47" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8(GameCanvas::formatTime(c.milliseconds)), c.expected) << c.milliseconds;
}

TEST_F(TextUtils, ContainsAnyWordLooksForEachWord)
{
    EXPECT_TRUE(GameCanvas::containsAnyWord("cat dog", "hotdog"));
    EXPECT_FALSE(GameCanvas::containsAnyWord("cat dog", "bird"));
    // Two spaces enclose an empty word, and an empty word is found in any text.
    EXPECT_TRUE(GameCanvas::containsAnyWord("a  b", "xyz"));
}

TEST_F(TextUtils, RandomTakesOneStepOfTheSharedGenerator)
{
    GameCanvas::rand = new DRandom(42);
    // Equal seeds give equal sequences, so the reference predicts what random draws.
    DRandomPtr reference = new DRandom(42);
    EXPECT_EQ(GameCanvas::random(0), 0);
    EXPECT_EQ(GameCanvas::random(1), 0);
    // The two calls above use one step between them, so the reference moves on once to stay level.
    reference->nextInt();
    for (std::int32_t n : { 7, 100, -7, 1 << 30 }) {
        std::int64_t expected = reference->nextInt();
        // Worked out in 64 bits, because the magnitude of the lowest 32-bit value does not fit in
        // 32.
        expected = (expected < 0 ? -expected : expected) % (n < 0 ? -std::int64_t(n) : n);
        EXPECT_EQ(GameCanvas::random(n), expected) << n;
    }
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t value = GameCanvas::random(6);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 6);
    }
}
