/*
 * Keeps class records in a hashtable keyed by their dotted name. Records enter themselves from
 * their constructor through getSystemClassLoader, which makes the loader on first use, so the
 * first record needs none made beforehand. Lookups then read the same table.
 */
#include "lang/DClassLoader.h"

#include "lang/DExceptions.h"

namespace qcl {
namespace lang {

DClassPtr DClassLoader::classRecord;
DClassLoader* DClassLoader::systemClassLoader = nullptr;

namespace {

constexpr int REGISTRY_CAPACITY = 200;
constexpr float REGISTRY_LOAD_FACTOR = 0.75f;

} // namespace

DClassLoader::DClassLoader()
    : classes(new qcl::util::DHashtable(REGISTRY_CAPACITY, REGISTRY_LOAD_FACTOR))
{
}

DClassLoader::~DClassLoader() = default;

DClassLoaderPtr DClassLoader::getSystemClassLoader()
{
    if (systemClassLoader == nullptr) {
        systemClassLoader = new DClassLoader();
        // This reference belongs to the raw static pointer. Without it the count would drop to
        // zero once the first returned DClassLoaderPtr goes away, leaving the static pointer
        // dangling.
        systemClassLoader->addReference();
    }
    return DClassLoaderPtr(systemClassLoader);
}

void DClassLoader::registerClass(const DClassPtr& record)
{
    classes->put(record->name, record);
}

DClassPtr DClassLoader::findClass(const DStringPtr& className)
{
    return ptrCast<DClassPtr>(classes->get(className));
}

DClassPtr DClassLoader::loadClass(const DStringPtr& className)
{
    DClassPtr record = findClass(className);
    if (record == nullptr) {
        DStringPtr message = "class " + className + " not found";
        throw DClassNotFoundExceptionPtr(new DClassNotFoundException(message));
    }
    return record;
}

DClass* DClassLoader::getClass()
{
    return classRecord.get();
}

void DClassLoader::initStatics(int init, int)
{
    // Only the loader's record is made or dropped here; the loader instance and its table are
    // untouched by either pass.
    buildClassRecord(classRecord, init, "qcl.lang.DClassLoader", "qcl.lang.DObject", nullptr, true);
}

} // namespace lang
} // namespace qcl
