#ifndef QCL_UTIL_DHASHTABLE_H
#define QCL_UTIL_DHASHTABLE_H

#include <cstdint>

#include "lang/DArrays.h"
#include "lang/DObject.h"
#include "util/DEnumeration.h"

namespace qcl {
namespace util {

// Map from object keys to object values: an array of buckets, each the head of a singly linked
// chain of entries. Keys match by hash code and equals, as the key's class defines them.
class DHashtable : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DHashtable";

    class DEntry;
    using DEntryPtr = lang::DPtr<DEntry, lang::DObjectPtr>;

    // One mapping. The key's hash code is taken once, when the entry is made.
    class DEntry : public lang::DObject {
    public:
        static constexpr const char* CLASS_NAME = "DEntry";

        DEntry(std::int32_t keyHash, const lang::DObjectPtr& entryKey, const lang::DObjectPtr& entryValue,
            const DEntryPtr& nextEntry)
            : hash(keyHash)
            , key(entryKey)
            , value(entryValue)
            , next(nextEntry)
        {
        }

        std::int32_t hash;
        lang::DObjectPtr key;
        lang::DObjectPtr value;
        DEntryPtr next;
    };

    // The bucket array; its elements are chain heads or null.
    class DEntryArray : public lang::DObjectArray {
    public:
        explicit DEntryArray(std::int32_t count)
            : DObjectArray(count)
        {
        }
        DEntry* head(std::int32_t index) const { return static_cast<DEntry*>(data[index].get()); }
    };
    using DEntryArrayPtr = lang::DPtr<DEntryArray, lang::DObjectArrayPtr>;

    // Walks the keys or the values of one bucket array, from the last bucket down to the first
    // and each chain from its head. It holds the array, so the array outlives a rehash.
    class DEnumerator : public lang::DObject, public DEnumeration {
    public:
        static constexpr const char* CLASS_NAME = "DEnumerator";

        // A null bucket array throws DNullPointerException.
        DEnumerator(const DEntryArrayPtr& bucketArray, bool keysFlag);

        lang::DClass* getClass() override;
        bool hasMoreElements() override;
        lang::DObjectPtr nextElement() override;

        static lang::DClassPtr classRecord;

        DEntryArrayPtr table;
        bool keys;
        DEntryPtr current;
        std::int32_t position;
    };

    // A negative capacity, or a load factor that is not above 0 (NaN included), throws
    // DIllegalArgumentException; a capacity of 0 is taken as 1.
    DHashtable(std::int32_t initialCapacity, float tableLoadFactor);
    ~DHashtable() override;

    // The value stored under key, or null. A null key fails in the null guard.
    lang::DObjectPtr get(const lang::DObjectPtr& key);
    // Stores value under key; returns the value replaced, or null when the key was new.
    lang::DObjectPtr put(const lang::DObjectPtr& key, const lang::DObjectPtr& value);
    // Removes the key's entry; returns its value, or null when the key was absent.
    lang::DObjectPtr remove(const lang::DObjectPtr& key);
    DEnumerationPtr keys();
    DEnumerationPtr elements();

    lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    DEntryArrayPtr table;
    std::int32_t capacity;
    std::int32_t count;
    float loadFactor;
    std::int32_t threshold;

private:
    std::int32_t bucketIndex(std::int32_t hash) const;
    // The entry of key in its chain, or null; also gives the entry before it.
    DEntry* find(const lang::DObjectPtr& key, std::int32_t hash, DEntry** previous);
    // Grows to 2 * capacity + 1 buckets and relinks every entry by its stored hash.
    void rehash();
    void updateThreshold();
};

using DHashtablePtr = lang::DPtr<DHashtable, lang::DObjectPtr>;

} // namespace util
} // namespace qcl

#endif
