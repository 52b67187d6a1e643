/*
 * Builds class records and answers type questions by walking them. A record starts out with names
 * only; getSuperclass and getInterfaces turn these into records through the system class loader
 * and keep what they find. derivesFrom and castToInterface recurse over those two, interfaces
 * first and then the base, and isInstance starts from the record of the object's class.
 */
#include "lang/DClass.h"

#include "io/ResourceRoot.h"
#include "lang/DClassLoader.h"
#include "lang/DExceptions.h"
#include "lang/DSystem.h"

namespace qcl {
namespace lang {

DClassPtr DClass::classRecord;

namespace {

// The record in one slot of an interface array; a null slot fails in the class null guard.
DClass* recordAt(const DClassArrayPtr& list, int index)
{
    DObject* slot = list->data[index].get();
    if (slot == nullptr)
        DObjectPtr::throwNullPointer(DClass::CLASS_NAME);
    // The cast is unchecked, so the slots may hold nothing but DClass records; getInterfaces fills
    // them from the registry.
    return static_cast<DClass*>(slot);
}

} // namespace

DClass::DClass(const DStringPtr& className, const DStringPtr& baseClassName, Factory classFactory,
    bool isAClass, std::initializer_list<DInterfaceEntry> interfaceList)
    : factory(classFactory)
    , isClass(isAClass)
{
    const int count = static_cast<int>(interfaceList.size());
    // The three arrays run in parallel: index i stands for the same interface in each. The record
    // slots stay null until getInterfaces resolves them.
    interfaceNames = new DObjectArray(count);
    interfaceOffsets = new DuintArray(count);
    interfaces = new DClassArray(count);
    int i = 0;
    for (const DInterfaceEntry& entry : interfaceList) {
        interfaceNames->data[i] = new DString(entry.name);
        interfaceOffsets->data[i] = entry.offset;
        ++i;
    }
    // The name must be set before registerClass below, which uses it as the key.
    name = className;
    baseName = baseClassName;
    // The record leaves with the registry's reference only. The extra count is dropped by hand:
    // should registering throw, the failing new-expression frees the object, not a release.
    addReference();
    DClassLoader::getSystemClassLoader()->registerClass(DClassPtr(this));
    --refCount;
}

DClass::~DClass() = default;

DClassPtr DClass::getSuperclass()
{
    // A null base name marks a root, so its null superclass is a final answer and not a failed
    // lookup.
    if (superclass != nullptr || baseName == nullptr)
        return superclass;
    superclass = DClassLoader::getSystemClassLoader()->findClass(baseName);
    // Before initialization the null is returned but not final: superclass stays unset, so the
    // next call looks the name up again.
    if (superclass == nullptr && DSystem::initialized) {
        DStringPtr message = "class: " + name + " baseclass: " + baseName + " not found";
        throw DClassNotFoundExceptionPtr(new DClassNotFoundException(message));
    }
    return superclass;
}

DClassArrayPtr DClass::getInterfaces()
{
    const int count = interfaces->length;
    // After a call the first slot stands for the whole array, as it stays set only when every name
    // was found. The count is tested first because an empty array has no slot 0 to read.
    if (count == 0 || interfaces->data[0] != nullptr)
        return interfaces;
    DClassLoaderPtr loader = DClassLoader::getSystemClassLoader();
    for (int i = 0; i < count; ++i) {
        DStringPtr interfaceName = ptrCast<DStringPtr>(interfaceNames->data[i]);
        interfaces->data[i] = loader->findClass(interfaceName);
        if (interfaces->data[i] != nullptr)
            continue;
        // Only a cleared first slot makes the next call resolve again, so it is cleared on
        // either path; otherwise a later call would hand out an array with a null slot.
        interfaces->data[0] = nullptr;
        if (!DSystem::initialized)
            return DClassArrayPtr();
        DStringPtr message = "class: " + name + " interface: " + interfaceName + " not found";
        throw DClassNotFoundExceptionPtr(new DClassNotFoundException(message));
    }
    return interfaces;
}

bool DClass::derivesFrom(DClass* target)
{
    if (this == target)
        return true;
    DClassArrayPtr list = getInterfaces();
    // A null list means that some interface is not registered yet. The search then goes on with
    // the base alone, so before initialization a false answer may become true later.
    if (list != nullptr) {
        for (int i = 0; i < list->length; ++i) {
            if (recordAt(list, i)->derivesFrom(target))
                return true;
        }
    }
    DClassPtr base = getSuperclass();
    return base != nullptr && base->derivesFrom(target);
}

bool DClass::isInstance(const DObjectPtr& obj)
{
    return DClassPtr(obj->getClass())->derivesFrom(this);
}

void* DClass::castToInterface(DObject* obj, DClass* target)
{
    if (obj == nullptr)
        return nullptr;
    // The recursion ends here with the unshifted address; offsets are added on the way back.
    if (this == target)
        return obj;
    DClassArrayPtr list = getInterfaces();
    if (list != nullptr) {
        for (int i = 0; i < list->length; ++i) {
            void* part = recordAt(list, i)->castToInterface(obj, target);
            // Each level adds the offset of the interface it went through. If a class holds the
            // part of interface A at 16 and A's record lists B at 8, a cast to B returns obj, then
            // obj + 8, then obj + 24.
            if (part != nullptr)
                return static_cast<unsigned char*>(part) + interfaceOffsets->data[i];
        }
    }
    DClassPtr base = getSuperclass();
    // Nothing is added for a base, so the base part has to start at the same address as the
    // object.
    return base != nullptr ? base->castToInterface(obj, target) : nullptr;
}

DObjectPtr DClass::newInstance()
{
    if (factory == nullptr)
        return DObjectPtr();
    return DObjectPtr(factory());
}

DClassPtr DClass::forName(const DStringPtr& className)
{
    return DClassLoader::getSystemClassLoader()->loadClass(className);
}

DClass* DClass::getClass()
{
    return classRecord.get();
}

void DClass::initStatics(int init, int)
{
    buildClassRecord(classRecord, init, "qcl.lang.DClass", "qcl.lang.DObject", nullptr, true);
}

io::DInputStreamPtr DClass::getResourceAsStream(const DStringPtr& name)
{
    return io::openResource(name);
}

void buildClassRecord(DClassPtr& record, int init, const DStringPtr& className,
    const DStringPtr& baseClassName, DClass::Factory classFactory, bool isAClass,
    std::initializer_list<DInterfaceEntry> interfaceList)
{
    // Any init value other than STATICS_BUILD releases. That gives up only this reference; the
    // registry still holds its own, so the record outlives the release pass.
    if (init == STATICS_BUILD)
        record = new DClass(className, baseClassName, classFactory, isAClass, interfaceList);
    else
        record = nullptr;
}

} // namespace lang
} // namespace qcl
