#include "game/physics/Constraint.h"

using namespace qcl::lang;

DClassPtr Constraint::classRecord;

Constraint::Constraint()
    : restLength(0)
    , restSq(0)
    , restSqRaw(0)
    , baseAngle(0)
{
}

// Releases the list neighbours, then the three particles.
Constraint::~Constraint()
{
    prev = nullptr;
    next = nullptr;
    c = nullptr;
    b = nullptr;
    a = nullptr;
}

DClass* Constraint::getClass()
{
    return classRecord.get();
}

void Constraint::initStatics(int init, int)
{
    if (init == STATICS_BUILD)
        classRecord = new DClass("Constraint", "qcl.lang.DObject", nullptr, true);
    else
        classRecord = nullptr;
}
