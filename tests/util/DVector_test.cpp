/*
 * Checks the vector through its public fields as well as its methods: element order by raw
 * address, block size by capacity, and ownership by refCount. Named objects write to a log when
 * finalized, which makes the moment and order of releases visible. AlwaysEqual shows whose equals
 * a search calls. Expected reference counts include the test's own local pointers, so adding or
 * removing a local changes the numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lang/DExceptions.h"
#include "support/NullGuards.h"
#include "util/DVector.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

// Logs its name when it is finalized.
class Named : public DObject {
public:
    // Keeps a bare pointer to the log, so the log has to outlive the object; the tests declare it
    // before the vectors.
    Named(std::string text, std::vector<std::string>* events)
        : name(std::move(text))
        , log(events)
    {
    }
    void finalize() override { log->push_back(name); }

    std::string name;
    std::vector<std::string>* log;
};

// Equal to everything; its equals counts its calls, or throws when told to.
class AlwaysEqual : public DObject {
public:
    // The call is counted before the throw, so failed comparisons count too.
    bool equals(const DObjectPtr&) override
    {
        ++calls;
        if (throwing)
            throw DIllegalArgumentExceptionPtr(new DIllegalArgumentException());
        return true;
    }
    int calls = 0;
    bool throwing = false;
};

// The elements as raw addresses, for comparing order and identity.
std::vector<DObject*> elementsOf(const DVectorPtr& v)
{
    std::vector<DObject*> result;
    for (int i = 0; i < v->elementCount; ++i)
        result.push_back(v->elementAt(i).get());
    return result;
}

// Reads elementData directly because elementAt refuses indexes from elementCount on. A leftover
// pointer there would keep a removed element alive.
bool slotsPastSizeAreNull(const DVectorPtr& v)
{
    for (int i = v->elementCount; i < v->capacity; ++i) {
        if (v->elementData[i] != nullptr)
            return false;
    }
    return true;
}

} // namespace

TEST(DVector, GrowsInBlocksOfFourSlotsByDoubling)
{
    struct Case {
        int adds;
        int capacity;
    };
    // The capacity starts at 4 and doubles when an add finds it full: the fifth element gives 8,
    // the ninth 16, the seventeenth 32 and the thirty-third 64.
    const Case cases[] = { { 0, 4 }, { 4, 4 }, { 5, 8 }, { 8, 8 }, { 9, 16 }, { 17, 32 }, { 33, 64 } };
    for (const Case& c : cases) {
        DVectorPtr v(new DVector());
        for (int i = 0; i < c.adds; ++i)
            v->addElement(DObjectPtr(new DObject()));
        EXPECT_EQ(v->capacity, c.capacity) << c.adds << " elements";
        EXPECT_EQ(v->size(), c.adds);
        EXPECT_TRUE(slotsPastSizeAreNull(v));
    }

    // A request beyond twice the capacity is taken as it is, rounded up to whole blocks.
    DVectorPtr v(new DVector());
    // Twice the capacity of 4 is 8, which is less than 9, so 9 itself is rounded up to three
    // blocks of four, 12. The smaller request that follows must not shrink it.
    v->ensureCapacity(9);
    EXPECT_EQ(v->capacity, 12);
    v->ensureCapacity(3);
    EXPECT_EQ(v->capacity, 12);
    // Doubling 12 gives 24, still short of 30, so 30 is rounded up to 32. The slots gained by the
    // new size read as null.
    v->setSize(30);
    EXPECT_EQ(v->capacity, 32);
    EXPECT_EQ(v->elementAt(29), nullptr);
}

TEST(DVector, BadIndexesThrowAndLeaveTheVectorUnchanged)
{
    DObjectPtr a(new DObject()), b(new DObject());
    DVectorPtr v(new DVector());
    v->addElement(a);
    v->addElement(b);
    // One slot for two elements: copyInto has to compare the sizes before it stores anything, as
    // the check for a null data[0] below shows.
    DObjectArrayPtr shortArray(new DObjectArray(1));
    DVectorPtr empty(new DVector());
    const std::function<void()> operations[] = {
        [&] { v->elementAt(-1); },
        [&] { v->elementAt(2); },
        [&] { v->get(2); },
        [&] { empty->lastElement(); },
        [&] { empty->elementAt(0); },
        [&] { v->insertElementAt(a, -1); },
        [&] { v->insertElementAt(a, 3); },
        [&] { v->setElementAt(a, -1); },
        [&] { v->setElementAt(a, 2); },
        [&] { v->set(2, a); },
        [&] { v->removeElementAt(2); },
        [&] { v->removeElementAt(-1); },
        [&] { v->remove(2); },
        [&] { v->indexOf(a, -1); },
        [&] { v->setSize(-1); },
        [&] { v->copyInto(shortArray); },
    };
    int index = 0;
    for (const auto& operation : operations) {
        try {
            operation();
            ADD_FAILURE() << "operation " << index << " did not throw";
        } catch (DArrayIndexOutOfBoundsExceptionPtr e) {
            // The exception carries no message, and callers can't expect the bad index in it.
            EXPECT_EQ(e->message, nullptr);
        }
        EXPECT_EQ(elementsOf(v), (std::vector<DObject*> { a.get(), b.get() })) << "operation " << index;
        // One reference is the local pointer and one is the slot in v. A higher count would mean
        // that a refused insert or set had kept its argument.
        EXPECT_EQ(a->refCount, 2);
        EXPECT_EQ(shortArray->data[0], nullptr);
        EXPECT_EQ(empty->size(), 0);
        ++index;
    }
}

TEST(DVector, InsertAndRemoveMoveTheTail)
{
    DObjectPtr a(new DObject()), b(new DObject()), c(new DObject()), d(new DObject());
    DVectorPtr v(new DVector());
    v->addElement(b);
    v->insertElementAt(c, 1); // at the size: appends
    v->insertElementAt(a, 0); // at 0: shifts everything up
    // Null is an ordinary element: it takes index 2 and pushes c to 3.
    v->insertElementAt(nullptr, 2);
    EXPECT_EQ(elementsOf(v), (std::vector<DObject*> { a.get(), b.get(), nullptr, c.get() }));
    v->insertElementAt(d, 4); // grows past the first block
    EXPECT_EQ(v->capacity, 8);
    EXPECT_EQ(v->lastElement(), d);

    v->removeElementAt(4); // the last one
    // Removal has to clear the slot it vacates, otherwise d would stay referenced from beyond the
    // size.
    EXPECT_EQ(v->elementData[4], nullptr);
    EXPECT_EQ(d->refCount, 1);
    // An integer argument selects removal by index, which returns the element. That returned
    // reference ends with this statement, so b is back to its local pointer alone below.
    EXPECT_EQ(v->remove(1), b);
    EXPECT_EQ(elementsOf(v), (std::vector<DObject*> { a.get(), nullptr, c.get() }));
    EXPECT_EQ(v->elementData[3], nullptr);
    EXPECT_EQ(b->refCount, 1);
    EXPECT_EQ(a->refCount, 2);
    EXPECT_EQ(c->refCount, 2);
}

TEST(DVector, SetReleasesTheOldElementOnce)
{
    std::vector<std::string> log;
    DVectorPtr v(new DVector());
    v->addElement(DObjectPtr(new Named("first", &log)));
    DObjectPtr second(new Named("second", &log));
    v->setElementAt(second, 0);
    // The slot held the only reference to the first object, so replacing it finalizes that object
    // immediately.
    EXPECT_EQ(log, (std::vector<std::string> { "first" }));
    EXPECT_EQ(second->refCount, 2);

    DObjectPtr old = v->set(0, nullptr);
    EXPECT_EQ(old, second);
    EXPECT_EQ(v->elementAt(0), nullptr);
    EXPECT_EQ(second->refCount, 2); // `second` and `old`
    // Putting null over null releases nothing, and the second object is still held by two locals,
    // so the log does not grow.
    v->setElementAt(nullptr, 0);
    EXPECT_EQ(log, (std::vector<std::string> { "first" }));
}

TEST(DVector, IndexOfAsksTheArgumentsEquals)
{
    DObjectPtr plain(new DObject());
    // The typed pointer gives access to the throwing flag later, while the vector sees a plain
    // object.
    DPtr<AlwaysEqual, DObjectPtr> anything(new AlwaysEqual());
    DVectorPtr v(new DVector());
    v->addElement(plain);
    v->addElement(nullptr);
    v->addElement(anything);
    v->addElement(nullptr);

    struct Case {
        DObjectPtr probe;
        int from;
        int expected;
    };
    // A null probe finds null slots, from 0 the one at 1 and from 2 the one at 3. A start at or
    // past the size of 4 gives -1, whereas a negative start throws.
    const Case cases[] = {
        { nullptr, 0, 1 },
        { nullptr, 2, 3 },
        { plain, 0, 0 },
        { plain, 1, -1 }, // an element's own equals is not asked
        { DObjectPtr(new DObject()), 0, -1 },
        { anything, 0, 0 }, // the argument's equals accepts the first element
        { anything, 1, 1 }, // null elements are handed to it as well
        { anything, 4, -1 },
        { plain, 9, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(v->indexOf(c.probe, c.from), c.expected) << c.from;
    EXPECT_TRUE(v->contains(nullptr));
    EXPECT_FALSE(v->contains(DObjectPtr(new DObject())));

    anything->throwing = true;
    // The count is taken before the search because the first comparison, against plain, is the one
    // that throws.
    const int countBefore = plain->refCount;
    EXPECT_THROW(v->indexOf(anything), DIllegalArgumentExceptionPtr);
    EXPECT_EQ(plain->refCount, countBefore); // the reference taken for the comparison was dropped
}

TEST(DVector, RemoveElementTakesOnlyTheFirstMatch)
{
    DObjectPtr a(new DObject()), b(new DObject());
    DVectorPtr v(new DVector());
    v->addElement(a);
    v->addElement(b);
    v->addElement(a);
    EXPECT_TRUE(v->removeElement(a));
    EXPECT_EQ(elementsOf(v), (std::vector<DObject*> { b.get(), a.get() }));
    // An object argument selects removal by equality, which answers whether something was removed;
    // the second call finds no match left.
    EXPECT_TRUE(v->remove(a));
    EXPECT_FALSE(v->remove(a));
    EXPECT_EQ(elementsOf(v), (std::vector<DObject*> { b.get() }));
    EXPECT_EQ(a->refCount, 1);
}

TEST(DVector, CopiesShareTheElements)
{
    DObjectPtr a(new DObject()), b(new DObject());
    DVectorPtr v(new DVector());
    v->addElement(a);
    v->addElement(nullptr);
    v->addElement(b);

    DVectorPtr copy = ptrCast<DVectorPtr>(v->clone());
    EXPECT_NE(copy, v);
    EXPECT_EQ(elementsOf(copy), elementsOf(v));
    // Three holders: the local pointer, v and the copy. The vector constructed from v below adds
    // the fourth.
    EXPECT_EQ(a->refCount, 3);
    EXPECT_EQ(utf8(copy->getClass()->getName()), "qcl.util.DVector");

    DVectorPtr constructed(new DVector(v));
    EXPECT_EQ(elementsOf(constructed), elementsOf(v));
    EXPECT_EQ(a->refCount, 4);

    // Appending a vector to itself has to fix the number of elements beforehand; a loop that
    // followed the growing size would not end. Six elements then need one doubling, from 4 to 8.
    EXPECT_TRUE(v->addAll(v)); // the three it had, once
    EXPECT_EQ(
        elementsOf(v), (std::vector<DObject*> { a.get(), nullptr, b.get(), a.get(), nullptr, b.get() }));
    EXPECT_EQ(v->capacity, 8);

    expectNullGuards({ [&] { v->addAll(DVectorPtr()); }, [&] { DVectorPtr(new DVector(DVectorPtr())); } },
        "null DVector pointer");
}

TEST(DVector, CopyIntoCountsEachStoredElement)
{
    DObjectPtr a(new DObject());
    DVectorPtr v(new DVector());
    v->copyInto(DObjectArrayPtr()); // no elements: the array is not looked at
    v->addElement(a);
    v->addElement(nullptr);
    // One slot longer than the vector, and filled in slots 1 and 2 so that overwriting and leaving
    // alone can be told apart.
    DObjectArrayPtr array(new DObjectArray(3));
    array->data[1] = a;
    array->data[2] = a;
    v->copyInto(array);
    EXPECT_EQ(array->data[0], a);
    EXPECT_EQ(array->data[1], nullptr);
    EXPECT_EQ(array->data[2], a); // beyond the size: untouched
    // The four are the local pointer, the vector's slot 0 and the array's slots 0 and 2. The
    // array's slot 1 gave its reference up when null was stored over it.
    EXPECT_EQ(a->refCount, 4);
    expectNullGuards({ [&] { v->copyInto(DObjectArrayPtr()); } }, "null DObjectArray pointer");
}

TEST(DVector, ReleasesFollowIndexOrderAndKeepTheBlock)
{
    std::vector<std::string> log;
    // The objects are created as temporaries, so the returned vector is their only owner and each
    // release reaches the log at once.
    auto filled = [&] {
        DVectorPtr v(new DVector());
        for (const char* name : { "0", "1", "2", "3", "4" })
            v->addElement(DObjectPtr(new Named(name, &log)));
        return v;
    };

    DVectorPtr v = filled();
    v->removeAllElements();
    EXPECT_EQ(log, (std::vector<std::string> { "0", "1", "2", "3", "4" }));
    EXPECT_EQ(v->size(), 0);
    EXPECT_EQ(v->capacity, 8);
    EXPECT_TRUE(slotsPastSizeAreNull(v));

    log.clear();
    // The vector replaced here is already empty, so dropping it adds nothing to the log.
    v = filled();
    v->setSize(2); // shrinking releases from the end down
    EXPECT_EQ(log, (std::vector<std::string> { "4", "3", "2" }));
    EXPECT_TRUE(slotsPastSizeAreNull(v));
    // Growing again within the kept block must show nulls in the slots that held 2 to 5, not the
    // released elements.
    v->setSize(6);
    EXPECT_EQ(v->elementAt(5), nullptr);
    EXPECT_EQ(v->elementAt(2), nullptr);

    log.clear();
    // Two elements are left after the shrink and the null slots log nothing. Destruction releases
    // upwards by index, the opposite of shrinking.
    v = nullptr; // the vector held the only references
    EXPECT_EQ(log, (std::vector<std::string> { "0", "1" }));
}
