#include "lang/DObjectMonitor.h"

#include <ctime>

#include "lang/DExceptions.h"
#include "lang/DSystem.h"
#include "lang/DThread.h"

namespace qcl {
namespace lang {

namespace {

// Guards the making of monitors between initGlobalLock and deleteGlobalLock. Outside that time
// no second thread runs, so a monitor is then made without it.
pthread_mutex_t globalLock;
bool globalLockMade = false;

// The longest single wait, as the time type of the platform allows it.
constexpr std::int64_t LONGEST_WAIT_MILLIS = 2147483647;

[[noreturn]] void throwIllegalMonitorState(const char* message)
{
    throw DIllegalMonitorStateExceptionPtr(new DIllegalMonitorStateException(message));
}

timespec deadlineAfter(std::int64_t millis)
{
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(millis / 1000);
    deadline.tv_nsec += static_cast<long>(millis % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    return deadline;
}

} // namespace

DWaitObjectItem::DWaitObjectItem(std::uint32_t waiter, std::int32_t entryCount)
    : threadId(waiter)
    , count(entryCount)
    , signalled(false)
{
    pthread_mutex_init(&eventLock, nullptr);
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&eventSet, &attributes);
    pthread_condattr_destroy(&attributes);
}

DWaitObjectItem::~DWaitObjectItem()
{
    pthread_cond_destroy(&eventSet);
    pthread_mutex_destroy(&eventLock);
}

bool DWaitObjectItem::signal()
{
    pthread_mutex_lock(&eventLock);
    const bool wasSet = signalled;
    signalled = true;
    pthread_cond_broadcast(&eventSet);
    pthread_mutex_unlock(&eventLock);
    return !wasSet;
}

void DWaitObjectItem::waitFor(std::int64_t timeoutMillis)
{
    pthread_mutex_lock(&eventLock);
    if (timeoutMillis == -1) {
        while (!signalled)
            pthread_cond_wait(&eventSet, &eventLock);
    } else {
        std::int64_t remaining = timeoutMillis;
        while (!signalled && remaining > 0) {
            const std::int64_t piece = remaining < LONGEST_WAIT_MILLIS ? remaining : LONGEST_WAIT_MILLIS;
            const timespec deadline = deadlineAfter(piece);
            while (!signalled && pthread_cond_timedwait(&eventSet, &eventLock, &deadline) == 0) { }
            remaining -= piece;
        }
        // Timed out, it counts as woken, so that a later notify goes to a thread still waiting.
        signalled = true;
    }
    pthread_mutex_unlock(&eventLock);
}

DObjectMonitor::DObjectMonitor()
    : owner(0)
    , count(0)
{
    pthread_mutex_init(&lock, nullptr);
}

DObjectMonitor::~DObjectMonitor()
{
    pthread_mutex_destroy(&lock);
}

void DObjectMonitor::initGlobalLock()
{
    if (globalLockMade)
        return;
    pthread_mutex_init(&globalLock, nullptr);
    globalLockMade = true;
}

void DObjectMonitor::deleteGlobalLock()
{
    if (!globalLockMade)
        return;
    pthread_mutex_destroy(&globalLock);
    globalLockMade = false;
}

DObjectMonitor* DObjectMonitor::existingMonitorOf(DObject* object)
{
    // The header's monitor slot is written once, by the thread that makes the monitor.
    return static_cast<DObjectMonitor*>(__atomic_load_n(&object->monitor, __ATOMIC_ACQUIRE));
}

DObjectMonitor* DObjectMonitor::monitorOf(DObject* object)
{
    DObjectMonitor* monitor = existingMonitorOf(object);
    if (monitor != nullptr)
        return monitor;
    if (globalLockMade)
        pthread_mutex_lock(&globalLock);
    monitor = existingMonitorOf(object);
    if (monitor == nullptr) {
        monitor = new DObjectMonitor();
        monitor->addReference();
        __atomic_store_n(&object->monitor, monitor, __ATOMIC_RELEASE);
    }
    if (globalLockMade)
        pthread_mutex_unlock(&globalLock);
    return monitor;
}

DObjectMonitor* DObjectMonitor::ownedMonitorOf(DObject* object, const char* notOwnedMessage)
{
    if (object == nullptr)
        DObjectPtr::throwNullPointer("DObject");
    DObjectMonitor* monitor = existingMonitorOf(object);
    if (monitor == nullptr || !monitor->ownedByCaller())
        throwIllegalMonitorState(notOwnedMessage);
    return monitor;
}

bool DObjectMonitor::ownedByCaller() const
{
    return owner.load() == DThread::currentThreadId();
}

void DObjectMonitor::enter()
{
    const std::uint32_t self = DThread::currentThreadId();
    if (owner.load() != self) {
        pthread_mutex_lock(&lock);
        owner.store(self);
    }
    ++count;
}

void DObjectMonitor::leave()
{
    if (--count == 0) {
        owner.store(0);
        pthread_mutex_unlock(&lock);
    }
}

void DObjectMonitor::wait(DObject* object, std::int64_t timeoutMillis)
{
    if (!DSystem::threadsEnabled)
        throwIllegalMonitorState("Illegal use of wait method: QCL threads not initialized.");
    DObjectMonitor* monitor = ownedMonitorOf(
        object, "Illegal use of wait method: object monitor not owned by the calling thread.");

    // Every count change on the item and the list happens while the monitor is held.
    DWaitObjectItemPtr item(new DWaitObjectItem(monitor->owner.load(), monitor->count));
    if (monitor->waiters == nullptr)
        monitor->waiters = new util::DVector();
    monitor->waiters->addElement(item);

    monitor->count = 0;
    monitor->owner.store(0);
    pthread_mutex_unlock(&monitor->lock);

    item->waitFor(timeoutMillis);

    pthread_mutex_lock(&monitor->lock);
    monitor->waiters->removeElement(item);
    monitor->owner.store(item->threadId);
    monitor->count = item->count;
}

void DObjectMonitor::notify(DObject* object, bool all)
{
    if (!DSystem::threadsEnabled)
        return;
    DObjectMonitor* monitor = ownedMonitorOf(
        object, "Illegal use of notify method: object monitor not owned by the calling thread.");
    if (monitor->waiters == nullptr)
        return;
    // A waiter leaves the list only once it runs again, so one already woken is passed over:
    // each notify wakes a further waiter.
    for (int i = 0; i < monitor->waiters->elementCount; ++i) {
        DWaitObjectItemPtr item = ptrCast<DWaitObjectItemPtr>(monitor->waiters->elementAt(i));
        if (item->signal() && !all)
            return;
    }
}

void DSynchronized::enter(DSynchronized& guard, const DObjectPtr& object)
{
    if (!DSystem::threadsEnabled)
        return;
    if (object == nullptr)
        DObjectPtr::throwNullPointer("DObject");
    DObjectMonitor::monitorOf(object.get())->enter();
    // Threads that share an object change its count only while they hold its monitor.
    guard.object = object;
}

void DSynchronized::exit(DSynchronized& guard)
{
    if (!DSystem::threadsEnabled)
        return;
    if (guard.object == nullptr)
        DObjectPtr::throwNullPointer("DObject");
    DObject* object = guard.object.get();
    DObjectMonitor* monitor = DObjectMonitor::existingMonitorOf(object);
    if (object->getReferenceCount() > 1) {
        guard.object = nullptr;
        monitor->leave();
    } else {
        // The guard holds the last reference, so no other thread can reach the object; the
        // monitor must be left before the object and the monitor go.
        monitor->leave();
        guard.object = nullptr;
    }
}

} // namespace lang
} // namespace qcl
