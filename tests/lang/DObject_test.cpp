/*
 * Exercises the intrusive reference count behind the DPtr handles, and the basic behaviour of
 * DObject and the arrays built on it. The count lives in the object, so a handle made from a raw
 * pointer, a copy or a base-class handle all share it. Small probe classes write to a log or a
 * pointer owned by the test when their last handle goes, which makes the order and the number of
 * finalizer runs visible. Those logs are declared before the handles, because the destructor still
 * writes to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/DArrays.h"
#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "lang/DObject.h"
#include "lang/DString.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;

namespace {

// Records finalize and destruction, in order, into a shared log.
class Tracked : public DObject {
public:
    explicit Tracked(std::vector<std::string>* events)
        : log(events)
    {
    }
    ~Tracked() override { log->push_back("deleted"); }
    void finalize() override { log->push_back("finalized"); }

    // Not owned: the vector must outlive the object, whose destructor appends to it.
    std::vector<std::string>* log;
};
using TrackedPtr = DPtr<Tracked, DObjectPtr>;

// Its finalizer looks at the place that is being assigned.
class Watcher : public DObject {
public:
    explicit Watcher(DObjectPtr* watchedPlace, DObject** seen)
        : place(watchedPlace)
        , seenThere(seen)
    {
    }
    // Keeps a raw pointer and so leaves the count of the object it sees unchanged.
    void finalize() override { *seenThere = place->get(); }

    DObjectPtr* place;
    DObject** seenThere;
};

// Its finalizer hands `this` out, as a monitor call or a block on itself does.
class SelfHanding : public Tracked {
public:
    using Tracked::Tracked;
    // Making a handle from `this` raises the count during finalization, and its release at the end
    // of the body brings the count down again. Without protection in the release, that second drop
    // would start another finalize and delete.
    void finalize() override
    {
        Tracked::finalize();
        DObjectPtr self(this);
        notify();
        notifyAll();
    }
};

// Takes a plain function pointer, so the lambdas passed in capture nothing and build their null
// handle themselves. Exceptions travel as handles and are caught by value.
std::string nullGuardMessage(void (*dereference)())
{
    try {
        dereference();
    } catch (DNullPointerExceptionPtr e) {
        return utf8(e->getMessage());
    }
    return "no exception";
}

} // namespace

TEST(DObject, CountsFollowAdoptionCopyAndRelease)
{
    std::vector<std::string> log;
    Tracked* object = new Tracked(&log);
    // A new object starts at 0, not 1; the first handle takes it to 1.
    EXPECT_EQ(object->refCount, 0);
    {
        TrackedPtr first(object);
        EXPECT_EQ(object->refCount, 1);
        {
            TrackedPtr second(first);
            EXPECT_EQ(object->refCount, 2);
            DObjectPtr asBase = second;
            EXPECT_EQ(object->refCount, 3);
        }
        // Leaving the inner scope released both second and asBase, so 3 falls to 1.
        EXPECT_EQ(object->refCount, 1);
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<std::string> { "finalized", "deleted" }));
}

TEST(DObject, SelfAssignmentKeepsTheObject)
{
    std::vector<std::string> log;
    TrackedPtr pointer(new Tracked(&log));
    TrackedPtr same(pointer);
    pointer = pointer;
    EXPECT_EQ(pointer->refCount, 2);
    pointer = same;
    EXPECT_EQ(pointer->refCount, 2);
    // The raw pointer carries no count of its own, yet the result stays 2 because the handle finds
    // the count inside the object.
    pointer = pointer.get();
    EXPECT_EQ(pointer->refCount, 2);
    EXPECT_TRUE(log.empty());
}

TEST(DObject, AssignmentReleasesTheOldObjectOnce)
{
    std::vector<std::string> first, second;
    TrackedPtr pointer(new Tracked(&first));
    pointer = new Tracked(&second);
    EXPECT_EQ(first, (std::vector<std::string> { "finalized", "deleted" }));
    EXPECT_TRUE(second.empty());
    pointer = nullptr;
    EXPECT_EQ(second, (std::vector<std::string> { "finalized", "deleted" }));
}

TEST(DObject, FinalizerDuringAssignmentSeesTheNewValue)
{
    DObjectPtr place;
    // The value 1 is neither null nor a real object, so the check after the first replacement also
    // proves that the finalizer ran.
    DObject* seen = reinterpret_cast<DObject*>(1);
    place = new Watcher(&place, &seen);
    DObjectPtr replacement(new DObject());
    place = replacement;
    EXPECT_EQ(seen, replacement.get());
    place = new Watcher(&place, &seen);
    // seen still holds the replacement's address here, so finding null afterwards proves that the
    // second finalizer ran after the handle was cleared.
    place = nullptr;
    EXPECT_EQ(seen, nullptr);
}

TEST(DObject, FinalizerThatHandsOutItselfRunsOnce)
{
    std::vector<std::string> events;
    {
        DObjectPtr object(new SelfHanding(&events));
    }
    EXPECT_EQ(events, (std::vector<std::string> { "finalized", "deleted" }));
}

TEST(DObject, NullGuardNamesThePointerClass)
{
    struct Case {
        void (*dereference)();
        const char* message;
    };
    // The name in the message comes from the pointer's class, not from the alias used: a
    // DStringArrayPtr reports DObjectArray. The last row passes a null name, which is printed as
    // the word "null".
    const Case cases[] = {
        { [] {
             DStringPtr p;
             p->length();
         },
            "null DString pointer" },
        { [] {
             DObjectPtr p;
             p->hashCode();
         },
            "null DObject pointer" },
        { [] {
             DStringArrayPtr p;
             (void)p->length;
         },
            "null DObjectArray pointer" },
        { [] {
             DintArrayPtr p;
             (void)p->length;
         },
            "null DintArray pointer" },
        { [] {
             DClassPtr p;
             (void)*p;
         },
            "null DClass pointer" },
        { [] {
             DExceptionPtr p;
             p->getMessage();
         },
            "null DException pointer" },
        { [] { DObjectPtr::throwNullPointer(nullptr); }, "null null pointer" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(nullGuardMessage(c.dereference), c.message);
}

TEST(DObject, HashCodeEqualsAndToString)
{
    DObjectPtr a(new DObject());
    DObjectPtr b(new DObject());
    EXPECT_GE(a->hashCode(), 0);
    EXPECT_NE(a->hashCode(), b->hashCode());
    EXPECT_TRUE(a->equals(a));
    EXPECT_FALSE(a->equals(b));
    EXPECT_FALSE(a->equals(nullptr));

    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(a->hashCode()));
    EXPECT_EQ(utf8(a->toString()), std::string("qcl.lang.DObject@") + hex);

    DintArrayPtr array(new DintArray(3));
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The array prints the name of DObject, not one of its own.
    EXPECT_EQ(utf8(array->toString()).rfind("qcl.lang.DObject@", 0), 0u);
}

TEST(DObject, CloneIsNotSupported)
{
    DObjectPtr object(new DObject());
    try {
        object->clone();
        FAIL() << "clone returned";
    } catch (DCloneNotSupportedExceptionPtr e) {
        // The exception is thrown without a message, so the field itself is null.
        EXPECT_EQ(e->message, nullptr);
    }
}

TEST(DObject, TextConversions)
{
    // Null text gives a null DStringPtr, while the same text given to a DObjectPtr throws, as the
    // last check shows.
    DStringPtr none(static_cast<const char*>(nullptr));
    EXPECT_EQ(none, nullptr);
    DStringPtr text("abc");
    EXPECT_EQ(text->refCount, 1);
    DObjectPtr object("xyz");
    EXPECT_EQ(utf8(object->toString()), "xyz");
    EXPECT_THROW(DObjectPtr(static_cast<const char*>(nullptr)), DNullPointerExceptionPtr);
}

TEST(DObject, ArraysKeepTheirStorageRules)
{
    struct Case {
        int length;
        int elementSize;
        int capacity;
    };
    // Storage is rounded up to blocks of 16 bytes and then counted in elements: 5 elements of 4
    // bytes need 20 bytes, which become 32, room for 8.
    const Case cases[] = { { 5, 4, 8 }, { 17, 1, 32 }, { 3, 8, 4 }, { 4, 4, 4 }, { 1, 2, 8 }, { 16, 1, 16 } };
    for (const Case& c : cases)
        EXPECT_EQ(arrayCapacity(c.length, c.elementSize), c.capacity) << c.length;

    DintArrayPtr empty(new DintArray(0));
    EXPECT_EQ(empty->data, nullptr);
    DintArrayPtr negative(new DintArray(-1));
    // A negative length is kept as given, without storage and without an exception.
    EXPECT_EQ(negative->length, -1);
    EXPECT_EQ(negative->data, nullptr);
    DintArrayPtr five(new DintArray(5));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(five->data[i], 0);
}

TEST(DObject, ObjectArraysCountTheirElements)
{
    std::vector<std::string> first, second;
    TrackedPtr a(new Tracked(&first));
    TrackedPtr b(new Tracked(&second));
    {
        DObjectArrayPtr array(new DObjectArray(3));
        EXPECT_EQ(array->data[2], nullptr);
        array->data[0] = a;
        EXPECT_EQ(a->refCount, 2);
        // Overwriting a slot releases what it held: a drops to 1 and b rises to 2, then to 3 with
        // the next slot.
        array->data[0] = b;
        EXPECT_EQ(a->refCount, 1);
        array->data[1] = b;
        EXPECT_EQ(b->refCount, 3);
    }
    EXPECT_EQ(b->refCount, 1);

    std::vector<std::string> log;
    {
        DObjectArray2dPtr grid(new DObjectArray2d(2, 3));
        // The row handle shares the row with the grid, so the element stored through it lives
        // until both are gone.
        DObjectArrayPtr row = ptrCast<DObjectArrayPtr>(grid->data[1]);
        row->data[2] = new Tracked(&log);
        EXPECT_EQ(row->length, 3);
    }
    EXPECT_EQ(log, (std::vector<std::string> { "finalized", "deleted" }));
}
