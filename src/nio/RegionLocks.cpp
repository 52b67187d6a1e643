#include "nio/RegionLocks.h"

#include <algorithm>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace qcl {
namespace nio {
namespace channels {

namespace {

constexpr std::int64_t LARGEST_OFFSET = std::numeric_limits<std::int64_t>::max();

struct Region {
    dev_t device;
    ino_t inode;
    const void* owner;
    std::int64_t position;
    std::int64_t size;
    std::int64_t end; // one past the last byte, held at the largest offset
};

std::mutex tableLock;
std::vector<Region>& heldRegions()
{
    static std::vector<Region> regions;
    return regions;
}

std::int64_t regionEnd(std::int64_t position, std::int64_t size)
{
    return size > LARGEST_OFFSET - position ? LARGEST_OFFSET : position + size;
}

// One lock request of the system for the region; a region that reaches the largest offset is
// asked as "to the end and beyond" (length 0), the one form that cannot overflow.
bool systemLock(int handle, short type, std::int64_t position, std::int64_t end)
{
    struct flock request = {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_start = static_cast<off_t>(position);
    request.l_len = end == LARGEST_OFFSET ? 0 : static_cast<off_t>(end - position);
    request.l_pid = 0;
    return fcntl(handle, F_OFD_SETLK, &request) == 0;
}

} // namespace

bool lockRegion(const void* owner, int handle, bool writable, std::int64_t position, std::int64_t size)
{
    if (position < 0 || size <= 0)
        return false;
    struct stat info;
    if (fstat(handle, &info) != 0)
        return false;
    const std::int64_t end = regionEnd(position, size);
    std::lock_guard<std::mutex> guard(tableLock);
    std::vector<Region>& regions = heldRegions();
    for (const Region& held : regions) {
        if (held.device == info.st_dev && held.inode == info.st_ino && held.position < end
            && position < held.end)
            return false;
    }
    // A write lock needs a handle open for writing; a read-only handle takes a read lock, which
    // still keeps other processes from locking the region for writing.
    if (!systemLock(handle, writable ? F_WRLCK : F_RDLCK, position, end))
        return false;
    regions.push_back({ info.st_dev, info.st_ino, owner, position, size, end });
    return true;
}

void unlockRegion(const void* owner, int handle, std::int64_t position, std::int64_t size)
{
    std::lock_guard<std::mutex> guard(tableLock);
    std::vector<Region>& regions = heldRegions();
    const auto found = std::find_if(regions.begin(), regions.end(), [&](const Region& held) {
        return held.owner == owner && held.position == position && held.size == size;
    });
    if (found == regions.end())
        return;
    systemLock(handle, F_UNLCK, found->position, found->end);
    regions.erase(found);
}

void forgetRegions(const void* owner)
{
    std::lock_guard<std::mutex> guard(tableLock);
    std::vector<Region>& regions = heldRegions();
    regions.erase(std::remove_if(regions.begin(), regions.end(),
                      [owner](const Region& held) { return held.owner == owner; }),
        regions.end());
}

} // namespace channels
} // namespace nio
} // namespace qcl
