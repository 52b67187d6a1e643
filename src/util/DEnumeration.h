#ifndef QCL_UTIL_DENUMERATION_H
#define QCL_UTIL_DENUMERATION_H

#include "lang/DClass.h"
#include "lang/DInterface.h"

namespace qcl {
namespace util {

// The library's enumeration interface: hands out the elements one by one, null past the end.
class DEnumeration : public lang::DInterface {
public:
    static constexpr const char* CLASS_NAME = "DEnumeration";

    explicit DEnumeration(lang::DObject* ownerObject) noexcept
        : DInterface(ownerObject)
    {
    }

    // The interface's own record; an implementing object answers with its own.
    lang::DClass* getClass() override { return classRecord.get(); }
    virtual bool hasMoreElements() = 0;
    // The next element with a reference added, or null when there is none.
    virtual lang::DObjectPtr nextElement() = 0;

    static void initStatics(int init, int)
    {
        if (init == lang::STATICS_BUILD)
            classRecord = new lang::DClass("qcl.util.DEnumeration", "qcl.lang.DInterface", nullptr, false);
        else
            classRecord = nullptr;
    }
    static inline lang::DClassPtr classRecord;
};

using DEnumerationPtr = lang::DPtr<DEnumeration, lang::DInterfacePtr>;

} // namespace util
} // namespace qcl

#endif
