#include "game/content/Lang.h"

using namespace qcl::lang;

DClassPtr Lang::classRecord;
DStringArrayPtr Lang::texts;

Lang::Lang() = default;

Lang::~Lang() = default;

DClass* Lang::getClass()
{
    return classRecord.get();
}

DObject* Lang::newInstance()
{
    return new Lang();
}

void Lang::initStatics(int init, int)
{
    if (init == STATICS_BUILD) {
        classRecord = new DClass("Lang", "qcl.lang.DObject", newInstance, true);
        texts = new DStringArray(TEXT_COUNT);
    } else {
        texts = nullptr;
        classRecord = nullptr;
    }
}
