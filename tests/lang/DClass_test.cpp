/*
 * Tests class records, the runtime descriptions of types that are found by name in one registry.
 * Constructing a record registers it, while its base and interfaces are held as names and resolved
 * when getSuperclass, getInterfaces or derivesFrom ask for them. DSystem::initialize turns a
 * failed resolution from a silent null or false into an exception, so the tests that depend on
 * this either call it first or begin with LibraryNotStarted. No test takes its records out again,
 * so a new test needs names of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "io/DIOException.h"
#include "lang/DClass.h"
#include "lang/DClassLoader.h"
#include "lang/DExceptions.h"
#include "lang/DInterface.h"
#include "lang/DSystem.h"
#include "support/LibraryState.h"
#include "support/ThrowHelpers.h"
#include "util/DEnumeration.h"
#include "util/DHashtable.h"

using namespace qcl::lang;
using qcl::util::DEnumeration;
using qcl::util::DHashtable;

namespace {

// Holds the address of the class's static pointer, not its value, so the table doesn't depend on
// the records being constructed before it; the pointer is read when a test runs.
struct NamedRecord {
    const char* name;
    DClassPtr* record;
};

// The records of the library that exist so far, by the name each registers under.
const NamedRecord LIBRARY_RECORDS[] = {
    { "qcl.lang.DObject", &DObject::classRecord },
    { "qcl.lang.DClass", &DClass::classRecord },
    { "qcl.lang.DClassLoader", &DClassLoader::classRecord },
    { "qcl.lang.DInterface", &DInterface::classRecord },
    { "qcl.lang.DString", &DString::classRecord },
    { "qcl.lang.DSystem", &DSystem::classRecord },
    { "qcl.lang.DThrowable", &DThrowable::classRecord },
    { "qcl.lang.DException", &DException::classRecord },
    { "qcl.lang.DNullPointerException", &DNullPointerException::classRecord },
    { "qcl.lang.DIllegalArgumentException", &DIllegalArgumentException::classRecord },
    { "qcl.lang.DNumberFormatException", &DNumberFormatException::classRecord },
    { "qcl.lang.DIndexOutOfBoundsException", &DIndexOutOfBoundsException::classRecord },
    { "qcl.lang.DArrayIndexOutOfBoundsException", &DArrayIndexOutOfBoundsException::classRecord },
    { "qcl.lang.DStringIndexOutOfBoundsException", &DStringIndexOutOfBoundsException::classRecord },
    { "qcl.lang.DCloneNotSupportedException", &DCloneNotSupportedException::classRecord },
    { "qcl.lang.DClassNotFoundException", &DClassNotFoundException::classRecord },
    { "qcl.lang.DIllegalMonitorStateException", &DIllegalMonitorStateException::classRecord },
    { "qcl.io.DIOException", &qcl::io::DIOException::classRecord },
    { "qcl.io.DEOFException", &qcl::io::DEOFException::classRecord },
    { "qcl.io.DFileNotFoundException", &qcl::io::DFileNotFoundException::classRecord },
    { "qcl.util.DHashtable", &DHashtable::classRecord },
    { "qcl.util.DHashtable.DEnumerator", &DHashtable::DEnumerator::classRecord },
    { "qcl.util.DEnumeration", &DEnumeration::classRecord },
};

// Throws for an unknown name, as forName does. The raw pointer holds no reference and stays valid
// only as long as the registry or a static keeps the record.
DClass* record(const char* name)
{
    return DClass::forName(name).get();
}

} // namespace

TEST(DClass, EveryLibraryRecordRegistersUnderItsName)
{
    DSystem::initialize(0);
    for (const NamedRecord& entry : LIBRARY_RECORDS) {
        SCOPED_TRACE(entry.name);
        // Must end the test on a null record, because the lines below dereference it.
        ASSERT_NE(*entry.record, nullptr);
        EXPECT_EQ(utf8((*entry.record)->getName()), entry.name);
        EXPECT_EQ(DClass::forName(entry.name), *entry.record);
        // Held by the registry and by the class's static.
        EXPECT_EQ((*entry.record)->refCount, 2);
    }
}

TEST(DClass, ForNameOfAStringMatchesItsGetClass)
{
    DSystem::initialize(0);
    DStringPtr text("abc");
    EXPECT_EQ(DClass::forName("qcl.lang.DString").get(), text->getClass());
    EXPECT_EQ(thrownMessage<DClassNotFoundExceptionPtr>([] { DClass::forName("no.Such"); }),
        "class no.Such not found");
}

TEST(DClass, RecordFieldsAfterConstruction)
{
    // Without a base or interfaces the base name is null, but the three interface arrays exist
    // with length 0, so they can be read without a null check.
    DClassPtr plain(new DClass("test.Plain", nullptr, nullptr, false));
    EXPECT_EQ(plain->baseName, nullptr);
    EXPECT_FALSE(plain->isClass);
    EXPECT_EQ(plain->interfaces->length, 0);
    EXPECT_EQ(plain->interfaceOffsets->length, 0);
    EXPECT_EQ(plain->interfaceNames->length, 0);
    EXPECT_EQ(plain->getSuperclass(), nullptr);

    // Each pair is an interface name and its offset, and they land at the same index of two
    // parallel arrays.
    DClassPtr two(new DClass(
        "test.Two", "qcl.lang.DObject", nullptr, true, { { "test.First", 24 }, { "test.Second", 40 } }));
    ASSERT_EQ(two->interfaces->length, 2);
    // The constructor stores only the names; the record slots stay null until getInterfaces
    // resolves them.
    EXPECT_EQ(two->interfaces->data[0], nullptr);
    EXPECT_EQ(utf8(ptrCast<DStringPtr>(two->interfaceNames->data[1])), "test.Second");
    EXPECT_EQ(two->interfaceOffsets->data[0], 24u);
    EXPECT_EQ(two->interfaceOffsets->data[1], 40u);
    EXPECT_EQ(utf8(two->getClassPtr()->getName()), "qcl.lang.DClass");
}

TEST(DClass, UnregisteredBaseIsSilentBeforeStartUpAndThrowsAfter)
{
    const LibraryNotStarted notStarted;
    DClassPtr orphan(new DClass("test.Orphan", "test.NoSuchBase", nullptr, true));
    // Asked twice, because the first miss must not be remembered in a way that changes the second
    // answer.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(orphan->getSuperclass(), nullptr);
        EXPECT_FALSE(orphan->derivesFrom(DObject::classRecord.get()));
    }
    DSystem::initialize(0);
    const std::string expected = "class: test.Orphan baseclass: test.NoSuchBase not found";
    // The second round shows that a failed lookup leaves nothing behind: it throws the same
    // message again instead of returning null.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(thrownMessage<DClassNotFoundExceptionPtr>([&] { orphan->getSuperclass(); }), expected);
        EXPECT_EQ(thrownMessage<DClassNotFoundExceptionPtr>(
                      [&] { orphan->derivesFrom(DObject::classRecord.get()); }),
            expected);
    }
    // Once the base exists it is found and kept.
    DClassPtr base(new DClass("test.NoSuchBase", "qcl.lang.DObject", nullptr, true));
    // The base is registered after the record that names it. That order works because the name is
    // looked up at the call, not in the constructor.
    EXPECT_EQ(orphan->getSuperclass(), base);
    EXPECT_EQ(orphan->superclass, base);
    EXPECT_TRUE(orphan->derivesFrom(DObject::classRecord.get()));
}

TEST(DClass, UnregisteredInterfaceIsSilentBeforeStartUpAndThrowsAfter)
{
    const LibraryNotStarted notStarted;
    // One interface that the library registers and one that doesn't exist yet, to see what a
    // partly successful resolution leaves behind.
    DClassPtr twoFaces(new DClass("test.TwoFaces", "qcl.lang.DObject", nullptr, true,
        { { "qcl.util.DEnumeration", 24 }, { "test.Missing", 40 } }));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(twoFaces->getInterfaces(), nullptr);
    DSystem::initialize(0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(thrownMessage<DClassNotFoundExceptionPtr>([&] { twoFaces->getInterfaces(); }),
            "class: test.TwoFaces interface: test.Missing not found");
        // DEnumeration can be found by now, yet its slot stays null while test.Missing fails, so a
        // caller who catches the exception doesn't see a half-filled array.
        EXPECT_EQ(twoFaces->interfaces->data[0], nullptr);
    }
    DClassPtr missing(new DClass("test.Missing", "qcl.lang.DInterface", nullptr, false));
    DClassArrayPtr resolved = twoFaces->getInterfaces();
    // The result is the record's own array, not a copy, so writing to it would change the record.
    EXPECT_EQ(resolved, twoFaces->interfaces);
    EXPECT_EQ(resolved->data[0], DEnumeration::classRecord);
    EXPECT_EQ(resolved->data[1], missing);
    EXPECT_TRUE(twoFaces->derivesFrom(missing.get()));
}

TEST(DClass, DerivesFromFollowsInterfacesAndBaseNames)
{
    DSystem::initialize(0);
    struct Case {
        const char* from;
        const char* to;
        bool expected;
    };
    // The relation is reflexive (DString to DString) and runs one way only (DObject to DString is
    // false). It also continues through an interface's own base: DEnumerator reaches DInterface by
    // way of DEnumeration, while DEnumeration itself does not reach DObject.
    const Case cases[] = {
        // The record names another base than the class tree.
        { "qcl.lang.DNumberFormatException", "qcl.lang.DIllegalArgumentException", true },
        { "qcl.lang.DNumberFormatException", "qcl.lang.DException", true },
        { "qcl.lang.DNullPointerException", "qcl.lang.DIllegalArgumentException", false },
        { "qcl.io.DFileNotFoundException", "qcl.lang.DThrowable", true },
        { "qcl.util.DHashtable.DEnumerator", "qcl.util.DEnumeration", true },
        { "qcl.util.DHashtable.DEnumerator", "qcl.lang.DInterface", true },
        { "qcl.util.DHashtable.DEnumerator", "qcl.lang.DObject", true },
        { "qcl.util.DHashtable", "qcl.util.DEnumeration", false },
        { "qcl.util.DEnumeration", "qcl.lang.DObject", false },
        { "qcl.lang.DObject", "qcl.lang.DString", false },
        { "qcl.lang.DString", "qcl.lang.DString", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(record(c.from)->derivesFrom(record(c.to)), c.expected);
    }
}

TEST(DClass, IsInstanceAsksTheObjectsRecord)
{
    DSystem::initialize(0);
    DObjectPtr failure(new DNumberFormatException());
    // The pointer's static type is only DObject, so the answer has to come from the object's own
    // record, following the base named there.
    EXPECT_TRUE(DIllegalArgumentException::classRecord->isInstance(failure));
    EXPECT_TRUE(DObject::classRecord->isInstance(failure));
    EXPECT_FALSE(DString::classRecord->isInstance(failure));
    // A null object is an error here, not an instance of nothing that would give false.
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([] { DString::classRecord->isInstance(DObjectPtr()); }),
        "null DObject pointer");
}

TEST(DClass, NewInstanceAdoptsTheFactorysObject)
{
    DObjectPtr made = DException::classRecord->newInstance();
    ASSERT_NE(made, nullptr);
    // The new object arrives with the returned pointer as its only owner; a count of 2 would mean
    // that it is never freed.
    EXPECT_EQ(made->refCount, 1);
    EXPECT_EQ(made->getClass(), DException::classRecord.get());
    // A record may be unable to make an object, and then the result is null rather than an
    // exception, so callers must check it.
    EXPECT_EQ(DString::classRecord->newInstance(), nullptr);
}
