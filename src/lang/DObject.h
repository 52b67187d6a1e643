#ifndef QCL_LANG_DOBJECT_H
#define QCL_LANG_DOBJECT_H

#include <cstddef>
#include <cstdint>

#include "lang/DTypes.h"

namespace qcl {
namespace lang {

class DObject;
class DClass;
class DString;
class DObjectMonitor;
class DObjectPtr;
template <class T, class BasePtr> class DPtr;

using DClassPtr = DPtr<DClass, DObjectPtr>;
using DObjectMonitorPtr = DPtr<DObjectMonitor, DObjectPtr>;
class DStringPtr;

// Root smart pointer: one word holding an object's address, counting one reference on it.
class DObjectPtr {
public:
    using Element = DObject;
    static constexpr const char* CLASS_NAME = "DObject";

    constexpr DObjectPtr() noexcept
        : ptr(nullptr)
    {
    }
    constexpr DObjectPtr(std::nullptr_t) noexcept
        : ptr(nullptr)
    {
    }
    DObjectPtr(DObject* object) noexcept;
    DObjectPtr(const DObjectPtr& other) noexcept;
    DObjectPtr(DObjectPtr&& other) noexcept
        : ptr(other.ptr)
    {
        other.ptr = nullptr;
    }
    // A new string decoded from UTF-8; a null text fails in the string constructor.
    DObjectPtr(const char* text);
    ~DObjectPtr();

    DObjectPtr& operator=(const DObjectPtr& other) noexcept
    {
        assign(other.ptr);
        return *this;
    }
    DObjectPtr& operator=(DObjectPtr&& other) noexcept;
    DObjectPtr& operator=(DObject* object) noexcept
    {
        assign(object);
        return *this;
    }
    DObjectPtr& operator=(std::nullptr_t) noexcept
    {
        assign(nullptr);
        return *this;
    }
    DObjectPtr& operator=(const char* text);

    DObject* operator->() const { return checked(CLASS_NAME); }
    DObject& operator*() const { return *checked(CLASS_NAME); }

    // Unchecked access to the stored address.
    DObject* get() const noexcept { return ptr; }
    bool isNull() const noexcept { return ptr == nullptr; }
    explicit operator bool() const noexcept { return ptr != nullptr; }

    bool operator==(const DObjectPtr& other) const noexcept { return ptr == other.ptr; }
    bool operator!=(const DObjectPtr& other) const noexcept { return ptr != other.ptr; }
    bool operator==(const DObject* object) const noexcept { return ptr == object; }
    bool operator!=(const DObject* object) const noexcept { return ptr != object; }
    bool operator==(std::nullptr_t) const noexcept { return ptr == nullptr; }
    bool operator!=(std::nullptr_t) const noexcept { return ptr != nullptr; }

    // Throws DNullPointerException "null " + className + " pointer"; never returns.
    [[noreturn]] static void throwNullPointer(const char* className);

protected:
    // Adds the new reference, stores the new value, then drops the old one, so that a
    // finalizer running during the release never meets a dangling pointer here.
    void assign(DObject* object) noexcept;

    DObject* checked(const char* className) const
    {
        if (ptr == nullptr)
            throwNullPointer(className);
        return ptr;
    }

    DObject* ptr;
};

// The smart pointer of class T whose base class has the smart pointer BasePtr.
// T::CLASS_NAME (inherited when a class declares none) names the class in the null guard.
template <class T, class BasePtr> class DPtr : public BasePtr {
public:
    using Element = T;

    constexpr DPtr() noexcept = default;
    constexpr DPtr(std::nullptr_t) noexcept
        : BasePtr()
    {
    }
    DPtr(T* object) noexcept
        : BasePtr(static_cast<typename BasePtr::Element*>(object))
    {
    }

    DPtr& operator=(T* object) noexcept
    {
        this->assign(object);
        return *this;
    }
    DPtr& operator=(std::nullptr_t) noexcept
    {
        this->assign(nullptr);
        return *this;
    }

    T* operator->() const { return static_cast<T*>(this->checked(T::CLASS_NAME)); }
    T& operator*() const { return *static_cast<T*>(this->checked(T::CLASS_NAME)); }
    T* get() const noexcept { return static_cast<T*>(this->ptr); }
};

// Unchecked downcast of a smart pointer, as a cast of a Java reference whose class the caller
// knows (for example an element read from a container).
template <class P> P ptrCast(const DObjectPtr& object)
{
    return P(static_cast<typename P::Element*>(object.get()));
}

// The root of every library, MIDP and game class.
class DObject {
public:
    static constexpr const char* CLASS_NAME = "DObject";

    DObject() noexcept
        : refCount(0)
        , monitor(nullptr)
    {
    }
    DObject(const DObject&) = delete;
    DObject& operator=(const DObject&) = delete;
    virtual ~DObject();

    // The low 31 bits of the object's address.
    virtual std::int32_t hashCode();
    // Identity.
    virtual bool equals(const DObjectPtr& other);
    // Throws DCloneNotSupportedException; classes that can be copied override it.
    virtual DObjectPtr clone();
    // Dotted class name, "@" and the hash code in hexadecimal.
    virtual DStringPtr toString();
    // Runs when the count has dropped to 0, just before the deleting destructor.
    virtual void finalize();
    // The class's record, borrowed.
    virtual DClass* getClass();

    // The class record with a reference added.
    DClassPtr getClassPtr();

    void addReference() noexcept { ++refCount; }
    // Drops one reference; at 0 the object is finalized and deleted.
    static void release(DObject* object) noexcept;

    std::int32_t getReferenceCount() const noexcept { return refCount; }
    // The count an object holds while its finalizer runs.
    static constexpr std::int32_t FINALIZING_COUNT = 0x40000000;

    // Monitor operations; the caller owns this object's monitor (see DObjectMonitor).
    // Wake one waiting thread that has not been woken yet, or all of them.
    void notify();
    void notifyAll();
    // Wait without limit, or for at most `millis` ms; the nanoseconds are only checked.
    void wait();
    void wait(std::int64_t millis);
    void wait(std::int64_t millis, std::int32_t nanos);

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;

    std::int32_t refCount;
    DObject* monitor; // counted reference to a DObjectMonitor, made on first synchronized use
};

inline DObjectPtr::DObjectPtr(DObject* object) noexcept
    : ptr(object)
{
    if (object != nullptr)
        object->addReference();
}

inline DObjectPtr::DObjectPtr(const DObjectPtr& other) noexcept
    : ptr(other.ptr)
{
    if (ptr != nullptr)
        ptr->addReference();
}

inline DObjectPtr& DObjectPtr::operator=(DObjectPtr&& other) noexcept
{
    if (this != &other) {
        DObject* old = ptr;
        ptr = other.ptr;
        other.ptr = nullptr;
        if (old != nullptr)
            DObject::release(old);
    }
    return *this;
}

inline void DObjectPtr::assign(DObject* object) noexcept
{
    if (object != nullptr)
        object->addReference();
    DObject* old = ptr;
    ptr = object;
    if (old != nullptr)
        DObject::release(old);
}

} // namespace lang
} // namespace qcl

#endif
