#include "game/content/Res.h"

using namespace qcl::lang;

DClassPtr Res::classRecord;

Res::Res()
    : type(0)
    , frameWidth(-1)
    , frameHeight(-1)
    , ttl(-1)
    , offset(-1)
    , isAlias(false)
    , aliasIndex(-1)
{
}

Res::~Res() = default;

DClass* Res::getClass()
{
    return classRecord.get();
}

DObject* Res::newInstance()
{
    return new Res();
}

void Res::initStatics(int init, int)
{
    if (init == STATICS_BUILD)
        classRecord = new DClass("Res", "qcl.lang.DObject", newInstance, true);
    else
        classRecord = nullptr;
}
