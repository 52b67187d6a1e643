/*
 * Gives the application base class its class record, with newInstance as the factory that makes a
 * plain object. The constructor, the destructor and notifyDestroyed add no work of their own.
 */
#include "microedition/midlet/MIDlet.h"

namespace javax {
namespace microedition {
namespace midlet {

using namespace qcl::lang;

DClassPtr MIDlet::classRecord;

MIDlet::MIDlet() = default;

MIDlet::~MIDlet() = default;

DClass* MIDlet::getClass()
{
    return classRecord.get();
}

void MIDlet::notifyDestroyed() { }

DObject* MIDlet::newInstance()
{
    return new MIDlet();
}

void MIDlet::initStatics(int init, int)
{
    buildClassRecord(
        classRecord, init, "javax.microedition.midlet.MIDlet", "qcl.lang.DObject", MIDlet::newInstance, true);
}

} // namespace midlet
} // namespace microedition
} // namespace javax
