#ifndef QCL_NIO_REGIONLOCKS_H
#define QCL_NIO_REGIONLOCKS_H

#include <cstdint>

namespace qcl {
namespace nio {
namespace channels {

// The byte regions that this process holds locked, kept per file (device and inode) so that a
// second overlapping lock is refused whichever handle asks. Each region is also an
// open-file-description lock of the system, which other processes see.

// Locks [position, position + size) of the file behind handle for owner; false when the region
// is empty or negative, overlaps a region held in this process, or the system refuses it.
bool lockRegion(const void* owner, int handle, bool writable, std::int64_t position, std::int64_t size);

// Unlocks the region that owner locked with exactly this position and size; otherwise nothing.
void unlockRegion(const void* owner, int handle, std::int64_t position, std::int64_t size);

// Forgets every region of owner, whose handle is being closed (the system drops its locks then).
void forgetRegions(const void* owner);

} // namespace channels
} // namespace nio
} // namespace qcl

#endif
