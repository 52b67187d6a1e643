#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lang/DExceptions.h"
#include "lang/DObjectMonitor.h"
#include "lang/DSystem.h"
#include "lang/DThread.h"
#include "support/TextHelpers.h"
#include "support/ThreadHelpers.h"

using namespace qcl::lang;

namespace {

// The class name and message of what `action` throws, "" when it returns.
std::string thrown(const std::function<void()>& action)
{
    try {
        action();
    } catch (DExceptionPtr e) {
        return utf8(e->getClass()->getName()) + ": " + utf8(e->getMessage());
    }
    return "";
}

// Whether a thread that found the mutex locked sleeps on it: glibc marks such a mutex's lock
// word 2, taken before the thread sleeps and kept until an unlock wakes it.
bool aThreadSleepsOn(pthread_mutex_t& mutex)
{
    return __atomic_load_n(&mutex.__data.__lock, __ATOMIC_ACQUIRE) == 2;
}

const std::string NOT_INITIALIZED
    = "qcl.lang.DIllegalMonitorStateException: Illegal use of wait method: QCL threads not initialized.";
const std::string WAIT_NOT_OWNED = "qcl.lang.DIllegalMonitorStateException: Illegal use of wait method: "
                                   "object monitor not owned by the calling thread.";
const std::string NOTIFY_NOT_OWNED = "qcl.lang.DIllegalMonitorStateException: Illegal use of notify method: "
                                     "object monitor not owned by the calling thread.";

using ThreadedMonitor = ThreadedTest;

} // namespace

TEST(DObjectMonitor, WithoutThreadsMonitorCallsDoNothing)
{
    DSystem::initialize(0);
    DSynchronized guard;
    DSynchronized::enter(guard, nullptr);
    DSynchronized::exit(guard);

    DObjectPtr object(new DObject());
    {
        DSynchronizedBlock block(object);
        object->notify();
        object->notifyAll();
    }
    EXPECT_EQ(nullptr, object->monitor);
    EXPECT_EQ(1, object->getReferenceCount());
    DObjectMonitor::notify(nullptr, false);
    DSystem::shutdown();
}

// After a threaded run the monitor calls act as without threads again: a finalizer that hands
// out its object while the statics are released may not fail for a monitor it does not own.
TEST(DObjectMonitor, AfterAThreadedShutdownMonitorCallsDoNothing)
{
    DSystem::initialize(DSystem::THREADS);
    DSystem::shutdown();
    DObjectPtr object(new DObject());
    EXPECT_EQ("", thrown([&] { object->notify(); }));
    EXPECT_EQ("", thrown([&] { object->notifyAll(); }));
    EXPECT_EQ(NOT_INITIALIZED, thrown([&] { object->wait(1); }));
}

TEST(DObjectMonitor, WithoutThreadsWaitFails)
{
    DObjectPtr object(new DObject());
    const std::vector<std::function<void()>> waits = {
        [&] { object->wait(); },
        [&] { object->wait(0); },
        [&] { object->wait(5, 999999); },
        [] { DObjectMonitor::wait(nullptr, -1); },
    };
    for (std::size_t i = 0; i < waits.size(); ++i)
        EXPECT_EQ(NOT_INITIALIZED, thrown(waits[i])) << "wait " << i;
    EXPECT_EQ(1, object->getReferenceCount());
}

TEST(DObjectMonitor, WaitRejectsIllegalTimes)
{
    DObjectPtr object(new DObject());
    struct Case {
        std::int64_t millis;
        std::int32_t nanos;
        bool withNanos;
        std::string expected;
    };
    const std::string illegal = "qcl.lang.DIllegalArgumentException: Illegal timeout value: ";
    const Case cases[] = {
        { -1, 0, false, illegal + "-1" },
        { -9000000000LL, 0, false, illegal + "-9000000000" },
        { -1, 0, true, illegal + "-1.0" },
        { 0, 1000000, true, illegal + "0.1000000" },
        { 0, -1, true, illegal + "0.-1" },
        // Legal times reach the monitor, which has no threads here.
        { 0, 0, false, NOT_INITIALIZED },
        { 0, 999999, true, NOT_INITIALIZED },
    };
    for (const Case& c : cases) {
        const std::string message = thrown([&] {
            if (c.withNanos)
                object->wait(c.millis, c.nanos);
            else
                object->wait(c.millis);
        });
        EXPECT_EQ(c.expected, message) << c.millis << " ms " << c.nanos << " ns";
    }
}

