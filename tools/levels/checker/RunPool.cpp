#include "RunPool.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a worker sends for each run it played.
struct Message {
    std::uint32_t job;
    RunResult result;
};

bool writeAll(int fd, const void* bytes, std::size_t size)
{
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t n = write(fd, at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The next job to hand out, shared by the workers: a worker that is done takes the next one, so
// that long runs do not pile up on one worker.
class JobCounter {
public:
    JobCounter()
    {
        void* memory = mmap(nullptr, sizeof(std::atomic<std::uint32_t>), PROT_READ | PROT_WRITE,
            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::runtime_error("cannot share the job counter");
        next = new (memory) std::atomic<std::uint32_t>(0);
    }
    ~JobCounter() { munmap(next, sizeof *next); }
    JobCounter(const JobCounter&) = delete;
    JobCounter& operator=(const JobCounter&) = delete;
    std::uint32_t take() { return next->fetch_add(1); }

private:
    std::atomic<std::uint32_t>* next = nullptr;
};
static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "the counter is shared between processes");

// What a worker is given: the jobs, the order to play them in and the counter that hands them out.
struct WorkList {
    const std::vector<RunJob>& jobs;
    const std::vector<std::size_t>& order;
    JobCounter& counter;
};

// Plays jobs as the counter hands them out, costliest first, until none is left. Nothing
// unwinds out of it: the parent owns the checker's folder and the other workers, so no
// destructor of the parent's may run in a worker.
[[noreturn]] void work(
    const StartWorker& startWorker, const PlayRun& playRun, const WorkList& list, std::int32_t worker, int fd)
{
    try {
        startWorker(worker + 1);
        for (std::size_t k = list.counter.take(); k < list.order.size(); k = list.counter.take()) {
            const std::size_t j = list.order[k];
            Message m { static_cast<std::uint32_t>(j), playRun(list.jobs[j]) };
            if (!writeAll(fd, &m, sizeof m))
                _exit(1);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "worker %d: %s\n", worker + 1, e.what());
        _exit(1);
    } catch (...) {
        std::fprintf(stderr, "worker %d: a run failed\n", worker + 1);
        _exit(1);
    }
    close(fd);
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

void closePipe(Worker& w)
{
    if (w.fd >= 0)
        close(w.fd);
    w.fd = -1;
}

// Reaps the worker; whether it exited with status 0.
bool reap(Worker& w)
{
    int status = 0;
    pid_t answer = 0;
    do
        answer = waitpid(w.pid, &status, 0);
    while (answer < 0 && errno == EINTR);
    w.pid = -1;
    return answer > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The workers started so far. A pool left by a throw stops and reaps every worker still
// there: none plays on, none is left unwaited.
class WorkerGroup {
public:
    WorkerGroup() = default;
    WorkerGroup(const WorkerGroup&) = delete;
    WorkerGroup& operator=(const WorkerGroup&) = delete;
    ~WorkerGroup()
    {
        for (Worker& w : workers) {
            closePipe(w);
            if (w.pid > 0) {
                kill(w.pid, SIGKILL);
                reap(w);
            }
        }
    }

    std::vector<Worker> workers;
};

// Reads what is there; false once the worker has closed its end.
bool readSome(Worker& w, std::vector<RunResult>* results, std::vector<bool>* done)
{
    char buffer[4096];
    const ssize_t n = read(w.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
        return true;
    if (n <= 0)
        return false;
    w.pending.append(buffer, static_cast<std::size_t>(n));
    while (w.pending.size() >= sizeof(Message)) {
        Message m;
        std::memcpy(&m, w.pending.data(), sizeof m);
        w.pending.erase(0, sizeof m);
        if (m.job >= results->size())
            throw std::runtime_error("a worker answered a job that does not exist");
        (*results)[m.job] = m.result;
        (*done)[m.job] = true;
    }
    return true;
}

void startWorkers(WorkerGroup& group, const StartWorker& startWorker, const PlayRun& playRun,
    const WorkList& list, std::int32_t count)
{
    for (std::int32_t k = 0; k < count; ++k) {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("cannot make a pipe");
        const pid_t pid = fork();
        if (pid < 0) {
            close(ends[0]);
            close(ends[1]);
            throw std::runtime_error("cannot start a worker");
        }
        if (pid == 0) {
            close(ends[0]);
            for (Worker& w : group.workers)
                close(w.fd);
            work(startWorker, playRun, list, k, ends[1]);
        }
        close(ends[1]);
        group.workers.push_back({ pid, ends[0], {} });
    }
}

// Reads every worker's results until each has closed its end.
void readResults(WorkerGroup& group, std::vector<RunResult>* results, std::vector<bool>* done)
{
    std::vector<pollfd> open;
    for (const Worker& w : group.workers)
        open.push_back({ w.fd, POLLIN, 0 });
    std::size_t left = open.size();
    while (left > 0) {
        if (poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("cannot wait for the workers");
        }
        for (std::size_t k = 0; k < open.size(); ++k) {
            if (open[k].fd < 0 || open[k].revents == 0)
                continue;
            if (!readSome(group.workers[k], results, done)) {
                closePipe(group.workers[k]);
                open[k].fd = -1;
                --left;
            }
        }
    }
}

} // namespace

std::vector<RunResult> playAll(const StartWorker& startWorker, const PlayRun& playRun,
    const std::vector<RunJob>& jobs, std::int32_t processes)
{
    std::vector<RunResult> results(jobs.size());
    if (processes <= 1 || jobs.size() <= 1) {
        for (std::size_t j = 0; j < jobs.size(); ++j)
            results[j] = playRun(jobs[j]);
        return results;
    }
    const std::int32_t count = static_cast<std::int32_t>(std::min<std::size_t>(jobs.size(), processes));
    std::vector<std::size_t> order(jobs.size());
    for (std::size_t j = 0; j < order.size(); ++j)
        order[j] = j;
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return jobs[a].cost > jobs[b].cost; });
    JobCounter counter;
    WorkerGroup group;
    startWorkers(group, startWorker, playRun, { jobs, order, counter }, count);
    std::vector<bool> done(jobs.size(), false);
    readResults(group, &results, &done);
    bool failed = false;
    for (Worker& w : group.workers)
        failed = !reap(w) || failed;
    for (bool d : done)
        failed = failed || !d;
    if (failed)
        throw std::runtime_error("a worker stopped before it played all its runs");
    return results;
}
