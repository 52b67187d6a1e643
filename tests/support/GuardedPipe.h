#ifndef TESTS_SUPPORT_GUARDEDPIPE_H
#define TESTS_SUPPORT_GUARDEDPIPE_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

// A named pipe for a reader that must refuse it. Should a reader wait on it all the same, the
// pipe lets it go after a while, with no bytes: the test fails on what the reader did
// (released() tells) instead of waiting for ever.
class GuardedPipe {
public:
    explicit GuardedPipe(std::string where, std::chrono::milliseconds patience = std::chrono::seconds(5))
        : path(std::move(where))
    {
        if (mkfifo(path.c_str(), 0600) != 0)
            throw std::runtime_error("cannot make the pipe " + path);
        guard = std::thread([this, patience] { watch(patience); });
    }

    ~GuardedPipe()
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        wake.notify_all();
        guard.join();
    }

    GuardedPipe(const GuardedPipe&) = delete;
    GuardedPipe& operator=(const GuardedPipe&) = delete;

    // Whether some reader opened the pipe and had to be let go.
    bool released() const { return releasedAReader; }

    const std::string path;

private:
    void watch(std::chrono::milliseconds patience)
    {
        std::unique_lock<std::mutex> hold(lock);
        if (wake.wait_for(hold, patience, [this] { return stopping; }))
            return;
        // Without a reader a writer's open fails at once; with one, its close ends the read.
        while (!wake.wait_for(hold, std::chrono::milliseconds(20), [this] { return stopping; })) {
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                releasedAReader = true;
                ::close(writer);
            }
        }
    }

    std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    std::atomic<bool> releasedAReader { false };
    std::thread guard;
};

#endif
