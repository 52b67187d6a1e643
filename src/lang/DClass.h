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
// per directly implemented interface, the interface's name and part offset.
class DClass : public DObject {
public:
    static constexpr const char* CLASS_NAME = "DClass";
    using Factory = DObject* (*)();

    DClass(const DStringPtr& className, const DStringPtr& baseClassName, Factory classFactory,
           bool isAClass, std::initializer_list<DInterfaceEntry> interfaceList = {});
    ~DClass() override;

    DStringPtr getName() const { return name; }
    // Whether the record of obj's class derives from this one; a null obj fails in the guard.
    bool isInstance(const DObjectPtr& obj);
    bool derivesFrom(DClass* target);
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

} // namespace lang
} // namespace qcl

#endif
