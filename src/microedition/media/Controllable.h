#ifndef MIDP_MEDIA_CONTROLLABLE_H
#define MIDP_MEDIA_CONTROLLABLE_H

#include "lang/DClass.h"
#include "lang/DInterface.h"

namespace javax {
namespace microedition {
namespace media {

// An object that hands out controls. Declared for the game's types only: nothing implements it.
class Controllable : public qcl::lang::DInterface {
public:
    static constexpr const char* CLASS_NAME = "Controllable";

    explicit Controllable(qcl::lang::DObject* ownerObject) noexcept
        : DInterface(ownerObject)
    {
    }

    qcl::lang::DClass* getClass() override;
    virtual qcl::lang::DObjectPtr getControl(const qcl::lang::DStringPtr& controlType) = 0;
    virtual qcl::lang::DObjectArrayPtr getControls() = 0;

    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;
};

using ControllablePtr = qcl::lang::DPtr<Controllable, qcl::lang::DInterfacePtr>;

} // namespace media
} // namespace microedition
} // namespace javax

#endif
