/*
 * Pins down the generator by fixed numbers: known seeds must give known integers, so a change to
 * the arithmetic shows up at once. The tests read the raw state in seed as well as the drawn
 * values. Drawing moves that state on, so generators are compared only after equal numbers of
 * draws from equal states.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lang/DClass.h"
#include "support/TextHelpers.h"
#include "util/DRandom.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

// Advances the caller's generator by count steps, so a second call continues the sequence instead
// of repeating it.
std::vector<std::int32_t> firstInts(DRandom& random, int count)
{
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.nextInt());
    return values;
}

} // namespace

TEST(DRandom, SequencesOfKnownSeeds)
{
    struct Case {
        std::int64_t seed;
        std::vector<std::int32_t> ints;
    };
    const Case cases[] = {
        { 0, { -1159809952, 947605816, -597505158 } },
        { 42, { -1161978571, 2070711031, 2072034273 } },
    };
    for (const Case& c : cases) {
        DRandomPtr random(new DRandom(c.seed));
        EXPECT_EQ(firstInts(*random, 3), c.ints) << "seed " << c.seed;
    }
}

TEST(DRandom, StateUsesAllSixtyFourBits)
{
    DRandomPtr fresh(new DRandom());
    DRandomPtr zero(new DRandom(0));
    EXPECT_EQ(fresh->seed, 0xDEECE66D);
    EXPECT_EQ(zero->seed, 0xDEECE66D);
    EXPECT_EQ(firstInts(*fresh, 3), firstInts(*zero, 3));
    // The three draws above moved the state to a value with its top bits set, which a state cut to
    // 48 bits could not hold.
    EXPECT_EQ(static_cast<std::uint64_t>(fresh->seed), 0xE594DC62CB7AB84Eu);
    // A negative seed is taken whole, bits above 48 included.
    DRandomPtr negative(new DRandom(-1));
    EXPECT_EQ(static_cast<std::uint64_t>(negative->seed), ~std::uint64_t(0xDEECE66D));
}

TEST(DRandom, NextLongCombinesTwoInts)
{
    DRandomPtr random(new DRandom());
    EXPECT_EQ(random->nextLong(), -4981345812467723976);
    DRandomPtr same(new DRandom());
    // Two statements fix which draw becomes the high half; inside one expression the order of the
    // calls would be open.
    const std::int64_t high = same->nextInt();
    const std::int64_t low = same->nextInt();
    // The low half is sign-extended before the addition, so a negative one takes 1 off the high
    // half. The unsigned arithmetic keeps the shift and the sum free of signed overflow.
    EXPECT_EQ(
        static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) + static_cast<std::uint64_t>(low)),
        -4981345812467723976);
}

TEST(DRandom, ReseedingRestartsTheSequence)
{
    DRandomPtr random(new DRandom(7));
    const std::vector<std::int32_t> first = firstInts(*random, 5);
    random->setSeed(123456789);
    const std::vector<std::int32_t> other = firstInts(*random, 5);
    random->setSeed(123456789);
    EXPECT_EQ(firstInts(*random, 5), other);
    random->setSeed(7);
    EXPECT_EQ(firstInts(*random, 5), first);
    EXPECT_NE(first, other);
}

TEST(DRandom, ClassRecord)
{
    DRandomPtr random(new DRandom());
    DClass* record = random->getClass();
    ASSERT_EQ(record, DRandom::classRecord.get());
    EXPECT_EQ(utf8(record->name), "qcl.util.DRandom");
    EXPECT_EQ(utf8(record->baseName), "qcl.lang.DObject");
    EXPECT_EQ(record->factory, nullptr);
}
