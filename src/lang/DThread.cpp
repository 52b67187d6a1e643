/*
 * Runs an object's run method on its own POSIX thread and lets others wait for its end. start
 * assigns an id, enters the object in runningThreads and creates the thread, whose threadMain
 * calls run and then marks the object finished. join waits for that mark only; removeFinished,
 * called by start and joinAll, collects the system's thread later. The monitor of classRecord
 * covers the table and endLock covers finished; they are taken in that order, so code holding
 * endLock must not enter the monitor.
 */
#include "lang/DThread.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <atomic>
#include <string>
#include <vector>

#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "lang/DObjectMonitor.h"
#include "lang/DSystem.h"

namespace qcl {
namespace lang {

DClassPtr DThread::classRecord;
util::DHashtablePtr DThread::runningThreads;

namespace {

// Guards `finished` of every thread; signalled whenever a thread's `run` is over.
pthread_mutex_t endLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t threadEnded = PTHREAD_COND_INITIALIZER;

// Ids count from 1, which leaves 0 to mean not started or not yet assigned.
std::atomic<std::uint32_t> lastThreadId { 0 };
thread_local std::uint32_t callingThreadId = 0;

constexpr std::int64_t LONGEST_SLEEP_MILLIS = 2147483647;

// 1500 ms become 1 s and 500000000 ns. When a signal interrupts the sleep, nanosleep stores the
// time left in rest, so the loop sleeps only for the remainder.
void sleepMillis(std::int64_t millis)
{
    timespec rest;
    rest.tv_sec = static_cast<time_t>(millis / 1000);
    rest.tv_nsec = static_cast<long>(millis % 1000) * 1000000L;
    while (nanosleep(&rest, &rest) == -1 && errno == EINTR) { }
}

} // namespace

DThread::DThread()
    : threadId(0)
    , handle()
    , hasHandle(false)
    , finished(false)
{
}

std::uint32_t DThread::currentThreadId()
{
    if (callingThreadId == 0)
        callingThreadId = ++lastThreadId;
    return callingThreadId;
}

DStringPtr DThread::toString()
{
    const std::string text = "Thread [" + std::to_string(threadId) + "]";
    return DStringPtr(text.c_str());
}

void DThread::finalize()
{
    closeHandle();
}

// hasHandle makes sure that a handle is either detached here or joined in removeFinished, not
// both.
void DThread::closeHandle()
{
    if (!hasHandle)
        return;
    pthread_detach(handle);
    hasHandle = false;
}

DClass* DThread::getClass()
{
    return classRecord.get();
}

void DThread::run() { }

void DThread::start()
{
    DObjectPtr self(this);
    DSynchronizedBlock registry(classRecord);
    pthread_mutex_lock(&endLock);
    // The id stays set after a successful start, so an object runs at most once. The exception
    // waits until after the unlock, as it would leave the raw mutex locked.
    const bool started = threadId != 0;
    if (!started) {
        threadId = ++lastThreadId;
        finished = false;
    }
    pthread_mutex_unlock(&endLock);
    if (started)
        throw DExceptionPtr(new DException("Thread already started"));
    removeFinished();
    // The table's reference keeps the object alive while the new thread works with the plain this
    // pointer.
    runningThreads->put(self, self);
    const int error = pthread_create(&handle, nullptr, threadMain, this);
    if (error != 0) {
        // Left registered, it would keep joinAll waiting for a thread that never runs.
        pthread_mutex_lock(&endLock);
        // An id of 0 also makes join return at once and lets start be tried again.
        threadId = 0;
        pthread_mutex_unlock(&endLock);
        runningThreads->remove(self);
        const std::string text = "Can't create thread: " + std::to_string(error) + " " + std::strerror(error);
        throw DExceptionPtr(new DException(DStringPtr(text.c_str())));
    }
    // The monitor is still held, so removeFinished can't meet this thread as finished before its
    // handle is marked.
    hasHandle = true;
}

void* DThread::threadMain(void* parameter)
{
    DThread* thread = static_cast<DThread*>(parameter);
    callingThreadId = thread->threadId;
    try {
        thread->run();
    } catch (DExceptionPtr uncaught) {
        DSystem::reportUncaught(uncaught);
    }
    // The last touch of the thread object on this thread: from here on a joiner may drop it.
    pthread_mutex_lock(&endLock);
    thread->finished = true;
    // Joiners of different threads share this condition, so all are woken and each checks its own
    // thread again.
    pthread_cond_broadcast(&threadEnded);
    pthread_mutex_unlock(&endLock);
    return nullptr;
}

bool DThread::isFinished()
{
    pthread_mutex_lock(&endLock);
    const bool result = finished;
    pthread_mutex_unlock(&endLock);
    return result;
}

void DThread::join()
{
    pthread_mutex_lock(&endLock);
    while (threadId != 0 && !finished)
        pthread_cond_wait(&threadEnded, &endLock);
    pthread_mutex_unlock(&endLock);
}

// Needs the monitor of classRecord. Finished threads are gathered first, so the table does not
// change during the enumeration.
void DThread::removeFinished()
{
    std::vector<DThreadPtr> done;
    for (util::DEnumerationPtr keys = runningThreads->keys(); keys->hasMoreElements();) {
        DThreadPtr thread = ptrCast<DThreadPtr>(keys->nextElement());
        if (thread->isFinished())
            done.push_back(thread);
    }
    for (const DThreadPtr& thread : done) {
        if (thread->hasHandle) {
            // run is over by now, so this waits only for the thread's last steps.
            pthread_join(thread->handle, nullptr);
            thread->hasHandle = false;
        }
        runningThreads->remove(thread);
    }
}

void DThread::sleep(std::int64_t millis)
{
    // 3000000000 ms are slept as 2147483647 and then 852516353; zero or a negative time returns at
    // once.
    while (millis > 0) {
        const std::int64_t piece = millis < LONGEST_SLEEP_MILLIS ? millis : LONGEST_SLEEP_MILLIS;
        sleepMillis(piece);
        millis -= piece;
    }
}

// Waits for one thread per round until the table is empty, so threads started meanwhile are
// included. The monitor is released before the wait, because a running thread needs it to start
// another. A started thread must not call this, as it would wait for itself.
void DThread::joinAll()
{
    for (;;) {
        DThreadPtr next;
        {
            DSynchronizedBlock registry(classRecord);
            removeFinished();
            util::DEnumerationPtr keys = runningThreads->keys();
            if (!keys->hasMoreElements())
                return;
            next = ptrCast<DThreadPtr>(keys->nextElement());
        }
        try {
            next->join();
        } catch (DInterruptedExceptionPtr) {
        }
    }
}

void DThread::initStatics(int init, int)
{
    // Has to run before the first start, which locks classRecord and uses the table.
    if (init == STATICS_BUILD) {
        classRecord = new DClass("qcl.lang.DThread", "qcl.lang.DObject", nullptr, true);
        runningThreads = new util::DHashtable(20, 0.75f);
    } else {
        runningThreads = nullptr;
        classRecord = nullptr;
    }
}

} // namespace lang
} // namespace qcl
