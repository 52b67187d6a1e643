/*
 * Wraps stat to run one planned change after a look at a file; the caller still gets the earlier
 * result.
 */
#include "FileLooks.h"

#include <sys/stat.h>

#include <mutex>
#include <utility>

extern "C" int __real_stat(const char* path, struct stat* info);

namespace {

std::mutex lookLock;
std::string watchedPath;
std::function<void()> pendingChange;

} // namespace

void afterNextLook(const std::string& path, std::function<void()> change)
{
    std::lock_guard<std::mutex> hold(lookLock);
    watchedPath = path;
    pendingChange = std::move(change);
}

extern "C" int __wrap_stat(const char* path, struct stat* info)
{
    const int result = __real_stat(path, info);
    std::function<void()> change;
    {
        // The change is taken out under the lock but run after its release, so it may itself call
        // stat or afterNextLook without deadlock.
        std::lock_guard<std::mutex> hold(lookLock);
        if (pendingChange && path != nullptr && watchedPath == path)
            change = std::exchange(pendingChange, nullptr);
    }
    if (change)
        change();
    return result;
}
