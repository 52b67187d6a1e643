/*
 * Checks the boxed numbers and DCharacter as a family: conversions between numeric types,
 * equality, hash codes, text and class records. For conversions, valuesOf collects the six results
 * of one boxed number into a Values, and expectValues compares them field by field with the
 * expected row. Equality depends on whether DSystem::initialize has run, so it is called before
 * values are expected to decide. The class records give DFloat and DDouble a different base from
 * their C++ one, and isInstance goes by the records.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "lang/DCharacter.h"
#include "lang/DDouble.h"
#include "lang/DFloat.h"
#include "lang/DInteger.h"
#include "lang/DLong.h"
#include "support/LibraryState.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr float FLOAT_INF = std::numeric_limits<float>::infinity();

// The six value operations of one boxed number.
struct Values {
    // The order of the fields matters: valuesOf and the tables fill them by position.
    std::int32_t intValue;
    std::int64_t longValue;
    float floatValue;
    double doubleValue;
    std::int8_t byteValue;
    std::int16_t shortValue;
};

template <class T> Values valuesOf(T* number)
{
    // This pointer adopts the new object and deletes it on return, after the results have been
    // copied out. Four calls go through the DNumber base, so T must derive from it; byteValue and
    // shortValue go through T itself.
    DNumberPtr held(number);
    return { held->intValue(), held->longValue(), held->floatValue(), held->doubleValue(),
        number->byteValue(), number->shortValue() };
}

void expectValues(const Values& actual, const Values& expected, const char* what)
{
    // The comparisons are exact, and a NaN would fail against itself, so callers must keep it out
    // of both arguments.
    EXPECT_EQ(actual.intValue, expected.intValue) << what;
    EXPECT_EQ(actual.longValue, expected.longValue) << what;
    EXPECT_EQ(actual.floatValue, expected.floatValue) << what;
    EXPECT_EQ(actual.doubleValue, expected.doubleValue) << what;
    EXPECT_EQ(actual.byteValue, expected.byteValue) << what;
    EXPECT_EQ(actual.shortValue, expected.shortValue) << what;
}

} // namespace

TEST(DNumber, IntegerConversionsKeepLowBits)
{
    struct Case {
        const char* what;
        Values actual;
        Values expected;
    };
    // Narrowing keeps the low bits: 300 is 0x12C, whose low byte 0x2C is 44, and 0x18000 leaves
    // 0x8000, which is -32768 as a short. A float has 24 significant bits, so 2^24 + 1 = 16777217
    // rounds to 16777216, and the largest long rounds up to 2^63.
    const Case cases[] = {
        { "int 300", valuesOf(new DInteger(300)), { 300, 300, 300.0f, 300.0, 44, 300 } },
        { "int -1", valuesOf(new DInteger(-1)), { -1, -1, -1.0f, -1.0, -1, -1 } },
        { "int min", valuesOf(new DInteger(INT_MIN)),
            { INT_MIN, INT_MIN, -2147483648.0f, -2147483648.0, 0, 0 } },
        { "int 16777217", valuesOf(new DInteger(16777217)),
            { 16777217, 16777217, 16777216.0f, 16777217.0, 1, 1 } },
        { "int 0x18000", valuesOf(new DInteger(0x18000)),
            { 0x18000, 0x18000, 98304.0f, 98304.0, 0, -32768 } },
        { "long 2^32 + 300", valuesOf(new DLong(0x10000012C)),
            { 300, 0x10000012C, 4294967596.0f, 4294967596.0, 44, 300 } },
        { "long max", valuesOf(new DLong(DLong::MAX_VALUE)),
            { -1, DLong::MAX_VALUE, 9223372036854775808.0f, 9223372036854775808.0, -1, -1 } },
        { "long min", valuesOf(new DLong(DLong::MIN_VALUE)),
            { 0, DLong::MIN_VALUE, -9223372036854775808.0f, -9223372036854775808.0, 0, 0 } },
    };
    for (const Case& c : cases)
        expectValues(c.actual, c.expected, c.what);
}

TEST(DNumber, FloatingConversionsTruncateAndSaturateToTheSmallest)
{
    const double nan = std::nan("");
    struct Case {
        const char* what;
        Values actual;
        Values expected;
    };
    // Fractions are cut toward zero, and a NaN or a value out of range, even a positive one, gives
    // the smallest int or long. The short follows the same rule at 16 bits: 2147483647.9 gives
    // -32768, not the low bits of the int. The byte is the low byte of that short: -300 is 0xFED4,
    // so 0xD4 gives -44, and -32768 gives 0. The row below 2^63 uses 2^63 - 1024, the largest
    // double that still fits a long.
    const Case cases[] = {
        { "300.5", valuesOf(new DDouble(300.5)), { 300, 300, 300.5f, 300.5, 44, 300 } },
        { "-300.5", valuesOf(new DDouble(-300.5)), { -300, -300, -300.5f, -300.5, -44, -300 } },
        { "1e20", valuesOf(new DDouble(1e20)), { INT_MIN, LLONG_MIN, 1e20f, 1e20, 0, -32768 } },
        { "-1e20", valuesOf(new DDouble(-1e20)), { INT_MIN, LLONG_MIN, -1e20f, -1e20, 0, -32768 } },
        { "NaN", valuesOf(new DDouble(nan)), { INT_MIN, LLONG_MIN, std::nanf(""), nan, 0, -32768 } },
        { "infinity", valuesOf(new DDouble(INF)), { INT_MIN, LLONG_MIN, FLOAT_INF, INF, 0, -32768 } },
        { "-infinity", valuesOf(new DDouble(-INF)), { INT_MIN, LLONG_MIN, -FLOAT_INF, -INF, 0, -32768 } },
        { "32767.9", valuesOf(new DDouble(32767.9)), { 32767, 32767, 32767.9f, 32767.9, -1, 32767 } },
        { "32768", valuesOf(new DDouble(32768.0)), { 32768, 32768, 32768.0f, 32768.0, 0, -32768 } },
        { "-32768.9", valuesOf(new DDouble(-32768.9)), { -32768, -32768, -32768.9f, -32768.9, 0, -32768 } },
        { "2147483647.9", valuesOf(new DDouble(2147483647.9)),
            { INT_MAX, 2147483647, 2147483648.0f, 2147483647.9, 0, -32768 } },
        { "2^31", valuesOf(new DDouble(2147483648.0)),
            { INT_MIN, 2147483648LL, 2147483648.0f, 2147483648.0, 0, -32768 } },
        { "below 2^63", valuesOf(new DDouble(9223372036854774784.0)),
            { INT_MIN, 9223372036854774784LL, 9223372036854775808.0f, 9223372036854774784.0, 0, -32768 } },
        { "2^63", valuesOf(new DDouble(9223372036854775808.0)),
            { INT_MIN, LLONG_MIN, 9223372036854775808.0f, 9223372036854775808.0, 0, -32768 } },
        { "1e300", valuesOf(new DDouble(1e300)), { INT_MIN, LLONG_MIN, FLOAT_INF, 1e300, 0, -32768 } },
        { "-1e300", valuesOf(new DDouble(-1e300)), { INT_MIN, LLONG_MIN, -FLOAT_INF, -1e300, 0, -32768 } },
        { "float -7.75", valuesOf(new DFloat(-7.75f)), { -7, -7, -7.75f, -7.75, -7, -7 } },
        { "float 1e10", valuesOf(new DFloat(1e10f)), { INT_MIN, 10000000000LL, 1e10f, 1e10, 0, -32768 } },
        { "float NaN", valuesOf(new DFloat(std::nanf(""))),
            { INT_MIN, LLONG_MIN, std::nanf(""), nan, 0, -32768 } },
        { "float -infinity", valuesOf(new DFloat(-FLOAT_INF)),
            { INT_MIN, LLONG_MIN, -FLOAT_INF, -INF, 0, -32768 } },
        { "float 2^31", valuesOf(new DFloat(2147483648.0f)),
            { INT_MIN, 2147483648LL, 2147483648.0f, 2147483648.0, 0, -32768 } },
    };
    for (const Case& c : cases) {
        // NaN compares unequal to itself: compare the float forms by class instead.
        if (std::isnan(c.expected.doubleValue)) {
            EXPECT_TRUE(std::isnan(c.actual.floatValue)) << c.what;
            EXPECT_TRUE(std::isnan(c.actual.doubleValue)) << c.what;
            // With both floating fields zeroed on each side, the four integer fields can still go
            // through expectValues.
            Values rest = c.actual;
            rest.floatValue = 0;
            rest.doubleValue = 0;
            Values expected = c.expected;
            expected.floatValue = 0;
            expected.doubleValue = 0;
            expectValues(rest, expected, c.what);
        } else {
            expectValues(c.actual, c.expected, c.what);
        }
    }
}

TEST(DNumber, EqualityIsIdentityUntilTheLibraryStarts)
{
    // The first half needs a library that is not started, so this guard stands before the first
    // comparison.
    const LibraryNotStarted notStarted;
    DIntegerPtr five(new DInteger(5));
    DIntegerPtr otherFive(new DInteger(5));
    DCharacterPtr a(new DCharacter('a'));
    EXPECT_FALSE(five->equals(otherFive));
    EXPECT_FALSE(a->equals(DObjectPtr(new DCharacter('a'))));
    // The same object equals itself even now, while two boxes of 5 do not.
    EXPECT_TRUE(five->equals(five));
    EXPECT_FALSE(five->equals(nullptr));

    // The objects stay the same across this call, so the new answers come from starting the
    // library alone.
    DSystem::initialize(0);
    EXPECT_TRUE(five->equals(otherFive));
    EXPECT_TRUE(a->equals(DObjectPtr(new DCharacter('a'))));
    EXPECT_FALSE(five->equals(nullptr));
}

TEST(DNumber, EqualityComparesClassAndValue)
{
    DSystem::initialize(0);
    const double nan = std::nan("");
    // Held outside the table so that one row can pass the same object twice: identity is enough
    // for equality, though two separate NaN objects are unequal.
    DObjectPtr sameNaN(new DDouble(nan));
    DObjectPtr floatNaN(new DFloat(std::nanf("")));
    struct Case {
        const char* what;
        DObjectPtr first;
        DObjectPtr second;
        bool equal;
    };
    // Classes must match before values count, so a DInteger 5 differs from a DLong 5. The longs 1
    // and 0x100000001 share their low 32 bits, which shows that all 64 are compared. Zeros compare
    // as numbers, so 0.0 equals -0.0 despite the different sign bit.
    const Case cases[] = {
        { "int, int", new DInteger(5), new DInteger(5), true },
        { "int, other int", new DInteger(5), new DInteger(6), false },
        { "int, long", new DInteger(5), new DLong(5), false },
        { "long, int", new DLong(5), new DInteger(5), false },
        { "long, long", new DLong(DLong::MIN_VALUE), new DLong(DLong::MIN_VALUE), true },
        { "long, other long", new DLong(1), new DLong(0x100000001), false },
        { "double 0, -0", new DDouble(0.0), new DDouble(-0.0), true },
        { "double, float", new DDouble(1.5), new DFloat(1.5f), false },
        { "double NaN, NaN", new DDouble(nan), new DDouble(nan), false },
        { "the same NaN object", sameNaN, sameNaN, true },
        { "the same float NaN object", floatNaN, floatNaN, true },
        { "float, float", new DFloat(0.25f), new DFloat(0.25f), true },
        { "float -0, 0", new DFloat(-0.0f), new DFloat(0.0f), true },
        { "float NaN, NaN", new DFloat(std::nanf("")), new DFloat(std::nanf("")), false },
        { "char, char", new DCharacter('x'), new DCharacter('x'), true },
        { "char, other char", new DCharacter('x'), new DCharacter('y'), false },
        { "char, int", new DCharacter('A'), new DInteger('A'), false },
        { "int, string", new DInteger(5), DObjectPtr("5"), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.first->equals(c.second), c.equal) << c.what;
}

TEST(DNumber, HashCodesAndText)
{
    // The expected hash is read from this very object through DObject, so it has to exist before
    // the table is built.
    DCharacterPtr character(new DCharacter('A'));
    struct Case {
        DObjectPtr object;
        std::int32_t hash;
        const char* text;
    };
    // A long's hash is its high half xor its low half: 0x100000002 gives 1 ^ 2 = 3, and -1 gives
    // 0. The double rows fit the same folding of their bits, so 1.0 gives 0x3FF00000, and a
    // float's 32 bits serve as they stand.
    const Case cases[] = {
        { new DInteger(-7), -7, "-7" },
        { new DLong(0x100000002), 3, "4294967298" },
        { new DLong(-1), 0, "-1" },
        { new DLong(DLong::MIN_VALUE), INT_MIN, "-9223372036854775808" },
        { new DDouble(1.0), 0x3FF00000, "1.0" },
        { new DDouble(-0.0), INT_MIN, "-0.0" },
        { new DFloat(1.0f), 0x3F800000, "1.0" },
        { new DFloat(0.1f), 0x3DCCCCCD, "0.1" },
        { character, character->DObject::hashCode(), "A" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object->hashCode(), c.hash) << c.text;
        EXPECT_EQ(utf8(c.object->toString()), c.text);
    }
}

TEST(DNumber, ClassRecords)
{
    struct Case {
        DObjectPtr object;
        DClass* record;
        const char* name;
        const char* base;
    };
    const Case cases[] = {
        { new DInteger(1), DInteger::classRecord.get(), "qcl.lang.DInteger", "qcl.lang.DNumber" },
        { new DLong(1), DLong::classRecord.get(), "qcl.lang.DLong", "qcl.lang.DNumber" },
        { new DFloat(1), DFloat::classRecord.get(), "qcl.lang.DFloat", "qcl.lang.DObject" },
        { new DDouble(1), DDouble::classRecord.get(), "qcl.lang.DDouble", "qcl.lang.DObject" },
        { new DCharacter('1'), DCharacter::classRecord.get(), "qcl.lang.DCharacter", "qcl.lang.DObject" },
        { nullptr, DNumber::classRecord.get(), "qcl.lang.DNumber", "qcl.lang.DObject" },
    };
    for (const Case& c : cases) {
        // A null record ends the test here, before the lines below read through it.
        ASSERT_NE(c.record, nullptr) << c.name;
        // The DNumber row brings no object, only a record to check.
        if (c.object != nullptr) {
            EXPECT_EQ(c.object->getClass(), c.record) << c.name;
        }
        EXPECT_EQ(utf8(c.record->name), c.name);
        EXPECT_EQ(utf8(c.record->baseName), c.base);
        EXPECT_EQ(c.record->factory, nullptr);
        EXPECT_TRUE(c.record->isClass);
    }
}

TEST(DNumber, RecordsOfFloatAndDoubleSkipTheNumberBase)
{
    DSystem::initialize(0);
    struct Case {
        DObjectPtr object;
        bool number;
    };
    // The answers follow the base names in the records, not C++ inheritance: valuesOf can hold a
    // DFloat in a DNumberPtr, yet its record leads straight to DObject.
    const Case cases[] = {
        { new DInteger(1), true },
        { new DLong(1), true },
        { new DFloat(1), false },
        { new DDouble(1), false },
        { new DCharacter('1'), false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DNumber::classRecord->isInstance(c.object), c.number)
            << c.object->getClass()->name->toCString();
        EXPECT_TRUE(DObject::classRecord->isInstance(c.object));
    }
}
