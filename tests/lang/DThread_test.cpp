/*
 * Runs real threads to check ids, joining, the registry of running threads, exceptions that leave
 * a thread, and the wait at the end of main. Thread bodies sleep before they set a flag or
 * counter, so a join that returns too early shows up as a value not yet set. Results shared with a
 * thread are atomics, read after a join or after consoleMain returns. The tests that call
 * consoleMain shut the library down first, because consoleMain starts and stops it itself, and
 * then start it again with THREADS.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "io/DIOException.h"
#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "lang/DSystem.h"
#include "lang/DThread.h"
#include "support/OutputCapture.h"
#include "support/TextHelpers.h"
#include "support/ThreadHelpers.h"

using namespace qcl::lang;

namespace {

// Started threads are counted here until they end, so zero after joinAll means that none was left
// behind.
int registeredThreads()
{
    return DThread::runningThreads->count;
}

std::int64_t millisToRun(const std::function<void()>& action)
{
    // A steady clock is used because a change of the wall clock during the test must not alter the
    // measured time.
    const auto start = std::chrono::steady_clock::now();
    action();
    return millisSince(start);
}

using Threads = ThreadedTest;

} // namespace

TEST(DThread, NewThreadHasIdZeroAndJoinsAtOnce)
{
    DSystem::initialize(0);
    DThreadPtr thread(new DThread());
    // Id 0 marks a thread that was never started; joining one returns at once instead of waiting
    // for a run that will not come.
    EXPECT_EQ("Thread [0]", utf8(thread->toString()));
    thread->join();
    DThread::joinAll();
    EXPECT_EQ("qcl.lang.DThread", utf8(thread->getClass()->getName()));
    EXPECT_NE(0u, DThread::currentThreadId());
    DSystem::shutdown();
}

TEST(DThread, SleepWaitsTheGivenTime)
{
    EXPECT_GE(millisToRun([] { DThread::sleep(30); }), 30);
    // Zero and negative times return without waiting; the 20 ms leave room for scheduling delays.
    EXPECT_LT(millisToRun([] {
        DThread::sleep(0);
        DThread::sleep(-5);
    }),
        20);
}

TEST_F(Threads, JoinAllWaitsForEveryStartedThread)
{
    std::atomic<int> done { 0 };
    std::vector<DThreadPtr> threads;
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 6; ++i) {
        threads.push_back(new LambdaThread([&done, i] {
            // The sleeps are 0, 10, 20, 0, 10 and 20 ms, so the threads do not end in the order
            // they were started. The index is captured by value because the loop changes it while
            // threads run.
            DThread::sleep(10 * (i % 3));
            ++done;
        }));
        threads.back()->start();
        // The id is already set when start returns, even if the thread has not reached its body
        // yet.
        ids.push_back(threads.back()->threadId);
    }
    DThread::joinAll();
    EXPECT_EQ(6, done);
    EXPECT_EQ(0, registeredThreads());
    // Ids and texts are checked after all threads have ended, so ending a thread must not reset
    // its id.
    for (std::size_t i = 0; i < threads.size(); ++i) {
        EXPECT_NE(0u, ids[i]);
        EXPECT_EQ("Thread [" + std::to_string(ids[i]) + "]", utf8(threads[i]->toString()));
        // Only the test's own reference is left.
        EXPECT_EQ(1, threads[i]->getReferenceCount());
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(ids[j], ids[i]);
    }
}

TEST_F(Threads, JoinWaitsForRunAndThreadsSeeTheirOwnId)
{
    std::atomic<bool> ran { false };
    std::atomic<std::uint32_t> seenId { 0 };
    DThreadPtr thread(new LambdaThread([&] {
        DThread::sleep(30);
        seenId = DThread::currentThreadId();
        // Set last, so once this is true the id above has been stored too.
        ran = true;
    }));
    thread->start();
    thread->join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(thread->threadId, seenId.load());
    EXPECT_NE(DThread::currentThreadId(), seenId.load());
    // Joining a finished thread a second time must return as well.
    thread->join();
}

TEST_F(Threads, ExceptionLeavingRunIsReported)
{
    OutputCapture output(STDOUT_FILENO);
    DThreadPtr thread(
        new LambdaThread([] { throw qcl::io::DIOExceptionPtr(new qcl::io::DIOException("in thread")); }));
    thread->start();
    // The join comes before the text is read, since the report is written by the other thread.
    DThread::joinAll();
    EXPECT_EQ("qcl.io.DIOException: in thread\r\n", output.text());
    EXPECT_EQ(0, registeredThreads());
}

TEST_F(Threads, ConsoleMainWaitsForThreadsStartedByMain)
{
    DSystem::shutdown();
    // Static, so that both lambdas can use it without a capture and startsAThread still converts
    // to a plain function pointer.
    static std::atomic<bool> finished;
    // A static keeps its value when the test is repeated in one process, so it is reset on each
    // run.
    finished = false;
    auto startsAThread = [](const DStringArrayPtr&) {
        // This pointer goes away when main returns, while the thread still sleeps, so the library
        // has to hold its own reference until the thread ends.
        DThreadPtr thread(new LambdaThread([] {
            DThread::sleep(50);
            finished = true;
        }));
        thread->start();
    };
    EXPECT_EQ(0, DSystem::consoleMain(0, nullptr, startsAThread, DSystem::THREADS));
    EXPECT_TRUE(finished);
    DSystem::initialize(DSystem::THREADS);
}

TEST_F(Threads, MainThatThrowsStillWaitsForItsThreads)
{
    DSystem::shutdown();
    static std::atomic<bool> finished;
    finished = false;
    auto startsAThreadAndThrows = [](const DStringArrayPtr&) {
        startThread([] {
            DThread::sleep(50);
            finished = true;
        });
        // Thrown while the thread is still asleep, so the wait has to happen on the exception path
        // too.
        throw DExceptionPtr(new DException("main failed"));
    };
    OutputCapture output(STDOUT_FILENO);
    EXPECT_EQ(0, DSystem::consoleMain(0, nullptr, startsAThreadAndThrows, DSystem::THREADS));
    EXPECT_TRUE(finished);
    EXPECT_EQ("qcl.lang.DException: main failed\r\n", output.text());
    DSystem::initialize(DSystem::THREADS);
}

TEST_F(Threads, SecondStartIsRefusedAndRunRunsOnce)
{
    std::atomic<int> runs { 0 };
    DThreadPtr thread(new LambdaThread([&] { ++runs; }));
    thread->start();
    const std::uint32_t id = thread->threadId;
    // The thread may still be running or may already have ended at this point; a second start is
    // refused either way.
    EXPECT_THROW(thread->start(), DExceptionPtr);
    thread->join();
    DThread::joinAll();
    EXPECT_THROW(thread->start(), DExceptionPtr);
    DThread::joinAll();
    EXPECT_EQ(1, runs);
    // A refused start must leave the id of the first one in place.
    EXPECT_EQ(id, thread->threadId);
}

TEST_F(Threads, ThreadThatCannotBeCreatedIsUnregisteredAndThrows)
{
    // In a child process whose user may own no further process, thread creation fails.
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        // Ends the child if a join hangs; the parent then sees a signal instead of an exit status
        // and fails.
        alarm(10);
        // The process limit does not bind root, so the child gives up that identity first. Status
        // 77 tells the parent that the conditions could not be set up.
        if (geteuid() == 0 && setuid(65534) != 0)
            _exit(77);
        const rlimit none = { 0, 0 };
        if (setrlimit(RLIMIT_NPROC, &none) != 0)
            _exit(77);
        DThreadPtr thread(new DThread());
        std::string message;
        try {
            thread->start();
        } catch (DExceptionPtr e) {
            message = utf8(e->getMessage());
        }
        // No message means that the thread was created after all, so the case cannot be tested
        // here and is skipped.
        if (message.empty())
            _exit(77);
        // A failed start must undo everything: no registry entry, no extra reference and an id
        // back at 0. Calling rfind from position 0 tests for a prefix, as the rest of the message
        // may vary.
        const bool unregistered = registeredThreads() == 0 && thread->getReferenceCount() == 1
            && thread->threadId == 0 && message.rfind("Can't create thread: ", 0) == 0;
        DThread::joinAll();
        // _exit leaves at once, so the forked copy of the test runner does not run its own cleanup
        // or go on to further tests.
        _exit(unregistered ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "thread creation could not be made to fail here";
    EXPECT_EQ(0, WEXITSTATUS(status));
}
