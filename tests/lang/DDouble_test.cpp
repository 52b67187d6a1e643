/*
 * Tests the double wrapper: writing a number as text, parsing text back, looking at its bits, and
 * comparing boxed values. Text and parsing are not exact inverses, since the text keeps six
 * significant digits and the words for NaN and infinity are refused by the parser. NaN never
 * compares equal to itself, so the NaN cases are checked through their bits, their text or isNaN.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "lang/DDouble.h"
#include "lang/DExceptions.h"
#include "lang/DSystem.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
const double NOT_A_NUMBER = std::nan("");

} // namespace

TEST(DDouble, Text)
{
    struct Case {
        double value;
        const char* text;
    };
    // Six significant digits are kept, and the exponent form starts below 0.0001 and from a
    // million up. Rounding comes before that choice: 999999.5 becomes 1000000 at six digits and so
    // prints as 1.0E+6, while 123456 stays plain. A whole number still gets its ".0".
    const Case cases[] = {
        { 100, "100.0" },
        { 0.5, "0.5" },
        { 0.0, "0.0" },
        { -0.0, "-0.0" },
        { -2.5, "-2.5" },
        { 123456, "123456.0" },
        { 1234567, "1.23457E+6" },
        { 1e6, "1.0E+6" },
        { 0.00001, "1.0E-5" },
        { 0.0001, "0.0001" },
        { 0.000123456789, "0.000123457" },
        { 1.5e10, "1.5E+10" },
        { -1e-10, "-1.0E-10" },
        { 1e100, "1.0E+100" },
        { 1e-300, "1.0E-300" },
        { DBL_MAX, "1.79769E+308" },
        { 999999.5, "1.0E+6" },
        { NOT_A_NUMBER, "NaN" },
        { INF, "Infinity" },
        { -INF, "-Infinity" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(DDouble::toString(c.value)), c.text) << c.text;
    DDoublePtr boxed(new DDouble(1234567));
    EXPECT_EQ(utf8(boxed->toString()), "1.23457E+6");
}

TEST(DDouble, ParseDecimalNumbers)
{
    struct Case {
        const char* text;
        double value;
    };
    // Surrounding white space is dropped, and digits on one side of the point are enough. Out of
    // range is no error: too large gives an infinity, too small gives 0.
    const Case cases[] = {
        { " 2.5 ", 2.5 },
        { "\t7\n", 7 },
        { "-1e3", -1000 },
        { "+.5", 0.5 },
        { "5.", 5 },
        { "1E+2", 100 },
        { "2.5e-3", 0.0025 },
        { "0", 0 },
        { "1e400", INF },
        { "-1e400", -INF },
        { "1e-400", 0 },
        { "0.1", 0.1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DDouble::parseDouble(DStringPtr(c.text)), c.value) << c.text;
    // -0.0 == 0.0 holds, so only the sign bit can show that the minus was kept.
    EXPECT_TRUE(std::signbit(DDouble::parseDouble(DStringPtr("-0"))));
    EXPECT_EQ(DDouble::valueOf(DStringPtr("-4.25"))->value, -4.25);
}

TEST(DDouble, ParseFailuresCarryTheTrimmedText)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // Hexadecimal, "-inf" and "NaN" are forms that C's strtod accepts, but here they are refused.
    // An exponent needs digits, so "1e+" fails as a whole instead of giving 1.
    const Case cases[] = {
        { "2.5x", "2.5x" },
        { " 2.5x ", "2.5x" },
        { "NaN", "NaN" },
        { "Infinity", "Infinity" },
        { "-inf", "-inf" },
        { "0x10", "0x10" },
        { "1e", "1e" },
        { "1e+", "1e+" },
        { ".", "." },
        { "-", "-" },
        { "e5", "e5" },
        { "1.2.3", "1.2.3" },
        { "1 2", "1 2" },
        { "", "empty String" },
        { "   ", "empty String" },
    };
    for (const Case& c : cases) {
        try {
            DDouble::parseDouble(DStringPtr(c.text));
            ADD_FAILURE() << c.text;
        } catch (DNumberFormatExceptionPtr e) {
            EXPECT_EQ(utf8(e->getMessage()), c.message);
        }
    }
    try {
        DDouble::parseDouble(DStringPtr());
        FAIL();
    } catch (DNullPointerExceptionPtr e) {
        EXPECT_EQ(utf8(e->getMessage()), "null DString pointer");
    }
}

TEST(DDouble, BitsAndClassification)
{
    // All exponent bits set with a nonzero fraction make a NaN; this one and the next differ in
    // sign and fraction.
    const double otherNaN = DDouble::longBitsToDouble(0x7FF0000000000001);
    const double negativeNaN = DDouble::longBitsToDouble(static_cast<std::int64_t>(0xFFF8000000000123u));
    struct Case {
        double value;
        std::int64_t bits;
        bool nan;
        bool infinite;
    };
    // doubleToLongBits folds the different NaNs into the one pattern 0x7FF8000000000000. DBL_MAX
    // is the last pattern before infinity and must still count as finite.
    const Case cases[] = {
        { 1.0, 0x3FF0000000000000, false, false },
        { -0.0, static_cast<std::int64_t>(0x8000000000000000u), false, false },
        { INF, 0x7FF0000000000000, false, true },
        { -INF, static_cast<std::int64_t>(0xFFF0000000000000u), false, true },
        { DBL_MAX, 0x7FEFFFFFFFFFFFFF, false, false },
        { otherNaN, 0x7FF8000000000000, true, false },
        { negativeNaN, 0x7FF8000000000000, true, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DDouble::doubleToLongBits(c.value), c.bits);
        EXPECT_EQ(DDouble::isNaN(c.value), c.nan);
        EXPECT_EQ(DDouble::isInfinite(c.value), c.infinite);
        DDoublePtr boxed(new DDouble(c.value));
        EXPECT_EQ(boxed->isNaN(), c.nan);
        EXPECT_EQ(boxed->isInfinite(), c.infinite);
    }
    // The raw variant keeps the NaN's own bits, where doubleToLongBits would fold them.
    EXPECT_EQ(DDouble::doubleToRawLongBits(otherNaN), 0x7FF0000000000001);
    // Exponent field 0x400 means 2^1 and the fraction is 0.25, so the value is 1.25 * 2 = 2.5.
    EXPECT_EQ(DDouble::longBitsToDouble(0x4004000000000000), 2.5);
}

TEST(DDouble, DifferentNaNsHashAlikeButAreNotEqual)
{
    DSystem::initialize(0);
    DDoublePtr first(new DDouble(DDouble::longBitsToDouble(0x7FF0000000000001)));
    DDoublePtr second(new DDouble(DDouble::longBitsToDouble(0x7FF8000000000000)));
    EXPECT_EQ(first->hashCode(), second->hashCode());
    // This is the upper half of the folded pattern 0x7FF8000000000000, whose lower half is zero.
    EXPECT_EQ(first->hashCode(), 0x7FF80000);
    EXPECT_FALSE(first->equals(second));
    // Even a box with the same NaN is unequal; only the very same object, on the next line, equals
    // itself.
    EXPECT_FALSE(first->equals(DObjectPtr(new DDouble(first->value))));
    EXPECT_TRUE(first->equals(first));
}
