#ifndef QCL_NIO_DFILECHANNEL_H
#define QCL_NIO_DFILECHANNEL_H

#include <cstdint>

#include "io/DRandomAccessFile.h"

namespace qcl {
namespace nio {
namespace channels {

class DFileLock;
using DFileLockPtr = lang::DPtr<DFileLock, lang::DObjectPtr>;

// Locks regions of a random-access file; made by DRandomAccessFile::getChannel.
class DFileChannel : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DFileChannel";

    explicit DFileChannel(const io::DRandomAccessFilePtr& channelFile);
    ~DFileChannel() override;

    // A lock on the region, or null when it is held already or the file is closed.
    virtual DFileLockPtr tryLock(std::int64_t position, std::int64_t size, bool shared);
    // The whole file from byte 0, exclusively.
    DFileLockPtr lock();

    lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    io::DRandomAccessFilePtr file;
};

} // namespace channels
} // namespace nio
} // namespace qcl

#endif
