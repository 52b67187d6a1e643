#ifndef QCL_UTIL_DVECTOR_H
#define QCL_UTIL_DVECTOR_H

#include <cstdint>

#include "lang/DArrays.h"
#include "lang/DClass.h"

namespace qcl {
namespace util {

class DVector;
using DVectorPtr = lang::DPtr<DVector, lang::DObjectPtr>;

// A growable list of counted object references; null elements are allowed. Slots from
// elementCount up to capacity are always null. The slot block doubles when it fills and only
// ever grows. Indexes outside the elements throw DArrayIndexOutOfBoundsException.
class DVector : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DVector";
    // Slots come in groups of this many, whatever the size of a pointer.
    static constexpr int SLOT_BLOCK = 4;

    // One block of slots, no elements.
    DVector();
    // A new vector holding other's elements (shared, not cloned); a null other fails in the guard.
    explicit DVector(const DVectorPtr& other);
    // Releases the elements in index order.
    ~DVector() override;

    // A vector made by the copying constructor: the same elements, each counted once more.
    lang::DObjectPtr clone() override;
    lang::DClass* getClass() override;

    int size() const { return elementCount; }
    lang::DObjectPtr elementAt(int index) const;
    lang::DObjectPtr get(int index) const { return elementAt(index); }
    lang::DObjectPtr lastElement() const;

    // The first index from `from` on whose element matches o, or -1. Null matches a null element;
    // otherwise o->equals(element) decides (the argument's equals, not the element's).
    int indexOf(const lang::DObjectPtr& o, int from) const;
    int indexOf(const lang::DObjectPtr& o) const { return indexOf(o, 0); }
    bool contains(const lang::DObjectPtr& o) const { return indexOf(o, 0) != -1; }
    // Stores the elements into slots 0 to size - 1 of the array; with no elements the array is
    // not looked at. An array shorter than the size is refused before anything is stored.
    void copyInto(const lang::DObjectArrayPtr& array) const;

    void addElement(const lang::DObjectPtr& o);
    bool add(const lang::DObjectPtr& o);
    // Appends the elements other holds when the call begins; other may be this vector.
    bool addAll(const DVectorPtr& other);
    // index from 0 to size; the elements from index on move up by one.
    void insertElementAt(const lang::DObjectPtr& o, int index);
    void setElementAt(const lang::DObjectPtr& o, int index);
    // Sets the element and returns the old one.
    lang::DObjectPtr set(int index, const lang::DObjectPtr& o);
    void removeElementAt(int index);
    // Removes the element and returns it.
    lang::DObjectPtr remove(int index);
    // Removes the first match (as indexOf) and tells whether there was one.
    bool removeElement(const lang::DObjectPtr& o);
    bool remove(const lang::DObjectPtr& o) { return removeElement(o); }
    // Releases every element; the slot block stays.
    void removeAllElements();
    void clear() { removeAllElements(); }
    // Grows with null elements or releases the elements from the end down to newSize.
    void setSize(int newSize);
    // Makes room for `needed` slots: at least twice the capacity, in whole slot blocks.
    void ensureCapacity(int needed);

    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    std::int32_t capacity;
    std::int32_t elementCount;
    lang::DObject** elementData;

private:
    void appendElementsOf(const DVector& other);
    // Releases the elements in index order, nulling each slot first; the size becomes 0.
    void releaseAllElements();
    // Throws DArrayIndexOutOfBoundsException unless 0 <= index < limit.
    static void checkIndex(int index, int limit);
};

} // namespace util
} // namespace qcl

#endif
