/*
 * Keeps the one class record, built by initStatics, that getClass returns without giving up
 * ownership.
 */
#include "game/ui/Button.h"

using namespace qcl::lang;

DClassPtr Button::classRecord;

Button::~Button() = default;

DClass* Button::getClass()
{
    return classRecord.get();
}

void Button::initStatics(int init, int)
{
    buildClassRecord(classRecord, init, "Button", "qcl.lang.DObject", nullptr, true);
}
