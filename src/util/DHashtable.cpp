/*
 * Implements a chained hash table whose lookups, insertions and removals all go through find and
 * the hash code stored in each entry. put grows the table once the count reaches the threshold,
 * and rehash moves the existing entries to a larger array instead of copying them. keys and
 * elements return enumerators that walk the bucket array directly. initStatics must have built the
 * class records before those two are used. There is no locking, so threads sharing a table must
 * arrange their own.
 */
#include "util/DHashtable.h"

#include <limits>

#include "lang/DClass.h"
#include "lang/DExceptions.h"

namespace qcl {
namespace util {

using lang::DClass;
using lang::DClassPtr;
using lang::DObjectPtr;

DClassPtr DHashtable::classRecord;
DClassPtr DHashtable::DEnumerator::classRecord;

namespace {

// capacity × load factor in extended precision, truncated toward zero. A product beyond the int
// range (a huge load factor) gives the largest int, so the table simply stops growing instead of
// converting out of range.
std::int32_t truncatedThreshold(std::int32_t capacity, float loadFactor)
{
    const long double product = static_cast<long double>(capacity) * loadFactor;
    constexpr long double limit = 2147483648.0L;
    // The negated test also catches an infinite product. Anything below the limit truncates to at
    // most 2147483647, so the conversion stays in range.
    if (!(product < limit))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(product);
}

} // namespace

DHashtable::DHashtable(std::int32_t initialCapacity, float tableLoadFactor)
    : capacity(0)
    , count(0)
    , loadFactor(tableLoadFactor)
    , threshold(0)
{
    if (initialCapacity < 0)
        throw lang::DIllegalArgumentExceptionPtr(new lang::DIllegalArgumentException());
    // Written as a negated test so that NaN is refused as well.
    if (!(tableLoadFactor > 0.0f))
        throw lang::DIllegalArgumentExceptionPtr(new lang::DIllegalArgumentException());
    capacity = initialCapacity == 0 ? 1 : initialCapacity;
    table = new DEntryArray(capacity);
    updateThreshold();
}

DHashtable::~DHashtable() = default;

std::int32_t DHashtable::bucketIndex(std::int32_t hash) const
{
    // Clearing the sign bit keeps the index from going negative: with 7 buckets, hash -1 becomes
    // 2147483647 and lands in bucket 1, where a plain remainder would give -1.
    return (hash & 0x7FFFFFFF) % capacity;
}

void DHashtable::updateThreshold()
{
    threshold = truncatedThreshold(capacity, loadFactor);
}

DHashtable::DEntry* DHashtable::find(const DObjectPtr& key, std::int32_t hash, DEntry** previous)
{
    DEntry* before = nullptr;
    for (DEntry* entry = table->head(bucketIndex(hash)); entry != nullptr; entry = entry->next.get()) {
        // Comparing the stored hash first spares most calls to equals. The previous entry is
        // reported only on a match and is null for a chain head.
        if (entry->hash == hash && key->equals(entry->key)) {
            if (previous != nullptr)
                *previous = before;
            return entry;
        }
        before = entry;
    }
    return nullptr;
}

DObjectPtr DHashtable::get(const DObjectPtr& key)
{
    const std::int32_t hash = key->hashCode();
    DEntry* entry = find(key, hash, nullptr);
    return entry != nullptr ? entry->value : DObjectPtr();
}

DObjectPtr DHashtable::put(const DObjectPtr& key, const DObjectPtr& value)
{
    if (key == nullptr || value == nullptr)
        throw lang::DNullPointerExceptionPtr(new lang::DNullPointerException("null function parameter"));
    const std::int32_t hash = key->hashCode();
    if (DEntry* entry = find(key, hash, nullptr)) {
        DObjectPtr replaced = entry->value;
        entry->value = value;
        return replaced;
    }
    // Growing must come before the index is computed, since it changes the capacity. With capacity
    // 4 and load factor 0.75 the threshold is 3, so the fourth new key first grows the table to 9
    // buckets and threshold 6. Replacing a value returns earlier and does not grow it.
    if (count >= threshold)
        rehash();
    const std::int32_t index = bucketIndex(hash);
    table->data[index] = new DEntry(hash, key, value, DEntryPtr(table->head(index)));
    ++count;
    return DObjectPtr();
}

DObjectPtr DHashtable::remove(const DObjectPtr& key)
{
    const std::int32_t hash = key->hashCode();
    DEntry* previous = nullptr;
    DEntry* entry = find(key, hash, &previous);
    if (entry == nullptr)
        return DObjectPtr();
    // Holds the entry while it is unlinked. Otherwise dropping the chain's reference could destroy
    // it before its value is returned.
    const DEntryPtr removed(entry);
    if (previous != nullptr)
        previous->next = entry->next;
    else
        table->data[bucketIndex(hash)] = entry->next;
    --count;
    return removed->value;
}

void DHashtable::rehash()
{
    const DEntryArrayPtr oldTable = table;
    const std::int32_t oldCapacity = capacity;
    const std::int32_t newCapacity = 2 * oldCapacity + 1;
    table = new DEntryArray(newCapacity);
    capacity = newCapacity;
    updateThreshold();
    // Each entry is pushed onto its new bucket's head, so chains come out reversed.
    for (std::int32_t i = 0; i < oldCapacity; ++i) {
        DEntryPtr entry(oldTable->head(i));
        while (entry != nullptr) {
            // The rest of the old chain must be saved before next is overwritten, or it would be
            // lost.
            DEntryPtr following = entry->next;
            const std::int32_t index = bucketIndex(entry->hash);
            entry->next = table->head(index);
            table->data[index] = entry;
            entry = following;
        }
    }
}

DEnumerationPtr DHashtable::keys()
{
    return lang::ptrCast<DEnumerationPtr>(
        lang::DInterface::cast(new DEnumerator(table, true), DEnumeration::classRecord.get()));
}

DEnumerationPtr DHashtable::elements()
{
    return lang::ptrCast<DEnumerationPtr>(
        lang::DInterface::cast(new DEnumerator(table, false), DEnumeration::classRecord.get()));
}

DClass* DHashtable::getClass()
{
    return classRecord.get();
}

void DHashtable::initStatics(int init, int)
{
    if (init == lang::STATICS_BUILD) {
        classRecord = new DClass("qcl.util.DHashtable", "qcl.lang.DObject", nullptr, true);
        DEnumerator::classRecord = new DClass("qcl.util.DHashtable.DEnumerator", "qcl.lang.DObject", nullptr,
            true, { { "qcl.util.DEnumeration", lang::interfacePartOffset<DEnumerator, DEnumeration>() } });
    } else {
        DEnumerator::classRecord = nullptr;
        classRecord = nullptr;
    }
}

DHashtable::DEnumerator::DEnumerator(const DEntryArrayPtr& bucketArray, bool keysFlag)
    : DEnumeration(this)
    , table(bucketArray)
    , keys(keysFlag)
    , position(0)
{
    if (bucketArray == nullptr)
        throw lang::DNullPointerExceptionPtr(new lang::DNullPointerException("wrong class"));
    position = bucketArray->length;
}

DClass* DHashtable::DEnumerator::getClass()
{
    return classRecord.get();
}

bool DHashtable::DEnumerator::hasMoreElements()
{
    // Skips empty buckets and stops at a chain head without consuming it, so repeated calls give
    // the same answer. Position starts at the array length and is lowered before each read.
    while (current == nullptr && position > 0) {
        --position;
        current = table->head(position);
    }
    return current != nullptr;
}

DObjectPtr DHashtable::DEnumerator::nextElement()
{
    if (!hasMoreElements())
        return DObjectPtr();
    const DEntryPtr taken = current;
    // Steps on before returning, so the caller may remove the returned key without breaking the
    // walk.
    current = taken->next;
    return keys ? taken->key : taken->value;
}

} // namespace util
} // namespace qcl
