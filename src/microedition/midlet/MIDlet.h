#ifndef PELLUMO_MICROEDITION_MIDLET_MIDLET_H
#define PELLUMO_MICROEDITION_MIDLET_MIDLET_H

#include "lang/DClass.h"

namespace javax {
namespace microedition {
namespace midlet {

// The base of the game's application class. The host drives the game's canvas directly, so
// there is no life cycle to run here; the game's subclass adds its own start, pause and
// destroy operations.
class MIDlet : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "MIDlet";

    MIDlet();
    ~MIDlet() override;

    qcl::lang::DClass* getClass() override;
    // Nothing to tell: the host's loop ends through its quit request.
    void notifyDestroyed();

    static qcl::lang::DObject* newInstance();
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;
};

using MIDletPtr = qcl::lang::DPtr<MIDlet, qcl::lang::DObjectPtr>;

} // namespace midlet
} // namespace microedition
} // namespace javax

#endif
