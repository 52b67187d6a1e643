/*
 * Implements a display that is never handed to an application: getDisplay returns null and
 * setCurrent ignores its argument. Code written against it must cope with the null; a Display
 * object comes only from the constructor or newInstance.
 */
#include "microedition/lcdui/Display.h"

namespace javax {
namespace microedition {
namespace lcdui {

using namespace qcl::lang;

DClassPtr Display::classRecord;

Display::Display() = default;

Display::~Display() = default;

DClass* Display::getClass()
{
    return classRecord.get();
}

DisplayPtr Display::getDisplay(const midlet::MIDletPtr&)
{
    return nullptr;
}

void Display::setCurrent(const DObjectPtr&) { }

DObject* Display::newInstance()
{
    return new Display();
}

void Display::initStatics(int init, int)
{
    buildClassRecord(classRecord, init, "javax.microedition.lcdui.Display", "qcl.lang.DObject",
        Display::newInstance, true);
}

} // namespace lcdui
} // namespace microedition
} // namespace javax
