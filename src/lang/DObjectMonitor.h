#ifndef QCL_LANG_DOBJECTMONITOR_H
#define QCL_LANG_DOBJECTMONITOR_H

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "lang/DObject.h"
#include "util/DVector.h"

namespace qcl {
namespace lang {

// One thread waiting in DObjectMonitor::wait: who it is, how often it had entered the monitor,
// and a manual-reset event that a notify sets.
class DWaitObjectItem : public DObject {
public:
    DWaitObjectItem(std::uint32_t waiter, std::int32_t entryCount);
    ~DWaitObjectItem() override;

    // Sets the event; returns false when it was already set.
    bool signal();
    // Waits for the event: -1 without limit, otherwise at most `timeoutMillis` ms (0 tests once).
    void waitFor(std::int64_t timeoutMillis);

    std::uint32_t threadId;
    std::int32_t count;

private:
    pthread_mutex_t eventLock;
    pthread_cond_t eventSet;
    bool signalled;
};

using DWaitObjectItemPtr = DPtr<DWaitObjectItem, DObjectPtr>;

// The monitor of one object: a lock held by its owner thread, re-entered by counting, and the
// threads that wait on it. Made on the object's first synchronized use with threads enabled.
class DObjectMonitor : public DObject {
public:
    DObjectMonitor();
    ~DObjectMonitor() override;

    // Gives the monitor of `object` up, waits for a notify or the timeout (-1: none), then
    // takes it back with the caller's count. The object's count is not touched: another thread
    // may change it unless the caller owns the monitor.
    static void wait(DObject* object, std::int64_t timeoutMillis);
    // Wakes the first waiter not yet woken, or all of them.
    static void notify(DObject* object, bool all);

    // The lock that guards the making of monitors.
    static void initGlobalLock();
    static void deleteGlobalLock();

    // The object's monitor, made under the global lock when it has none yet.
    static DObjectMonitor* monitorOf(DObject* object);
    // The object's monitor, or null; safe to call while another thread makes one.
    static DObjectMonitor* existingMonitorOf(DObject* object);

    // Takes the lock unless the calling thread owns it already, and counts the entry.
    void enter();
    // Counts one exit; the last one frees the lock.
    void leave();
    bool ownedByCaller() const;

    pthread_mutex_t lock;
    // Read by threads that do not own the monitor, hence atomic.
    std::atomic<std::uint32_t> owner;
    std::int32_t count;
    util::DVectorPtr waiters;

private:
    // The monitor of a non-null object that the calling thread owns; otherwise throws.
    static DObjectMonitor* ownedMonitorOf(DObject* object, const char* notOwnedMessage);
};

// The guard of one synchronized block: the object it locked, null until entered and again
// after the exit. Its reference changes while the monitor is held.
class DSynchronized {
public:
    DSynchronized() = default;
    DSynchronized(const DSynchronized&) = delete;
    DSynchronized& operator=(const DSynchronized&) = delete;

    // Nothing at all happens unless threads are enabled.
    static void enter(DSynchronized& guard, const DObjectPtr& object);
    static void exit(DSynchronized& guard);

    DObjectPtr object;
};

// A synchronized block as a scope: entered on construction, left on every way out.
class DSynchronizedBlock {
public:
    explicit DSynchronizedBlock(const DObjectPtr& object)
    {
        DSynchronized::enter(guard, object);
        entered = guard.object != nullptr;
    }
    ~DSynchronizedBlock()
    {
        if (entered)
            DSynchronized::exit(guard);
    }
    DSynchronizedBlock(const DSynchronizedBlock&) = delete;
    DSynchronizedBlock& operator=(const DSynchronizedBlock&) = delete;

private:
    DSynchronized guard;
    bool entered;
};

} // namespace lang
} // namespace qcl

#endif
