#include "lang/DSystem.h"

#include "lang/DClass.h"

namespace qcl {
namespace lang {

DClassPtr DSystem::classRecord;
int DSystem::flags = 0;
bool DSystem::threadsEnabled = false;
bool DSystem::initialized = false;

void DSystem::initialize(int libraryFlags)
{
    flags = libraryFlags;
    threadsEnabled = (libraryFlags & THREADS) != 0;
    initialized = true;
}

void DSystem::shutdown()
{
}

void DSystem::initStatics(int init, int)
{
    if (init == STATICS_BUILD)
        classRecord = new DClass("qcl.lang.DSystem", "qcl.lang.DObject", nullptr, true);
    else
        classRecord = nullptr;
}

} // namespace lang
} // namespace qcl
