/*
 * Checks how an object is cast to its interface part and how that part stays tied to the object.
 * Class records hold the offsets of interface parts; castToInterface adds them up along
 * superclasses and base interfaces and gives null when no path exists, where DInterface::cast
 * throws. Pointers to the part count references on the owning object, so the tests watch refCount
 * and a log of finalizer and destructor calls. Records name their bases and interfaces as text,
 * which lets some tests build paths of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "lang/DInterface.h"
#include "lang/DSystem.h"
#include "support/ThrowHelpers.h"
#include "util/DEnumeration.h"
#include "util/DHashtable.h"

using namespace qcl::lang;
using qcl::util::DEnumeration;
using qcl::util::DEnumerationPtr;
using qcl::util::DHashtable;

namespace {

// An enumerator that logs its finalizer and destructor.
class TrackedEnumerator : public DHashtable::DEnumerator {
public:
    // The log is only borrowed, and both the finalizer and the destructor write to it, so it must
    // outlive the enumerator.
    TrackedEnumerator(const DHashtable::DEntryArrayPtr& table, std::vector<std::string>* events)
        : DEnumerator(table, true)
        , log(events)
    {
    }
    ~TrackedEnumerator() override { log->push_back("deleted"); }
    void finalize() override { log->push_back("finalized"); }

    std::vector<std::string>* log;
};

DHashtable::DEntryArrayPtr emptyBuckets()
{
    return DHashtable::DEntryArrayPtr(new DHashtable::DEntryArray(3));
}

DClass* enumerationRecord()
{
    return DEnumeration::classRecord.get();
}

DEnumerationPtr castToEnumeration(DObject* obj)
{
    // A missing part leaves DInterface::cast as an exception, so ptrCast sees only a DEnumeration
    // part or null.
    return ptrCast<DEnumerationPtr>(DInterface::cast(obj, enumerationRecord()));
}

unsigned char* address(const void* p)
{
    return static_cast<unsigned char*>(const_cast<void*>(p));
}

} // namespace

TEST(DInterface, CastOfNullIsNull)
{
    // A null object passes through as null instead of failing the cast, as a raw pointer and as a
    // counted one.
    EXPECT_EQ(DInterface::cast(static_cast<DObject*>(nullptr), enumerationRecord()), nullptr);
    EXPECT_EQ(DInterface::cast(DObjectPtr(), enumerationRecord()), nullptr);
    EXPECT_EQ(DHashtable::DEnumerator::classRecord->castToInterface(nullptr, enumerationRecord()), nullptr);
}

TEST(DInterface, EnumeratorPartSitsRightAfterTheObjectHeader)
{
    DSystem::initialize(0);
    const unsigned offset = DHashtable::DEnumerator::classRecord->interfaceOffsets->data[0];
    EXPECT_EQ(offset, sizeof(DObject));
    std::vector<std::string> log;
    TrackedEnumerator* enumerator = new TrackedEnumerator(emptyBuckets(), &log);
    // The compiler itself shifts the pointer to the DEnumeration base here, which gives an
    // independent address to check the record's offset against.
    DEnumeration* part = enumerator;
    EXPECT_EQ(address(part), address(enumerator) + offset);
    EXPECT_EQ(part->owner, static_cast<DObject*>(enumerator));
    {
        // This first counted pointer takes over the new object. The count is kept on the
        // enumerator, and from here on it decides how long the object lives.
        DEnumerationPtr first = castToEnumeration(enumerator);
        EXPECT_EQ(first.get(), part);
        EXPECT_EQ(enumerator->refCount, 1);
        {
            DEnumerationPtr second(first);
            EXPECT_EQ(enumerator->refCount, 2);
            // A pointer to the root interface counts on the same owner, so three pointers give 3;
            // the self-assignment below must neither drop the object nor leave an extra count.
            DInterfacePtr root = first;
            EXPECT_EQ(enumerator->refCount, 3);
            second = second;
            EXPECT_EQ(enumerator->refCount, 3);
        }
        EXPECT_EQ(enumerator->refCount, 1);
        // Calls through the part reach the enumerator's own operations.
        EXPECT_EQ(first->getClass(), DHashtable::DEnumerator::classRecord.get());
        EXPECT_FALSE(first->hasMoreElements());
        EXPECT_TRUE(log.empty());
    }
    // The last pointer has gone, so enumerator and part now dangle and only the log may be read.
    EXPECT_EQ(log, (std::vector<std::string> { "finalized", "deleted" }));
}

TEST(DInterface, CastFindsThePartThroughInterfaceAndSuperclassChains)
{
    DSystem::initialize(0);
    DObjectPtr enumerator(new DHashtable::DEnumerator(emptyBuckets(), false));
    DEnumeration* part = static_cast<DHashtable::DEnumerator*>(enumerator.get());
    // The root interface is reached through the base name of the implemented one.
    EXPECT_EQ(DInterface::cast(enumerator, DInterface::classRecord.get()).get(), part);
    EXPECT_EQ(enumerator->refCount, 1);

    // Offsets along the path add up: a class implements at offset 32 an interface that extends
    // DEnumeration; its subclass finds the part through its superclass.
    DClassPtr extended(new DClass("test.Extended", "qcl.util.DEnumeration", nullptr, false));
    DClassPtr outer(new DClass("test.Outer", "qcl.lang.DObject", nullptr, true, { { "test.Extended", 32 } }));
    DClassPtr inner(new DClass("test.Inner", "test.Outer", nullptr, true));
    DObject* obj = enumerator.get();
    // The address comes from the records alone: the enumerator is no test.Inner, yet 32 for the
    // interface plus 0 for its base comes back. Such a result must not be dereferenced.
    EXPECT_EQ(address(inner->castToInterface(obj, enumerationRecord())), address(obj) + 32);
    EXPECT_EQ(address(outer->castToInterface(obj, extended.get())), address(obj) + 32);
    // A record matches itself at offset 0, and a class off the path gives null, not an exception.
    EXPECT_EQ(inner->castToInterface(obj, inner.get()), obj);
    EXPECT_EQ(inner->castToInterface(obj, DString::classRecord.get()), nullptr);
}

TEST(DInterface, CastOfANonImplementingObjectFails)
{
    DSystem::initialize(0);
    DStringPtr text("not an enumeration");
    const std::string expected
        = "Illegal class {qcl.lang.DString} to interface {qcl.util.DEnumeration} casting";
    EXPECT_EQ(thrownMessage<DExceptionPtr>([&] { castToEnumeration(text.get()); }), expected);
    EXPECT_EQ(thrownMessage<DExceptionPtr>([&] { DInterface::cast(DObjectPtr(text), enumerationRecord()); }),
        expected);
    // The failed casts keep no reference, which leaves the one held by text.
    EXPECT_EQ(text->refCount, 1);
}

TEST(DInterface, FailedCastFreesTheNewObject)
{
    std::vector<std::string> events;
    // An enumerator is no string: the cast fails, and the object it adopted goes.
    EXPECT_THROW(DInterface::cast(new TrackedEnumerator(emptyBuckets(), &events), DString::classRecord.get()),
        DExceptionPtr);
    EXPECT_EQ(events, (std::vector<std::string> { "finalized", "deleted" }));
}

TEST(DInterface, CastWalkingAnUnresolvableRecordThrows)
{
    DSystem::initialize(0);
    // No record bears the name test.Nowhere, so the search for another interface stops there with
    // an exception instead of returning null.
    DClassPtr broken(
        new DClass("test.Broken", "qcl.lang.DObject", nullptr, true, { { "test.Nowhere", 24 } }));
    EXPECT_EQ(thrownMessage<DClassNotFoundExceptionPtr>(
                  [&] { broken->castToInterface(broken.get(), enumerationRecord()); }),
        "class: test.Broken interface: test.Nowhere not found");
}

TEST(DInterface, NullInterfacePointerGuard)
{
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([] { DEnumerationPtr()->hasMoreElements(); }),
        "null DEnumeration pointer");
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([] { DInterfacePtr()->getClass(); }),
        "null DInterface pointer");
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([] { DInterfacePtr::throwNullPointer(nullptr); }),
        "null null pointer");
}

TEST(DInterface, InterfaceRecords)
{
    DSystem::initialize(0);
    DInterface bare;
    EXPECT_EQ(bare.getClass(), DInterface::classRecord.get());
    EXPECT_EQ(bare.owner, nullptr);
    struct Case {
        DClass* record;
        const char* name;
        const char* baseName;
    };
    const Case cases[] = {
        { DInterface::classRecord.get(), "qcl.lang.DInterface", "<null>" },
        { DEnumeration::classRecord.get(), "qcl.util.DEnumeration", "qcl.lang.DInterface" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8(c.record->getName()), c.name);
        EXPECT_EQ(utf8(c.record->baseName), c.baseName);
        EXPECT_FALSE(c.record->isClass);
        EXPECT_EQ(c.record->factory, nullptr);
    }
    // For an interface record the superclass is the interface it extends, and the root ends the
    // chain with null.
    EXPECT_EQ(DEnumeration::classRecord->getSuperclass(), DInterface::classRecord);
    EXPECT_EQ(DInterface::classRecord->getSuperclass(), nullptr);
}
