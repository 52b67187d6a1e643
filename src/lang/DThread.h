#ifndef QCL_LANG_DTHREAD_H
#define QCL_LANG_DTHREAD_H

#include <pthread.h>

#include <cstdint>

#include "lang/DString.h"
#include "util/DHashtable.h"

namespace qcl {
namespace lang {

// Runs `run` on a thread of its own once started. Threads are used only when the library was
// initialized with DSystem::THREADS.
//
// The object's count is never changed on the new thread: the registry's references keep it
// alive while it runs, and finished threads leave the registry on the threads that start or
// join threads, under the registry's monitor.
class DThread : public DObject {
public:
    static constexpr const char* CLASS_NAME = "DThread";

    DThread();

    // "Thread [" + thread id + "]".
    DStringPtr toString() override;
    // Gives up the system thread when nobody has joined it.
    void finalize() override;
    DClass* getClass() override;
    // Does nothing; subclasses override it.
    virtual void run();

    // Registers the thread and starts it; a thread that cannot be made is unregistered again
    // and the failure thrown.
    void start();
    // Waits for the end of `run`; returns at once when the thread was never started.
    void join();

    // Sleeps `millis` ms; 0 or less returns at once.
    static void sleep(std::int64_t millis);
    // Waits until every started thread has finished.
    static void joinAll();

    // The calling thread's id: never 0, unique in the process.
    static std::uint32_t currentThreadId();

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;
    // Every started thread that has not been seen finished, as key and value.
    static util::DHashtablePtr runningThreads;

    std::uint32_t threadId;
    pthread_t handle;
    bool hasHandle;
    // Set by the thread itself, under the lock of the thread ends, when `run` is over.
    bool finished;

private:
    static void* threadMain(void* parameter);
    // Drops the finished threads from the registry; the caller holds the registry's monitor.
    static void removeFinished();
    bool isFinished();
    void closeHandle();
};

using DThreadPtr = DPtr<DThread, DObjectPtr>;

} // namespace lang
} // namespace qcl

#endif
