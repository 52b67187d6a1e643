/*
 * Keeps a list of counted object pointers in one heap block, where a slot that is not null owns
 * one reference to its object. Growth goes through ensureCapacity, which swaps the block and
 * carries the references across uncounted. Bulk copying goes through appendElementsOf and
 * addElement, so the counting happens in one place. The methods that drop elements clear or refill
 * a slot before releasing its object, because a release can run a finalizer that reads the list.
 */
#include "util/DVector.h"

#include <climits>
#include <cstring>

#include "lang/DExceptions.h"

namespace qcl {
namespace util {

using lang::DClass;
using lang::DClassPtr;
using lang::DObject;
using lang::DObjectArrayPtr;
using lang::DObjectPtr;

namespace {

// Room for `needed` slots rounded up to whole slot blocks. Counted in slots, not bytes, so a
// 64-bit build grows like the 32-bit one.
int roundToSlotBlocks(std::int64_t needed)
{
    // Adding block - 1 before the division rounds up: 5 gives 8 / 4 * 4 = 8, while 8 gives 11 / 4
    // * 4 = 8. The 64-bit sum cannot overflow for an int-sized request or a doubled capacity.
    const std::int64_t block = DVector::SLOT_BLOCK;
    const std::int64_t slots = (needed + block - 1) / block * block;
    return slots > INT_MAX ? INT_MAX : static_cast<int>(slots);
}

[[noreturn]] void throwArrayIndexOutOfBounds()
{
    throw lang::DArrayIndexOutOfBoundsExceptionPtr(new lang::DArrayIndexOutOfBoundsException());
}

} // namespace

DClassPtr DVector::classRecord;

DVector::DVector()
    : capacity(SLOT_BLOCK)
    , elementCount(0)
    , elementData(new DObject*[SLOT_BLOCK]())
{
}

DVector::DVector(const DVectorPtr& other)
    : DVector()
{
    // The delegated constructor has finished by now, so if an append throws, the destructor still
    // runs and gives back the references already taken.
    appendElementsOf(*other);
}

DVector::~DVector()
{
    // Must come before the delete, since it reads and writes the slots.
    releaseAllElements();
    delete[] elementData;
}

void DVector::releaseAllElements()
{
    for (int i = 0; i < elementCount; ++i) {
        DObject* element = elementData[i];
        elementData[i] = nullptr;
        if (element != nullptr)
            DObject::release(element);
    }
    elementCount = 0;
}

DObjectPtr DVector::clone()
{
    DVector* copy = new DVector();
    // Held by a counted pointer before the appends, so the copy is not leaked if one throws.
    DObjectPtr result(copy);
    copy->appendElementsOf(*this);
    return result;
}

DClass* DVector::getClass()
{
    return classRecord.get();
}

void DVector::checkIndex(int index, int limit)
{
    if (index < 0 || index >= limit)
        throwArrayIndexOutOfBounds();
}

DObjectPtr DVector::elementAt(int index) const
{
    checkIndex(index, elementCount);
    return DObjectPtr(elementData[index]);
}

DObjectPtr DVector::lastElement() const
{
    // On an empty vector this asks for index -1, which elementAt refuses with the exception.
    return elementAt(elementCount - 1);
}

int DVector::indexOf(const DObjectPtr& o, int from) const
{
    if (from < 0)
        throwArrayIndexOutOfBounds();
    for (int i = from; i < elementCount; ++i) {
        // A null o has no equals to call, so it is compared by pointer. A start at or past the end
        // skips the loop and gives -1.
        if (o == nullptr) {
            if (elementData[i] == nullptr)
                return i;
        } else if (o.get()->equals(DObjectPtr(elementData[i]))) {
            return i;
        }
    }
    return -1;
}

void DVector::copyInto(const DObjectArrayPtr& array) const
{
    if (elementCount == 0)
        return;
    if (array->length < elementCount)
        throwArrayIndexOutOfBounds();
    for (int i = 0; i < elementCount; ++i)
        array.get()->data[i] = elementData[i];
}

void DVector::addElement(const DObjectPtr& o)
{
    // Room comes first: if the allocation throws, no reference has been taken and the list is
    // unchanged.
    ensureCapacity(elementCount + 1);
    DObject* element = o.get();
    if (element != nullptr)
        element->addReference();
    elementData[elementCount++] = element;
}

bool DVector::add(const DObjectPtr& o)
{
    addElement(o);
    return true;
}

bool DVector::addAll(const DVectorPtr& other)
{
    appendElementsOf(*other);
    return true;
}

void DVector::appendElementsOf(const DVector& other)
{
    // The count is fixed up front, since appending a vector to itself raises elementCount with
    // every pass and the loop would never catch up.
    const int count = other.elementCount;
    for (int i = 0; i < count; ++i)
        addElement(other.elementAt(i));
}

void DVector::insertElementAt(const DObjectPtr& o, int index)
{
    // The limit is one higher than elsewhere, so an index equal to the size is accepted and
    // appends.
    checkIndex(index, elementCount + 1);
    ensureCapacity(elementCount + 1);
    // Pointers move without any counting. With 5 elements and index 2, three pointers move from
    // slots 2-4 to 3-5.
    std::memmove(elementData + index + 1, elementData + index, sizeof(DObject*) * (elementCount - index));
    DObject* element = o.get();
    if (element != nullptr)
        element->addReference();
    elementData[index] = element;
    ++elementCount;
}

void DVector::setElementAt(const DObjectPtr& o, int index)
{
    checkIndex(index, elementCount);
    // The new reference is taken before the old one is dropped, so storing the object already in
    // the slot cannot destroy it.
    DObject* element = o.get();
    if (element != nullptr)
        element->addReference();
    // Stored before the old element is released, so its finalizer never meets a dangling slot.
    DObject* old = elementData[index];
    elementData[index] = element;
    if (old != nullptr)
        DObject::release(old);
}

DObjectPtr DVector::set(int index, const DObjectPtr& o)
{
    checkIndex(index, elementCount);
    // Holds the old element across setElementAt, which releases the slot's own reference.
    DObjectPtr old(elementData[index]);
    setElementAt(o, index);
    return old;
}

void DVector::removeElementAt(int index)
{
    checkIndex(index, elementCount);
    DObject* element = elementData[index];
    std::memmove(elementData + index, elementData + index + 1, sizeof(DObject*) * (elementCount - index - 1));
    --elementCount;
    // After the move this slot still repeats the last pointer without owning a reference; setSize
    // also relies on slots past the end being null.
    elementData[elementCount] = nullptr;
    // Released once the vector is consistent again, in case its finalizer looks at the vector.
    if (element != nullptr)
        DObject::release(element);
}

DObjectPtr DVector::remove(int index)
{
    // Taken before the removal, so the object outlives the release of the slot's reference.
    DObjectPtr element = elementAt(index);
    removeElementAt(index);
    return element;
}

bool DVector::removeElement(const DObjectPtr& o)
{
    const int index = indexOf(o, 0);
    if (index == -1)
        return false;
    removeElementAt(index);
    return true;
}

void DVector::removeAllElements()
{
    releaseAllElements();
}

void DVector::setSize(int newSize)
{
    if (newSize < 0)
        throwArrayIndexOutOfBounds();
    if (newSize > elementCount) {
        ensureCapacity(newSize);
        // The slots gained are already null, so raising the count is enough.
        elementCount = newSize;
        return;
    }
    // From the last element down, the count following, so that the vector is whole whenever a
    // released element's finalizer runs.
    for (int i = elementCount - 1; i >= newSize; --i) {
        DObject* element = elementData[i];
        elementData[i] = nullptr;
        elementCount = i;
        if (element != nullptr)
            DObject::release(element);
    }
}

void DVector::ensureCapacity(int needed)
{
    if (capacity >= needed)
        return;
    // Doubled in 64 bits, as an int could overflow. From capacity 4, a need of 5 gives 8 slots,
    // and a need of 11 exceeds the doubled 8 and rounds up to 12.
    const std::int64_t doubled = 2 * static_cast<std::int64_t>(capacity);
    const int slots = roundToSlotBlocks(needed > doubled ? needed : doubled);
    // The parentheses zero the new slots, which keeps those past the copied part null. The old
    // block is freed only after the copy, so a failed allocation leaves the vector as it was.
    DObject** block = new DObject*[slots]();
    std::memcpy(block, elementData, sizeof(DObject*) * capacity);
    delete[] elementData;
    elementData = block;
    capacity = slots;
}

void DVector::initStatics(int init, int)
{
    lang::buildClassRecord(classRecord, init, "qcl.util.DVector", "qcl.lang.DObject", nullptr, true);
}

} // namespace util
} // namespace qcl
