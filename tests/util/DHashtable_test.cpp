/*
 * Exercises the chained hash table through put, get, remove and enumeration, and looks into its
 * buckets, stored hash codes and reference counts to pin down order and ownership. Key gives a
 * test separate control of hash code and equality, so it can steer entries into a chosen bucket or
 * chain. New entries go to the head of a chain, and the expected orders follow from that. Matching
 * strings by text and reading class records depend on DSystem::initialize, which the tests
 * concerned call themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lang/DExceptions.h"
#include "lang/DString.h"
#include "lang/DSystem.h"
#include "support/LibraryState.h"
#include "support/ThrowHelpers.h"
#include "util/DHashtable.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

// A key with a chosen hash code that equals any key of the same id; counts hashCode calls.
class Key : public DObject {
public:
    Key(std::int32_t keyHash, int keyId)
        : hash(keyHash)
        , id(keyId)
    {
    }

    std::int32_t hashCode() override
    {
        // The count shows whether the table asks a key again or uses the hash code it stored.
        ++hashCalls;
        return hash;
    }
    bool equals(const DObjectPtr& other) override
    {
        // The dynamic cast makes a null or an object of another class unequal. The hash code is
        // left out of the comparison, so two equal keys may have different codes.
        Key* key = dynamic_cast<Key*>(other.get());
        return key != nullptr && key->id == id;
    }

    std::int32_t hash;
    int id;
    int hashCalls = 0;
};
using KeyPtr = DPtr<Key, DObjectPtr>;

// The ids of the keys an enumeration hands out, in order.
std::vector<int> keyIds(DEnumerationPtr enumeration)
{
    std::vector<int> ids;
    while (enumeration->hasMoreElements())
        ids.push_back(static_cast<Key*>(enumeration->nextElement().get())->id);
    return ids;
}

// The ids of the keys of one bucket's chain, head first.
std::vector<int> chainIds(DHashtable& table, int bucket)
{
    std::vector<int> ids;
    for (DHashtable::DEntry* entry = table.table->head(bucket); entry != nullptr; entry = entry->next.get())
        ids.push_back(static_cast<Key*>(entry->key.get())->id);
    return ids;
}

DObjectPtr text(const char* value)
{
    return DObjectPtr(new DString(value));
}

} // namespace

TEST(DHashtable, ConstructorSetsCapacityAndThreshold)
{
    struct Case {
        std::int32_t capacity;
        float loadFactor;
        std::int32_t expectedCapacity;
        std::int32_t expectedThreshold;
    };
    const std::int32_t maxInt = std::numeric_limits<std::int32_t>::max();
    // The threshold is capacity * loadFactor cut to an integer: 11 * 0.75 = 8.25 gives 8. Capacity
    // 0 is raised to 1, and its threshold of 0 makes the first put grow the table. 2 * 1.5e9 = 3e9
    // exceeds the largest int, 2147483647.
    const Case cases[] = {
        { 11, 0.75f, 11, 8 },
        { 200, 0.75f, 200, 150 },
        { 20, 0.75f, 20, 15 },
        { 0, 0.75f, 1, 0 },
        { 11, 0.7f, 11, 7 }, // 0.7f lies just below 0.7
        // Products beyond the int range are held at the largest int rather than converted.
        { 2, 1.5e9f, 2, maxInt },
        { 1000, 1e30f, 1000, maxInt },
        { 5, std::numeric_limits<float>::infinity(), 5, maxInt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.capacity) + " " + std::to_string(c.loadFactor));
        DHashtablePtr table(new DHashtable(c.capacity, c.loadFactor));
        EXPECT_EQ(table->capacity, c.expectedCapacity);
        EXPECT_EQ(table->table->length, c.expectedCapacity);
        EXPECT_EQ(table->threshold, c.expectedThreshold);
        EXPECT_EQ(table->count, 0);
    }
}

TEST(DHashtable, ConstructorRefusesBadArgumentsWithoutMessage)
{
    struct Case {
        std::int32_t capacity;
        float loadFactor;
    };
    // NaN is neither above nor below 0, so a plain test for loadFactor <= 0 would let it through;
    // the check has to catch it as well.
    const Case cases[] = {
        { -1, 0.75f },
        { 5, 0.0f },
        { 5, -0.5f },
        { 5, std::nanf("") },
        { -1, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.capacity) + " " + std::to_string(c.loadFactor));
        EXPECT_EQ(thrownMessage<DIllegalArgumentExceptionPtr>(
                      [&] { DHashtablePtr table(new DHashtable(c.capacity, c.loadFactor)); }),
            "<null>");
    }
}

TEST(DHashtable, GrowsOnlyWhenANewKeyMeetsTheThreshold)
{
    struct Case {
        std::int32_t capacity;
        std::vector<std::pair<std::int32_t, std::int32_t>> growth; // capacity, threshold
    };
    // A table grows to 2 * capacity + 1 and recomputes the threshold: 11 becomes 23 with 23 * 0.75
    // = 17.25, so 17.
    const Case cases[] = {
        { 11, { { 11, 8 }, { 23, 17 }, { 47, 35 }, { 95, 71 }, { 191, 143 } } },
        { 200, { { 200, 150 }, { 401, 300 } } },
        { 20, { { 20, 15 }, { 41, 30 } } },
        { 0, { { 1, 0 }, { 3, 2 }, { 7, 5 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        DHashtablePtr table(new DHashtable(c.capacity, 0.75f));
        int id = 0;
        for (std::size_t step = 1; step < c.growth.size(); ++step) {
            const std::int32_t oldThreshold = c.growth[step - 1].second;
            // Fills up to the threshold; the next new key is the one that grows the table. In the
            // first step for capacity 0 the threshold is 0, so nothing is put in here, and the
            // replacement below is skipped because key 0 is not there yet.
            while (table->count < oldThreshold) {
                table->put(new Key(id, id), text("v"));
                ++id;
            }
            ASSERT_EQ(table->capacity, c.growth[step - 1].first);
            // Replacing a value never grows the table, even at the threshold.
            if (id > 0)
                table->put(new Key(0, 0), text("again"));
            EXPECT_EQ(table->capacity, c.growth[step - 1].first);
            table->put(new Key(id, id), text("v"));
            ++id;
            EXPECT_EQ(table->capacity, c.growth[step].first);
            EXPECT_EQ(table->table->length, c.growth[step].first);
            EXPECT_EQ(table->threshold, c.growth[step].second);
            // One more than the threshold: growing moves the entries without changing their
            // number, then the new key goes in.
            EXPECT_EQ(table->count, oldThreshold + 1);
        }
        for (int i = 0; i < id; ++i)
            EXPECT_NE(table->get(new Key(i, i)), nullptr) << i;
    }
}

TEST(DHashtable, HugeLoadFactorNeverGrowsTheTable)
{
    // 1 * 1e30 is held at the largest int, a count that 40 keys do not reach, so they form a
    // single chain.
    DHashtablePtr table(new DHashtable(1, 1e30f));
    for (int id = 0; id < 40; ++id)
        table->put(new Key(id, id), text("v"));
    EXPECT_EQ(table->capacity, 1);
    EXPECT_EQ(table->count, 40);
    EXPECT_NE(table->get(new Key(39, 39)), nullptr);
}

TEST(DHashtable, RehashRelinksByStoredHashAndReversesChains)
{
    DHashtablePtr table(new DHashtable(0, 0.75f));
    // 0, 21 and 42 share bucket 0 at capacity 3 and at capacity 7.
    KeyPtr keys[] = { new Key(0, 0), new Key(21, 1), new Key(42, 2) };
    table->put(keys[0], text("a")); // rehashes from 1 to 3 buckets first
    table->put(keys[1], text("b"));
    EXPECT_EQ(chainIds(*table, 0), (std::vector<int> { 1, 0 }));
    table->put(keys[2], text("c")); // rehashes to 7 buckets, then inserts
    EXPECT_EQ(table->capacity, 7);
    // Growing happens here because count 2 has met the threshold, 3 * 0.75 = 2.25 cut to 2.
    // Rehashing walks the chain 1, 0 and pushes each entry on the head of its new bucket, giving
    // 0, 1; key 2 then goes in front.
    EXPECT_EQ(chainIds(*table, 0), (std::vector<int> { 2, 0, 1 }));
    // One call, from its own put: relinking reads the hash code stored in the entry.
    EXPECT_EQ(keys[0]->hashCalls, 1);
    EXPECT_EQ(keys[1]->hashCalls, 1);
    EXPECT_EQ(table->count, 3);
}

TEST(DHashtable, PutReplacesKeepingTheFirstKeyObject)
{
    DHashtablePtr table(new DHashtable(11, 0.75f));
    KeyPtr first(new Key(5, 1));
    DObjectPtr oldValue = text("old");
    EXPECT_EQ(table->put(first, oldValue), nullptr);
    // One reference is this variable, the other the table's entry.
    EXPECT_EQ(oldValue->refCount, 2);
    KeyPtr second(new Key(5, 1));
    DObjectPtr newValue = text("new");
    EXPECT_EQ(table->put(second, newValue), oldValue);
    // The pointer that put returned is gone at the end of the statement, so the table must have
    // let go of the old value.
    EXPECT_EQ(oldValue->refCount, 1);
    EXPECT_EQ(table->count, 1);
    EXPECT_EQ(table->get(first), newValue);
    EXPECT_EQ(table->table->head(5)->key, first);
    EXPECT_EQ(second->refCount, 1);
}

TEST(DHashtable, KeysMatchByHashAndEquals)
{
    DHashtablePtr table(new DHashtable(11, 0.75f));
    // Same hash, different keys: two entries.
    table->put(new Key(7, 1), text("one"));
    table->put(new Key(7, 2), text("two"));
    // Equal ids but different hash codes do not match either.
    table->put(new Key(18, 1), text("other bucket"));
    // 18 mod 11 is 7, so the three entries share bucket 7; the stored hash code keeps the two keys
    // of id 1 apart.
    EXPECT_EQ(table->count, 3);
    EXPECT_TRUE(ptrCast<DStringPtr>(table->get(new Key(7, 1)))->equals("one"));
    EXPECT_TRUE(ptrCast<DStringPtr>(table->get(new Key(7, 2)))->equals("two"));
    EXPECT_EQ(table->get(new Key(7, 3)), nullptr);
    EXPECT_TRUE(ptrCast<DStringPtr>(table->remove(new Key(7, 1)))->equals("one"));
    EXPECT_EQ(table->get(new Key(7, 1)), nullptr);
    EXPECT_TRUE(ptrCast<DStringPtr>(table->get(new Key(7, 2)))->equals("two"));
    EXPECT_EQ(table->count, 2);
}

TEST(DHashtable, StringKeysMatchByTextOnceTheLibraryRuns)
{
    const LibraryNotStarted notStarted;
    DHashtablePtr table(new DHashtable(11, 0.75f));
    DObjectPtr key = text("video:width");
    table->put(key, text("640"));
    // Before start-up strings are equal only to themselves.
    EXPECT_EQ(table->get(text("video:width")), nullptr);
    EXPECT_NE(table->get(key), nullptr);
    DSystem::initialize(0);
    // The entry put in before start-up is found by equal text now, so its stored hash code still
    // fits.
    EXPECT_TRUE(ptrCast<DStringPtr>(table->get(text("video:width")))->equals("640"));
    EXPECT_EQ(table->put(text("video:width"), text("800")) != nullptr, true);
    EXPECT_EQ(table->count, 1);
    EXPECT_TRUE(ptrCast<DStringPtr>(table->remove(text("video:width")))->equals("800"));
    EXPECT_EQ(table->count, 0);
}

TEST(DHashtable, SignBitIsClearedForTheBucket)
{
    DHashtablePtr table(new DHashtable(11, 0.75f));
    // Clearing the sign bit leaves 5, and 5 mod 11 is bucket 5. With the sign kept, the remainder
    // would be negative and no valid index. The entry stores the full hash code for matching.
    const std::int32_t hash = static_cast<std::int32_t>(0x80000005u);
    KeyPtr key(new Key(hash, 1));
    table->put(key, text("v"));
    EXPECT_EQ(table->table->head(5)->key, key);
    EXPECT_EQ(table->table->head(5)->hash, hash);
    EXPECT_NE(table->get(new Key(hash, 1)), nullptr);
}

TEST(DHashtable, RemoveUnlinksOneEntryOfAChain)
{
    struct Case {
        int removedId;
        std::vector<int> remaining;
    };
    // Put in the order 0, 1, 2, so the chain reads 2, 1, 0 from its head.
    const Case cases[] = {
        { 2, { 1, 0 } }, // head
        { 1, { 2, 0 } }, // middle
        { 0, { 2, 1 } }, // tail
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removedId);
        DHashtablePtr table(new DHashtable(11, 0.75f));
        // The hash codes 3, 14 and 25 leave 3 when divided by 11, so the keys form one chain.
        for (int id = 0; id < 3; ++id)
            table->put(new Key(3 + 11 * id, id), DString::valueOf(id));
        EXPECT_EQ(chainIds(*table, 3), (std::vector<int> { 2, 1, 0 }));
        // Taking out the head has to change the bucket itself, the other cases the next link of
        // the entry before.
        DObjectPtr removed = table->remove(new Key(3 + 11 * c.removedId, c.removedId));
        EXPECT_TRUE(ptrCast<DStringPtr>(removed)->equals(DString::valueOf(c.removedId)));
        EXPECT_EQ(chainIds(*table, 3), c.remaining);
        EXPECT_EQ(table->count, 2);
    }
}

TEST(DHashtable, RemovingAnAbsentKeyChangesNothing)
{
    DHashtablePtr table(new DHashtable(11, 0.75f));
    table->put(new Key(3, 0), text("v"));
    // The first key has the stored hash code but another id, the second the stored id but another
    // hash code and an empty bucket.
    EXPECT_EQ(table->remove(new Key(3, 1)), nullptr);
    EXPECT_EQ(table->remove(new Key(4, 0)), nullptr);
    EXPECT_EQ(table->count, 1);
    EXPECT_EQ(chainIds(*table, 3), (std::vector<int> { 0 }));
}

TEST(DHashtable, NullArgumentsAreRefused)
{
    DHashtablePtr table(new DHashtable(11, 0.75f));
    table->put(text("k"), text("v"));
    const DObjectPtr none;
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([&] { table->put(text("x"), none); }),
        "null function parameter");
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([&] { table->put(none, text("x")); }),
        "null function parameter");
    // Both refusals come before anything is linked in or counted.
    EXPECT_EQ(table->count, 1);
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([&] { table->get(none); }), "null DObject pointer");
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([&] { table->remove(none); }), "null DObject pointer");
    EXPECT_EQ(table->count, 1);
}

TEST(DHashtable, EnumerationWalksBucketsDownAndChainsFromTheHead)
{
    DSystem::initialize(0); // the cast to the interface resolves records by name
    DHashtablePtr table(new DHashtable(11, 0.75f));
    // Buckets 2, 7 and 7, in this order.
    table->put(new Key(2, 1), DString::valueOf(1));
    table->put(new Key(7, 2), DString::valueOf(2));
    table->put(new Key(18, 3), DString::valueOf(3));
    // The walk starts at the highest bucket: 18 mod 11 = 7, so bucket 7 reads 3, 2 from its head,
    // and bucket 2 with key 1 comes last.
    EXPECT_EQ(keyIds(table->keys()), (std::vector<int> { 3, 2, 1 }));

    DEnumerationPtr values = table->elements();
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(values->hasMoreElements());
        EXPECT_TRUE(values->hasMoreElements()); // asking again does not advance
        seen.push_back(utf8(ptrCast<DStringPtr>(values->nextElement())));
    }
    EXPECT_EQ(seen, (std::vector<std::string> { "3", "2", "1" }));
    // Going past the end gives null instead of throwing, and stays that way when repeated.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(values->hasMoreElements());
        EXPECT_EQ(values->nextElement(), nullptr);
    }
}

TEST(DHashtable, EnumerationOfAnEmptyTable)
{
    DSystem::initialize(0);
    // Capacity 0 still makes one bucket, so there is an array to walk.
    DHashtablePtr table(new DHashtable(0, 0.75f));
    DEnumerationPtr keys = table->keys();
    EXPECT_FALSE(keys->hasMoreElements());
    EXPECT_EQ(keys->nextElement(), nullptr);
    EXPECT_EQ(table->elements()->nextElement(), nullptr);
}

TEST(DHashtable, EnumeratorKeepsItsBucketArrayAlive)
{
    DSystem::initialize(0);
    DEnumerationPtr keys;
    {
        DHashtablePtr table(new DHashtable(11, 0.75f));
        table->put(new Key(1, 1), text("v"));
        keys = table->keys();
    }
    // The table is gone by now; the enumerator's own reference to the bucket array keeps the
    // entries and their keys alive.
    EXPECT_EQ(keyIds(keys), (std::vector<int> { 1 }));
}

TEST(DHashtable, EnumeratorNeedsABucketArray)
{
    // The constructor is expected to throw; delete frees the object if it does not.
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>(
                  [] { delete new DHashtable::DEnumerator(DHashtable::DEntryArrayPtr(), true); }),
        "wrong class");
}

TEST(DHashtable, DestroyingTheTableReleasesKeysAndValues)
{
    KeyPtr key(new Key(1, 1));
    DObjectPtr value = text("v");
    DObjectPtr removedValue = text("w");
    {
        DHashtablePtr table(new DHashtable(11, 0.75f));
        table->put(key, value);
        table->put(new Key(2, 2), removedValue);
        EXPECT_EQ(key->refCount, 2);
        EXPECT_EQ(value->refCount, 2);
        // The returned value is dropped at once, so the count below is down to this test's
        // variable.
        table->remove(new Key(2, 2));
        EXPECT_EQ(removedValue->refCount, 1);
    }
    EXPECT_EQ(key->refCount, 1);
    EXPECT_EQ(value->refCount, 1);
}

TEST(DHashtable, RecordsOfTheTableAndItsEnumerator)
{
    DSystem::initialize(0);
    DHashtablePtr table(new DHashtable(11, 0.75f));
    EXPECT_EQ(utf8(table->getClassPtr()->getName()), "qcl.util.DHashtable");
    EXPECT_EQ(utf8(table->keys()->getClass()->getName()), "qcl.util.DHashtable.DEnumerator");
    // Entries have no record of their own.
    table->put(new Key(0, 0), text("v"));
    EXPECT_EQ(table->table->head(0)->getClass(), DObject::classRecord.get());
}