TEST_F(ThreadedMonitor, CallsWithoutOwningTheMonitorFail)
{
    DObjectPtr object(new DObject());
    EXPECT_EQ(WAIT_NOT_OWNED, thrown([&] { object->wait(); }));
    EXPECT_EQ(NOTIFY_NOT_OWNED, thrown([&] { object->notify(); }));
    EXPECT_EQ(NOTIFY_NOT_OWNED, thrown([&] { object->notifyAll(); }));
    EXPECT_EQ("qcl.lang.DNullPointerException: null DObject pointer",
        thrown([] { DObjectMonitor::wait(nullptr, 0); }));
    EXPECT_EQ("qcl.lang.DNullPointerException: null DObject pointer",
        thrown([] { DObjectMonitor::notify(nullptr, true); }));
    EXPECT_EQ("qcl.lang.DNullPointerException: null DObject pointer", thrown([] {
        DSynchronized guard;
        DSynchronized::enter(guard, nullptr);
    }));

    // Owned by another thread is not owned by the caller.
    std::atomic<bool> entered { false };
    std::atomic<bool> release { false };
    DThreadPtr holder = startThread([&] {
        DSynchronizedBlock block(object);
        entered = true;
        while (!release)
            DThread::sleep(1);
    });
    while (!entered)
        DThread::sleep(1);
    EXPECT_EQ(NOTIFY_NOT_OWNED, thrown([&] { object->notify(); }));
    EXPECT_EQ(WAIT_NOT_OWNED, thrown([&] { object->wait(0); }));
    release = true;
    holder->join();
}

TEST_F(ThreadedMonitor, ReentryIsCountedAndBlocksOtherThreads)
{
    DObjectPtr object(new DObject());
    DSynchronized outer;
    DSynchronized inner;
    DSynchronized::enter(outer, object);
    DSynchronized::enter(inner, object);
    ASSERT_NE(nullptr, object->monitor);
    auto* monitor = static_cast<DObjectMonitor*>(object->monitor);
    EXPECT_EQ(2, monitor->count);
    // Each guard holds a reference while it is entered and drops it on exit.
    EXPECT_EQ(3, object->getReferenceCount());
    DSynchronized::exit(inner);
    EXPECT_EQ(nullptr, inner.object.get());
    EXPECT_EQ(2, object->getReferenceCount());
    EXPECT_EQ(1, monitor->count);
    EXPECT_EQ(DThread::currentThreadId(), monitor->owner.load());

    // Waits until the other thread has entered or sleeps on the monitor's lock, however long its
    // start takes.
    std::atomic<bool> otherEntered { false };
    DThreadPtr other = startThread([&] {
        DSynchronizedBlock block(object);
        otherEntered = true;
    });
    while (!otherEntered && !aThreadSleepsOn(monitor->lock))
        DThread::sleep(1);
    EXPECT_FALSE(otherEntered);

    // wait(0) gives the monitor up for a moment and restores the caller's count.
    DSynchronized::enter(inner, object);
    object->wait(0);
    EXPECT_EQ(2, monitor->count);
    EXPECT_EQ(DThread::currentThreadId(), monitor->owner.load());
    DSynchronized::exit(inner);

    DSynchronized::exit(outer);
    other->join();
    EXPECT_TRUE(otherEntered);
    EXPECT_EQ(0u, monitor->owner.load());
}

TEST_F(ThreadedMonitor, BlockIsLeftWhenAnExceptionPasses)
{
    DObjectPtr object(new DObject());
    EXPECT_NE("", thrown([&] {
        DSynchronizedBlock block(object);
        throw DExceptionPtr(new DException("out"));
    }));
    auto* monitor = static_cast<DObjectMonitor*>(object->monitor);
    ASSERT_NE(nullptr, monitor);
    EXPECT_EQ(0, monitor->count);
    EXPECT_EQ(0u, monitor->owner.load());
    EXPECT_EQ(1, object->getReferenceCount());
}

