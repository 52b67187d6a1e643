#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "RunPool.h"

namespace {

std::vector<RunJob> numberedJobs(std::int32_t count)
{
    std::vector<RunJob> jobs(static_cast<std::size_t>(count));
    for (std::int32_t j = 0; j < count; ++j)
        jobs[static_cast<std::size_t>(j)].record = j;
    return jobs;
}

// Whether the test's process has no child left, running or unwaited.
bool noChildLeft()
{
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

// The worker that played a run; 0 in the test's own process.
std::int32_t workerNumber = 0;

TEST(RunPool, AnswersEveryRunInTheJobsOrderWhateverTheNumberOfProcesses)
{
    const auto start = [](std::int32_t worker) { workerNumber = worker; };
    const auto play = [](const RunJob& job) {
        RunResult result;
        result.points = job.record * 10;
        result.drops = workerNumber;
        return result;
    };
    const std::vector<RunJob> jobs = numberedJobs(5);
    const struct {
        std::int32_t processes;
        std::int32_t workers;
    } cases[] = { { 1, 0 }, { 2, 2 }, { 5, 5 }, { 8, 5 } };
    for (const auto& c : cases) {
        const std::vector<RunResult> results = playAll(start, play, jobs, c.processes);
        ASSERT_EQ(results.size(), jobs.size()) << c.processes << " processes";
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            EXPECT_EQ(results[j].points, static_cast<std::int32_t>(j) * 10) << c.processes << " processes";
            // Workers take the next job as they come free, numbered from 1; none is started for
            // a process more than there are jobs.
            if (c.workers == 0) {
                EXPECT_EQ(results[j].drops, 0);
            } else {
                EXPECT_GE(results[j].drops, 1);
                EXPECT_LE(results[j].drops, c.workers);
            }
        }
        EXPECT_TRUE(noChildLeft());
    }
}

// The pool runs out of descriptors after its first worker has started: that worker, which
// would play on, is stopped and reaped before the throw leaves the pool.
TEST(RunPool, AFailedStartStopsAndReapsTheWorkersAlreadyStarted)
{
    int hold[2];
    ASSERT_EQ(pipe(hold), 0);
    // The worker's run waits until the test lets it go.
    const auto start = [&hold](std::int32_t) { close(hold[1]); };
    const auto play = [&hold](const RunJob&) {
        char byte = 0;
        while (read(hold[0], &byte, 1) < 0 && errno == EINTR) { }
        return RunResult();
    };
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    // Room for the first worker's pipe, not for the second's.
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(lowestFree + 2);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::string failure;
    try {
        playAll(start, play, numberedJobs(3), 3);
    } catch (const std::runtime_error& e) {
        failure = e.what();
    }
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(failure, "cannot make a pipe");
    EXPECT_TRUE(noChildLeft());
    close(hold[1]);
    close(hold[0]);
}

// A run that throws in a worker ends that worker; the throw never reaches the code after the
// pool in the worker's copy of the program.
TEST(RunPool, ARunThatThrowsInAWorkerEndsTheWorkerAndThePoolThrows)
{
    const pid_t testProcess = getpid();
    void* shared = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    int* escaped = static_cast<int*>(shared);
    *escaped = 0;
    const auto start = [](std::int32_t) {};
    const auto play = [](const RunJob&) -> RunResult { throw std::runtime_error("the run broke"); };
    EXPECT_THROW(playAll(start, play, numberedJobs(2), 2), std::runtime_error);
    if (getpid() != testProcess) {
        *escaped = 1;
        _exit(0);
    }
    EXPECT_EQ(*escaped, 0);
    EXPECT_TRUE(noChildLeft());
    munmap(shared, sizeof(int));
}

} // namespace
