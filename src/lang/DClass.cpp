#include "lang/DClass.h"

#include "io/DResourceRoot.h"

namespace qcl {
namespace lang {

DClassPtr DClass::classRecord;

DClass::DClass(const DStringPtr& className, const DStringPtr& baseClassName, Factory classFactory,
               bool isAClass, std::initializer_list<DInterfaceEntry> interfaceList)
    : factory(classFactory), isClass(isAClass)
{
    const int count = static_cast<int>(interfaceList.size());
    interfaceNames = new DObjectArray(count);
    interfaceOffsets = new DuintArray(count);
    interfaces = new DClassArray(count);
    int i = 0;
    for (const DInterfaceEntry& entry : interfaceList) {
        interfaceNames->data[i] = new DString(entry.name);
        interfaceOffsets->data[i] = entry.offset;
        ++i;
    }
    name = className;
    baseName = baseClassName;
}

DClass::~DClass() = default;

bool DClass::isInstance(const DObjectPtr& obj)
{
    return obj->getClass()->derivesFrom(this);
}

bool DClass::derivesFrom(DClass* target)
{
    return this == target;
}

DClass* DClass::getClass()
{
    return classRecord.get();
}

void DClass::initStatics(int init, int)
{
    if (init == STATICS_BUILD)
        classRecord = new DClass("qcl.lang.DClass", "qcl.lang.DObject", nullptr, true);
    else
        classRecord = nullptr;
}

io::DInputStreamPtr DClass::getResourceAsStream(const DStringPtr& name)
{
    return io::openResource(name);
}

} // namespace lang
} // namespace qcl