TEST_F(ThreadedMonitor, ProducerAndConsumerHandOverThroughWaitAndNotify)
{
    // One slot: the producer waits while it is full, the consumer while it is empty.
    DObjectPtr slotLock(new DObject());
    int slot = 0;
    bool full = false;
    std::vector<int> received;
    const int itemCount = 200;

    DThreadPtr consumer = startThread([&] {
        for (int i = 0; i < itemCount; ++i) {
            DSynchronizedBlock block(slotLock);
            while (!full)
                slotLock->wait();
            received.push_back(slot);
            full = false;
            slotLock->notifyAll();
        }
    });
    DThreadPtr producer = startThread([&] {
        for (int i = 1; i <= itemCount; ++i) {
            DSynchronizedBlock block(slotLock);
            while (full)
                slotLock->wait();
            slot = i;
            full = true;
            slotLock->notifyAll();
        }
    });
    producer->join();
    consumer->join();
    ASSERT_EQ(static_cast<std::size_t>(itemCount), received.size());
    for (int i = 0; i < itemCount; ++i)
        EXPECT_EQ(i + 1, received[i]);
}

TEST_F(ThreadedMonitor, CallsWithoutOwningLeaveTheCountAlone)
{
    // Not adopted yet: a count touched and dropped by the failing call would delete it.
    bool deleted = false;
    struct Flagged : DObject {
        explicit Flagged(bool* flag)
            : deleted(flag)
        {
        }
        ~Flagged() override { *deleted = true; }
        bool* deleted;
    };
    DObject* object = new Flagged(&deleted);
    EXPECT_EQ(NOTIFY_NOT_OWNED, thrown([&] { object->notify(); }));
    ASSERT_FALSE(deleted);
    EXPECT_EQ(WAIT_NOT_OWNED, thrown([&] { object->wait(0); }));
    ASSERT_FALSE(deleted);
    EXPECT_EQ(0, object->refCount);
    DObjectPtr adopted(object);
}

TEST_F(ThreadedMonitor, TimedOutWaiterLeavesTheNotifyToOneStillWaiting)
{
    DObjectPtr object(new DObject());
    int waiting = 0;
    std::atomic<std::int64_t> patientWoke { -1 };
    const auto start = std::chrono::steady_clock::now();
    auto waitingCount = [&] {
        DSynchronizedBlock block(object);
        return waiting;
    };
    DThreadPtr hasty = startThread([&] {
        DSynchronizedBlock block(object);
        ++waiting;
        object->wait(20);
    });
    while (waitingCount() < 1)
        DThread::sleep(1);
    DThreadPtr patient = startThread([&] {
        DSynchronizedBlock block(object);
        ++waiting;
        object->wait(5000);
        patientWoke = millisSince(start);
    });
    while (waitingCount() < 2)
        DThread::sleep(1);
    {
        // The hasty waiter times out meanwhile but cannot take the monitor back yet.
        DSynchronizedBlock block(object);
        DThread::sleep(100);
        object->notify();
    }
    hasty->join();
    patient->join();
    EXPECT_GE(patientWoke, 0);
    EXPECT_LT(patientWoke, 4000);
}

TEST_F(ThreadedMonitor, EachNotifyWakesAnotherWaiter)
{
    DObjectPtr object(new DObject());
    int waiting = 0;
    std::atomic<int> woken { 0 };
    std::atomic<std::int64_t> slowest { 0 };
    const auto start = std::chrono::steady_clock::now();
    auto waiter = [&] {
        DSynchronizedBlock block(object);
        ++waiting;
        // A waiter that no notify reaches comes back only after its timeout.
        object->wait(5000);
        ++woken;
        const std::int64_t took = millisSince(start);
        if (took > slowest)
            slowest = took;
    };
    DThreadPtr first = startThread(waiter);
    DThreadPtr second = startThread(waiter);
    auto waitingCount = [&] {
        DSynchronizedBlock block(object);
        return waiting;
    };
    // Seen under the monitor, a waiter counted is already inside wait.
    while (waitingCount() < 2)
        DThread::sleep(1);
    {
        DSynchronizedBlock block(object);
        object->notify();
        object->notify();
    }
    first->join();
    second->join();
    EXPECT_EQ(2, woken);
    EXPECT_LT(slowest, 4000);
}
