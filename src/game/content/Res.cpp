/*
 * Makes blank Res records, whose sizes, ttl, offset and alias index start at -1, and gives the
 * class record the function that creates them.
 */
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
    buildClassRecord(classRecord, init, "Res", "qcl.lang.DObject", newInstance, true);
}
