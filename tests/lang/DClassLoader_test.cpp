/*
 * Tests the single registry that maps class names to class records. Constructing a DClass enters
 * it there, findClass answers an unknown name with null, and loadClass throws instead. Names match
 * by their characters only after DSystem::initialize, so a test that looks up by a fresh string
 * has to call it first.
 */
#include <gtest/gtest.h>

#include "lang/DClass.h"
#include "lang/DClassLoader.h"
#include "lang/DExceptions.h"
#include "lang/DSystem.h"
#include "support/LibraryState.h"
#include "support/ThrowHelpers.h"

using namespace qcl::lang;

TEST(DClassLoader, OneRegistryOfCapacity200)
{
    DClassLoaderPtr loader = DClassLoader::getSystemClassLoader();
    EXPECT_EQ(DClassLoader::getSystemClassLoader(), loader);
    EXPECT_EQ(loader->classes->loadFactor, 0.75f);
    // The threshold is capacity times load factor: 200 * 0.75 = 150.
    EXPECT_EQ(loader->classes->threshold, 150);
    // Every record of the library fits without a rehash.
    EXPECT_EQ(loader->classes->capacity, 200);
    EXPECT_GT(loader->classes->count, 20);
    EXPECT_EQ(utf8(loader->getClassPtr()->getName()), "qcl.lang.DClassLoader");
}

TEST(DClassLoader, FindAndLoadByName)
{
    DSystem::initialize(0);
    DClassLoaderPtr loader = DClassLoader::getSystemClassLoader();
    EXPECT_EQ(loader->findClass("qcl.lang.DString"), DString::classRecord);
    EXPECT_EQ(loader->loadClass("qcl.lang.DString"), DString::classRecord);
    EXPECT_EQ(loader->findClass("qcl.lang.NoSuchClass"), nullptr);
    EXPECT_EQ(thrownMessage<DClassNotFoundExceptionPtr>([&] { loader->loadClass("qcl.lang.NoSuchClass"); }),
        "class qcl.lang.NoSuchClass not found");
}

TEST(DClassLoader, NamesMatchOnlyByIdentityBeforeStartUp)
{
    const LibraryNotStarted notStarted;
    DClassLoaderPtr loader = DClassLoader::getSystemClassLoader();
    // The registry's key is the record's own name string.
    EXPECT_EQ(loader->findClass(DString::classRecord->name), DString::classRecord);
    // This argument becomes a new string with the same characters but another identity, so the
    // lookup misses although the record is registered.
    EXPECT_EQ(loader->findClass("qcl.lang.DString"), nullptr);
    EXPECT_EQ(thrownMessage<DClassNotFoundExceptionPtr>([&] { loader->loadClass("qcl.lang.DString"); }),
        "class qcl.lang.DString not found");
}

TEST(DClassLoader, ASecondRecordUnderANameReplacesTheFirst)
{
    DSystem::initialize(0);
    DClassPtr first(new DClass("test.Twice", "qcl.lang.DObject", nullptr, true));
    // One reference is the local pointer, the other the registry's.
    EXPECT_EQ(first->refCount, 2);
    // Counted after the first record is in, so an unchanged count later means that its entry was
    // reused, not that a second one was added.
    const int recordCount = DClassLoader::getSystemClassLoader()->classes->count;
    DClassPtr second(new DClass("test.Twice", "qcl.lang.DObject", nullptr, true));
    EXPECT_EQ(DClass::forName("test.Twice"), second);
    // The registry has let go of the first record; only the local pointer still keeps it alive.
    EXPECT_EQ(first->refCount, 1);
    EXPECT_EQ(DClassLoader::getSystemClassLoader()->classes->count, recordCount);
}
