/*
 * Gives objects their lifetime, default identity and monitor calls. Smart pointers add and drop
 * references; the drop that reaches 0 runs the finalizer and then deletes the object. Waiting and
 * waking are passed to DObjectMonitor after the timeouts are checked.
 */
#include "lang/DObject.h"

#include <cinttypes>
#include <cstdio>

#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "lang/DInteger.h"
#include "lang/DLong.h"
#include "lang/DObjectMonitor.h"
#include "lang/DString.h"

namespace qcl {
namespace lang {

DClassPtr DObject::classRecord;

DObjectPtr::DObjectPtr(const char* text)
    : ptr(nullptr)
{
    // A new object starts with count 0, and assign takes the first reference. ptr has to be null
    // by then, because assign releases the old value.
    assign(new DString(text));
}

DObjectPtr::~DObjectPtr()
{
    if (ptr != nullptr)
        DObject::release(ptr);
}

DObjectPtr& DObjectPtr::operator=(const char* text)
{
    assign(new DString(text));
    return *this;
}

void DObjectPtr::throwNullPointer(const char* className)
{
    DStringPtr name(className);
    DStringPtr message = "null " + name + " pointer";
    throw DNullPointerExceptionPtr(new DNullPointerException(message));
}

DObject::~DObject()
{
    // The field is cleared before the release, so it never points to a monitor that is being
    // deleted.
    if (monitor != nullptr) {
        DObject* held = monitor;
        monitor = nullptr;
        release(held);
    }
}

void DObject::release(DObject* object) noexcept
{
    // The caller must give up a reference that was counted before; a count of 0 would drop to -1
    // and the object would stay.
    if (--object->refCount != 0)
        return;
    // A finalizer that hands out `this` (a monitor call, a block on itself) counts up and down
    // from here and never meets 0 again, so the object is finalized and deleted once.
    object->refCount = FINALIZING_COUNT;
    // Runs before the delete, while the derived parts still exist. As release is noexcept, an
    // exception that leaves the finalizer ends the program.
    object->finalize();
    delete object;
}

std::int32_t DObject::hashCode()
{
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(this) & 0x7FFFFFFFu);
}

bool DObject::equals(const DObjectPtr& other)
{
    return other.get() == this;
}

DObjectPtr DObject::clone()
{
    throw DCloneNotSupportedExceptionPtr(new DCloneNotSupportedException());
}

DStringPtr DObject::toString()
{
    DClassPtr record(getClass());
    // Both calls are virtual, so a subclass shows its own name and hash. The address hash is never
    // negative, but an overriding hash of -1 prints as "@-1".
    return record->getName() + "@" + DInteger::toHexString(hashCode());
}

void DObject::finalize() { }

DClass* DObject::getClass()
{
    return classRecord.get();
}

DClassPtr DObject::getClassPtr()
{
    return DClassPtr(getClass());
}

void DObject::notify()
{
    DObjectMonitor::notify(this, false);
}

void DObject::notifyAll()
{
    DObjectMonitor::notify(this, true);
}

void DObject::wait()
{
    // -1 means no limit, so the timed form must reject negative values.
    DObjectMonitor::wait(this, -1);
}

void DObject::wait(std::int64_t millis)
{
    if (millis < 0)
        throw DIllegalArgumentExceptionPtr(
            new DIllegalArgumentException("Illegal timeout value: " + DLong::toString(millis)));
    DObjectMonitor::wait(this, millis);
}

void DObject::wait(std::int64_t millis, std::int32_t nanos)
{
    if (millis < 0 || nanos < 0 || nanos > 999999)
        throw DIllegalArgumentExceptionPtr(new DIllegalArgumentException(
            "Illegal timeout value: " + DLong::toString(millis) + "." + DLong::toString(nanos)));
    // The nanoseconds are dropped: wait(5, 999999) waits like wait(5).
    wait(millis);
}

void DObject::initStatics(int init, int)
{
    buildClassRecord(classRecord, init, "qcl.lang.DObject", nullptr, nullptr, true);
}

} // namespace lang
} // namespace qcl
