#ifndef QCL_LANG_DINTERFACE_H
#define QCL_LANG_DINTERFACE_H

#include <cstddef>

#include "lang/DObject.h"

namespace qcl {
namespace lang {

class DInterfacePtr;

// Root of the interfaces. An implementing class derives from DObject first and from each
// interface it implements, so every object carries one interface part per interface at a fixed
// offset that its class record lists. The part is not counted itself: references taken through
// it are counted on `owner`, the object that contains it.
class DInterface {
public:
    static constexpr const char* CLASS_NAME = "DInterface";

    DInterface() noexcept
        : owner(nullptr)
    {
    }
    explicit DInterface(DObject* ownerObject) noexcept
        : owner(ownerObject)
    {
    }
    DInterface(const DInterface&) = delete;
    DInterface& operator=(const DInterface&) = delete;
    virtual ~DInterface();

    // The record "qcl.lang.DInterface"; an implementing object answers with its own record.
    virtual DClass* getClass();

    // The interface part of obj for the interface record target, with a reference added to its
    // owner (a new object with count 0 is thereby adopted). A null obj gives a null pointer; an
    // object whose class does not implement target throws DException.
    static DInterfacePtr cast(DObject* obj, DClass* target);
    static DInterfacePtr cast(const DObjectPtr& obj, DClass* target);

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;

    DObject* owner;
};

// Smart pointer to an interface part; every reference it holds is counted on the part's owner.
// Typed interface pointers are DPtr<Interface, DInterfacePtr> (or a base interface's pointer).
class DInterfacePtr {
public:
    using Element = DInterface;
    static constexpr const char* CLASS_NAME = "DInterface";

    constexpr DInterfacePtr() noexcept
        : ptr(nullptr)
    {
    }
    constexpr DInterfacePtr(std::nullptr_t) noexcept
        : ptr(nullptr)
    {
    }
    DInterfacePtr(DInterface* part) noexcept
        : ptr(part)
    {
        addOwnerReference(part);
    }
    DInterfacePtr(const DInterfacePtr& other) noexcept
        : ptr(other.ptr)
    {
        addOwnerReference(ptr);
    }
    DInterfacePtr(DInterfacePtr&& other) noexcept
        : ptr(other.ptr)
    {
        other.ptr = nullptr;
    }
    ~DInterfacePtr() { releaseOwner(ptr); }

    DInterfacePtr& operator=(const DInterfacePtr& other) noexcept
    {
        assign(other.ptr);
        return *this;
    }
    DInterfacePtr& operator=(DInterfacePtr&& other) noexcept;
    DInterfacePtr& operator=(DInterface* part) noexcept
    {
        assign(part);
        return *this;
    }
    DInterfacePtr& operator=(std::nullptr_t) noexcept
    {
        assign(nullptr);
        return *this;
    }

    DInterface* operator->() const { return checked(CLASS_NAME); }
    DInterface& operator*() const { return *checked(CLASS_NAME); }

    // Unchecked access to the stored part address.
    DInterface* get() const noexcept { return ptr; }
    bool isNull() const noexcept { return ptr == nullptr; }
    explicit operator bool() const noexcept { return ptr != nullptr; }

    bool operator==(const DInterfacePtr& other) const noexcept { return ptr == other.ptr; }
    bool operator!=(const DInterfacePtr& other) const noexcept { return ptr != other.ptr; }
    bool operator==(const DInterface* part) const noexcept { return ptr == part; }
    bool operator!=(const DInterface* part) const noexcept { return ptr != part; }
    bool operator==(std::nullptr_t) const noexcept { return ptr == nullptr; }
    bool operator!=(std::nullptr_t) const noexcept { return ptr != nullptr; }

    // Throws DNullPointerException "null " + interfaceName + " pointer"; never returns.
    [[noreturn]] static void throwNullPointer(const char* interfaceName);

protected:
    static void addOwnerReference(DInterface* part) noexcept
    {
        if (part != nullptr && part->owner != nullptr)
            part->owner->addReference();
    }
    static void releaseOwner(DInterface* part) noexcept
    {
        if (part != nullptr && part->owner != nullptr)
            DObject::release(part->owner);
    }

    // Same order as the object pointers: add the new reference, store, release the old one.
    void assign(DInterface* part) noexcept
    {
        addOwnerReference(part);
        DInterface* old = ptr;
        ptr = part;
        releaseOwner(old);
    }

    DInterface* checked(const char* interfaceName) const
    {
        if (ptr == nullptr)
            throwNullPointer(interfaceName);
        return ptr;
    }

    DInterface* ptr;
};

inline DInterfacePtr& DInterfacePtr::operator=(DInterfacePtr&& other) noexcept
{
    if (this != &other) {
        DInterface* old = ptr;
        ptr = other.ptr;
        other.ptr = nullptr;
        releaseOwner(old);
    }
    return *this;
}

// Unchecked downcast of an interface pointer to a typed one (the result of DInterface::cast,
// whose target the caller named).
template <class P> P ptrCast(const DInterfacePtr& part)
{
    return P(static_cast<typename P::Element*>(part.get()));
}

// Byte offset of the Interface part inside an Implementation object, read from the compiler's
// layout. The conversion is done on raw storage: a base conversion without virtual bases is only
// address arithmetic, so no object needs to be built.
template <class Implementation, class Interface> unsigned interfacePartOffset()
{
    alignas(Implementation) unsigned char storage[sizeof(Implementation)];
    Implementation* object = reinterpret_cast<Implementation*>(storage);
    Interface* part = object;
    return static_cast<unsigned>(reinterpret_cast<unsigned char*>(part) - storage);
}

} // namespace lang
} // namespace qcl

#endif
