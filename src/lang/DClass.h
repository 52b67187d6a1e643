#ifndef QCL_LANG_DCLASS_H
#define QCL_LANG_DCLASS_H

#include <initializer_list>

#include "lang/DArrays.h"
#include "lang/DString.h"

namespace qcl {
namespace io {
class DInputStream;
} // namespace io

namespace lang {

// One directly implemented interface of a class: its record name and the byte offset of its
// interface part inside an object.
struct DInterfaceEntry {
    const char* name;
    unsigned offset;
};

// The run-time record of a class: its dotted name, its base's name, an optional factory and,
// per directly implemented interface, the interface's name and part offset. Records name one
// another only; superclass and interface records are looked up in the registry when first asked
// for. Before DSystem::initialized such a lookup that fails answers null; afterwards it throws.
class DClass : public DObject {
public:
    static constexpr const char* CLASS_NAME = "DClass";
    using Factory = DObject* (*)();

    // Builds the record and registers it under its name; the registry keeps it to the end of
    // the process.
    DClass(const DStringPtr& className, const DStringPtr& baseClassName, Factory classFactory, bool isAClass,
        std::initializer_list<DInterfaceEntry> interfaceList = {});
    ~DClass() override;

    DStringPtr getName() const { return name; }
    // The base class's record; null for a root, or while the base is not registered before the
    // library is initialized.
    DClassPtr getSuperclass();
    // The records of the directly implemented interfaces (the record's own array); null while a
    // name is not registered before the library is initialized.
    DClassArrayPtr getInterfaces();
    // Whether target is this record or is reached through the interfaces and the base chain.
    bool derivesFrom(DClass* target);
    // Whether the record of obj's class derives from this one; a null obj fails in the guard.
    bool isInstance(const DObjectPtr& obj);
    // The address of obj's interface part for the interface target, borrowed; null when obj is
    // null or its class does not implement target. Called on the record of obj's class.
    void* castToInterface(DObject* obj, DClass* target);
    // A new instance from the factory; null for a record without one.
    DObjectPtr newInstance();
    // The record registered under name; throws DClassNotFoundException when there is none.
    static DClassPtr forName(const DStringPtr& className);

    DClass* getClass() override;

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;

    DStringPtr name;
    DClassPtr superclass;
    DStringPtr baseName;
    Factory factory;
    DClassArrayPtr interfaces;
    DuintArrayPtr interfaceOffsets;
    DObjectArrayPtr interfaceNames;
    bool isClass;

    // Opens the resource file name (one leading "/" dropped) in the folder that holds res/; the
    // record it is called on plays no part.
    DPtr<io::DInputStream, DObjectPtr> getResourceAsStream(const DStringPtr& name);
};

// The statics pass of a class that keeps only its record: the build pass makes and registers the
// record, the release pass drops it.
void buildClassRecord(DClassPtr& record, int init, const DStringPtr& className,
    const DStringPtr& baseClassName, DClass::Factory classFactory = nullptr, bool isAClass = true,
    std::initializer_list<DInterfaceEntry> interfaceList = {});

} // namespace lang
} // namespace qcl

#endif
