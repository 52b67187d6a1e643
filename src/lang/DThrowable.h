#ifndef QCL_LANG_DTHROWABLE_H
#define QCL_LANG_DTHROWABLE_H

#include "lang/DString.h"

namespace qcl {
namespace lang {

// Root of the exception classes: an optional message. Thrown and caught as the value of its
// smart-pointer class, whose tree mirrors the class tree.
class DThrowable : public DObject {
public:
    static constexpr const char* CLASS_NAME = "DThrowable";

    DThrowable() = default;
    explicit DThrowable(const DStringPtr& text)
        : message(text)
    {
    }

    // Dotted class name, ": " and the message.
    DStringPtr toString() override;
    DClass* getClass() override;
    // The message, or a new empty string when there is none; never null.
    virtual DStringPtr getMessage();

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;

    DStringPtr message;
};

using DThrowablePtr = DPtr<DThrowable, DObjectPtr>;

class DException : public DThrowable {
public:
    static constexpr const char* CLASS_NAME = "DException";

    DException() = default;
    explicit DException(const DStringPtr& text)
        : DThrowable(text)
    {
    }

    DClass* getClass() override;
    // The factory of the class record: a new exception without a message.
    static DObject* newInstance();

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;
};

using DExceptionPtr = DPtr<DException, DThrowablePtr>;

// Builds and registers the record of an exception class: a class, no interfaces.
void buildExceptionRecord(
    DClassPtr& record, int init, const char* name, const char* baseName, DObject* (*factory)() = nullptr);

} // namespace lang
} // namespace qcl

// Declares an exception class with both constructors, its own getClass and record, and its
// smart-pointer class derived from BasePtr.
#define QCL_DECLARE_EXCEPTION(Name, Base, BasePtr)                                                           \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        static constexpr const char* CLASS_NAME = #Name;                                                     \
        Name() = default;                                                                                    \
        explicit Name(const ::qcl::lang::DStringPtr& text)                                                   \
            : Base(text)                                                                                     \
        {                                                                                                    \
        }                                                                                                    \
        ::qcl::lang::DClass* getClass() override;                                                            \
        static void initStatics(int init, int priority);                                                     \
        static ::qcl::lang::DClassPtr classRecord;                                                           \
    };                                                                                                       \
    using Name##Ptr = ::qcl::lang::DPtr<Name, BasePtr>;

// Defines the members that QCL_DECLARE_EXCEPTION declares.
#define QCL_DEFINE_EXCEPTION(Name, recordName, baseRecordName)                                               \
    ::qcl::lang::DClassPtr Name::classRecord;                                                                \
    ::qcl::lang::DClass* Name::getClass()                                                                    \
    {                                                                                                        \
        return classRecord.get();                                                                            \
    }                                                                                                        \
    void Name::initStatics(int init, int)                                                                    \
    {                                                                                                        \
        ::qcl::lang::buildExceptionRecord(classRecord, init, recordName, baseRecordName);                    \
    }

#endif
