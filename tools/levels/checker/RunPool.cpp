#include "RunPool.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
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

// Plays jobs as the counter hands them out, longest first, until none is left.
[[noreturn]] void work(HeadlessPlay& play, const std::vector<RunJob>& jobs,
    const std::vector<std::size_t>& order, JobCounter& counter, std::int32_t worker, int fd)
{
    play.useDataFolder(worker + 1);
    for (std::size_t k = counter.take(); k < order.size(); k = counter.take()) {
        const std::size_t j = order[k];
        const RunJob& job = jobs[j];
        Message m { static_cast<std::uint32_t>(j),
            play.run(job.record, job.secondMode, job.seed, *job.player, job.playLimit) };
        if (!writeAll(fd, &m, sizeof m))
            _exit(1);
    }
    close(fd);
    // The parent owns the checker's folder: no destructor may run here.
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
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

} // namespace

std::vector<RunResult> playAll(HeadlessPlay& play, const std::vector<RunJob>& jobs, std::int32_t processes)
{
    std::vector<RunResult> results(jobs.size());
    if (processes <= 1 || jobs.size() <= 1) {
        for (std::size_t j = 0; j < jobs.size(); ++j)
            results[j] = play.run(
                jobs[j].record, jobs[j].secondMode, jobs[j].seed, *jobs[j].player, jobs[j].playLimit);
        return results;
    }
    const std::int32_t count = static_cast<std::int32_t>(std::min<std::size_t>(jobs.size(), processes));
    std::vector<std::size_t> order(jobs.size());
    for (std::size_t j = 0; j < order.size(); ++j)
        order[j] = j;
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return jobs[a].cost > jobs[b].cost; });
    JobCounter counter;
    std::vector<Worker> workers(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("cannot make a pipe");
        const pid_t pid = fork();
        if (pid < 0)
            throw std::runtime_error("cannot start a worker");
        if (pid == 0) {
            close(ends[0]);
            for (std::int32_t i = 0; i < k; ++i)
                close(workers[static_cast<std::size_t>(i)].fd);
            work(play, jobs, order, counter, k, ends[1]);
        }
        close(ends[1]);
        workers[static_cast<std::size_t>(k)].pid = pid;
        workers[static_cast<std::size_t>(k)].fd = ends[0];
    }
    std::vector<bool> done(jobs.size(), false);
    std::vector<pollfd> open;
    for (const Worker& w : workers)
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
            if (!readSome(workers[k], &results, &done)) {
                close(open[k].fd);
                open[k].fd = -1;
                --left;
            }
        }
    }
    bool failed = false;
    for (const Worker& w : workers) {
        int status = 0;
        failed
            = waitpid(w.pid, &status, 0) != w.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || failed;
    }
    for (bool d : done)
        failed = failed || !d;
    if (failed)
        throw std::runtime_error("a worker stopped before it played all its runs");
    return results;
}
