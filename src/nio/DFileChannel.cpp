/*
 * Hands out lock objects for regions of one random-access file. tryLock asks the file for the
 * region and wraps a granted one in a DFileLock; lock makes the same request, so it too returns
 * null on refusal.
 */
#include "nio/DFileChannel.h"

#include <limits>

#include "lang/DClass.h"
#include "nio/DFileLock.h"

namespace qcl {
namespace nio {
namespace channels {

lang::DClassPtr DFileChannel::classRecord;

DFileChannel::DFileChannel(const io::DRandomAccessFilePtr& channelFile)
    : file(channelFile)
{
}

DFileChannel::~DFileChannel() = default;

DFileLockPtr DFileChannel::tryLock(std::int64_t position, std::int64_t size, bool shared)
{
    if (!file->lockRegion(position, size, shared))
        return nullptr;
    return DFileLockPtr(new DFileLock(DFileChannelPtr(this), position, size, shared));
}

DFileLockPtr DFileChannel::lock()
{
    // From 0 with the largest size, the region also spans bytes appended later.
    return tryLock(0, std::numeric_limits<std::int64_t>::max(), false);
}

lang::DClass* DFileChannel::getClass()
{
    return classRecord.get();
}

void DFileChannel::initStatics(int init, int)
{
    lang::buildClassRecord(
        classRecord, init, "qcl.nio.channels.DFileChannel", "qcl.lang.DObject", nullptr, true);
}

} // namespace channels
} // namespace nio
} // namespace qcl
