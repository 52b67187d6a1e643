/*
 * Pins down how DFloat turns a float into text and back, and how it treats the bits and order of
 * special values. Two tables of value and text pairs run through toString and parseFloat; the last
 * test builds a NaN from its bits and follows it through the static calls, a boxed object and
 * compare. The tests share only a constant, so their order is free.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "lang/DExceptions.h"
#include "lang/DFloat.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;

namespace {

constexpr float FLOAT_INF = std::numeric_limits<float>::infinity();

} // namespace

TEST(DFloat, TextIsTheDoubleTextOfTheWidenedValue)
{
    struct Case {
        float value;
        const char* text;
    };
    // The texts carry at most six significant digits, so 2^24 = 16777216 prints as 1.67772E+7,
    // which is no longer the exact value.
    const Case cases[] = {
        { 0.1f, "0.1" },
        { 1.0f / 3.0f, "0.333333" },
        { 100.0f, "100.0" },
        { -0.0f, "-0.0" },
        { 16777216.0f, "1.67772E+7" },
        { FLT_MAX, "3.40282E+38" },
        { FLT_MIN, "1.17549E-38" },
        { std::nanf(""), "NaN" },
        { -FLOAT_INF, "-Infinity" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(DFloat::toString(c.value)), c.text) << c.text;
    DFloatPtr boxed(new DFloat(2.5f));
    EXPECT_EQ(utf8(boxed->toString()), "2.5");
}

TEST(DFloat, ParseRoundsToTheNearestFloat)
{
    struct Case {
        const char* text;
        float value;
    };
    // The midpoint between FLT_MAX and 2^128 is about 3.4028235677973366e38; text at that point
    // goes to infinity, while 3.40282356e38 just below it stays FLT_MAX.
    const Case cases[] = {
        { "0.1", 0.1f },
        { " -2.5 ", -2.5f },
        { "3.4028235e38", FLT_MAX },
        { "3.4028235677973366e38", FLOAT_INF },
        { "3.40282356e38", FLT_MAX },
        { "1e39", FLOAT_INF },
        { "-1e39", -FLOAT_INF },
        { "1e-50", 0.0f },
        { "1e400", FLOAT_INF },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DFloat::parseFloat(DStringPtr(c.text)), c.value) << c.text;
    EXPECT_EQ(DFloat::valueOf(DStringPtr("0.75"))->value, 0.75f);
    try {
        DFloat::parseFloat(DStringPtr("1f"));
        FAIL();
    } catch (DNumberFormatExceptionPtr e) {
        EXPECT_EQ(utf8(e->getMessage()), "1f");
    }
    EXPECT_THROW(DFloat::parseFloat(DStringPtr(" ")), DNumberFormatExceptionPtr);
}

TEST(DFloat, BitsClassificationAndCompare)
{
    // All exponent bits set with a nonzero fraction make a NaN; floatToIntBits folds it to
    // 0x7FC00000, while floatToRawIntBits keeps its fraction.
    const float otherNaN = DFloat::intBitsToFloat(0x7F800001);
    EXPECT_EQ(DFloat::floatToIntBits(otherNaN), 0x7FC00000);
    EXPECT_EQ(DFloat::floatToRawIntBits(otherNaN), 0x7F800001);
    EXPECT_EQ(DFloat::floatToIntBits(1.0f), 0x3F800000);
    EXPECT_EQ(DFloat::floatToIntBits(-0.0f), static_cast<std::int32_t>(0x80000000u));
    EXPECT_EQ(DFloat::intBitsToFloat(0x40200000), 2.5f);
    EXPECT_TRUE(DFloat::isNaN(otherNaN));
    EXPECT_FALSE(DFloat::isNaN(FLOAT_INF));
    EXPECT_TRUE(DFloat::isInfinite(-FLOAT_INF));
    EXPECT_FALSE(DFloat::isInfinite(FLT_MAX));
    DFloatPtr boxed(new DFloat(otherNaN));
    EXPECT_TRUE(boxed->isNaN());
    EXPECT_FALSE(boxed->isInfinite());
    EXPECT_EQ(boxed->hashCode(), 0x7FC00000);

    struct Case {
        float first;
        float second;
        int result;
    };
    // A NaN on either side yields -1, so swapping the operands does not flip the sign, and a NaN
    // is not equal even to itself.
    const Case cases[] = {
        { 2, 1, 1 },
        { 1, 2, -1 },
        { 1, 1, 0 },
        { 0.0f, -0.0f, 0 },
        { otherNaN, 1, -1 },
        { 1, otherNaN, -1 },
        { otherNaN, otherNaN, -1 },
        { FLOAT_INF, FLT_MAX, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DFloat::compare(c.first, c.second), c.result) << c.first << " " << c.second;
}
