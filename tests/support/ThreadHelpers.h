#ifndef TESTS_SUPPORT_THREADHELPERS_H
#define TESTS_SUPPORT_THREADHELPERS_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include "lang/DSystem.h"
#include "lang/DThread.h"

// A library thread that runs `body`.
class LambdaThread : public qcl::lang::DThread {
public:
    explicit LambdaThread(std::function<void()> work)
        : body(std::move(work))
    {
    }
    void run() override { body(); }

    std::function<void()> body;
};

inline qcl::lang::DThreadPtr startThread(std::function<void()> body)
{
    qcl::lang::DThreadPtr thread(new LambdaThread(std::move(body)));
    thread->start();
    return thread;
}

inline std::int64_t millisSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// Runs a test with the library's threads on. A watchdog ends a test that hangs, so a lost
// wake-up or a join that never returns fails instead of blocking the run.
class ThreadedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alarm(30);
        qcl::lang::DSystem::initialize(qcl::lang::DSystem::THREADS);
    }
    void TearDown() override
    {
        qcl::lang::DThread::joinAll();
        qcl::lang::DSystem::shutdown();
        alarm(0);
    }
};

#endif
