#ifndef QCL_NIO_DFILELOCK_H
#define QCL_NIO_DFILELOCK_H

#include <cstdint>

#include "nio/DFileChannel.h"

namespace qcl {
namespace nio {
namespace channels {

// A locked region of a file, held until release or until the last reference goes.
class DFileLock : public lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "DFileLock";

    // Keeps the channel's file, not the channel. The shared flag is not kept.
    DFileLock(
        const DFileChannelPtr& channel, std::int64_t regionPosition, std::int64_t regionSize, bool shared);
    ~DFileLock() override;

    // Unlocks the region; a second call asks again and is refused silently.
    virtual void release();
    void finalize() override;

    lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static lang::DClassPtr classRecord;

    io::DRandomAccessFilePtr file;
    std::int64_t position;
    std::int64_t size;
};

} // namespace channels
} // namespace nio
} // namespace qcl

#endif
