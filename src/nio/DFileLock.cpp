#include "nio/DFileLock.h"

#include "lang/DClass.h"

namespace qcl {
namespace nio {
namespace channels {

lang::DClassPtr DFileLock::classRecord;

DFileLock::DFileLock(
    const DFileChannelPtr& channel, std::int64_t regionPosition, std::int64_t regionSize, bool)
    : file(channel->file)
    , position(regionPosition)
    , size(regionSize)
{
}

DFileLock::~DFileLock() = default;

void DFileLock::release()
{
    if (file != nullptr)
        file->unlockRegion(position, size);
}

void DFileLock::finalize()
{
    release();
}

lang::DClass* DFileLock::getClass()
{
    return classRecord.get();
}

void DFileLock::initStatics(int init, int)
{
    // The record's name has no "channels" part; stored records and lookups use it so.
    if (init == lang::STATICS_BUILD)
        classRecord = new lang::DClass("qcl.nio.DFileLock", "qcl.lang.DObject", nullptr, true);
    else
        classRecord = nullptr;
}

} // namespace channels
} // namespace nio
} // namespace qcl
