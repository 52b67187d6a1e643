/*
 * Turns an object into a counted pointer to one of its interface parts. The object's own class
 * record finds the part, and a missing part becomes an exception that names both classes.
 */
#include "lang/DInterface.h"

#include "lang/DClass.h"
#include "lang/DExceptions.h"

namespace qcl {
namespace lang {

DClassPtr DInterface::classRecord;

DInterface::~DInterface() = default;

DClass* DInterface::getClass()
{
    return classRecord.get();
}

DInterfacePtr DInterface::cast(DObject* obj, DClass* target)
{
    if (obj == nullptr)
        return DInterfacePtr();
    // Adopts a new object, so that a failed cast frees it.
    const DObjectPtr held(obj);
    DClassPtr record = obj->getClassPtr();
    void* part = record->castToInterface(obj, target);
    if (part == nullptr) {
        DStringPtr message = "Illegal class {" + record->getName() + "} to interface {"
            + DClassPtr(target)->getName() + "} casting";
        throw DExceptionPtr(new DException(message));
    }
    // The result takes its reference on the owner before `held` drops its own, so a new object's
    // count goes 1, 2, 1 and never touches 0.
    return DInterfacePtr(static_cast<DInterface*>(part));
}

DInterfacePtr DInterface::cast(const DObjectPtr& obj, DClass* target)
{
    return cast(obj.get(), target);
}

void DInterface::initStatics(int init, int)
{
    buildClassRecord(classRecord, init, "qcl.lang.DInterface", nullptr, nullptr, false);
}

void DInterfacePtr::throwNullPointer(const char* interfaceName)
{
    DObjectPtr::throwNullPointer(interfaceName);
}

} // namespace lang
} // namespace qcl
