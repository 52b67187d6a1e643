/*
 * Gives the exception classes their class records and turns an exception into text. Each
 * initStatics passes its class name and base name to buildExceptionRecord, and each getClass hands
 * out the record of its own class. toString goes through the virtual getClass, so it names the
 * class of the object thrown, not the one it was caught as.
 */
#include "lang/DThrowable.h"

#include "lang/DClass.h"
#include "lang/DExceptions.h"

namespace qcl {
namespace lang {

DClassPtr DThrowable::classRecord;
DClassPtr DException::classRecord;

// The factory is null by default; of the classes defined here, only DException passes one.
void buildExceptionRecord(
    DClassPtr& record, int init, const char* name, const char* baseName, DObject* (*factory)())
{
    buildClassRecord(record, init, name, baseName, factory);
}

DStringPtr DThrowable::toString()
{
    DClassPtr record(getClass());
    return record->getName() + ": " + getMessage();
}

DClass* DThrowable::getClass()
{
    return classRecord.get();
}

DStringPtr DThrowable::getMessage()
{
    // toString appends this result directly, so a missing message becomes an empty string here and
    // the text ends after the colon and space.
    if (message == nullptr)
        return DStringPtr(new DString());
    return message;
}

void DThrowable::initStatics(int init, int)
{
    buildExceptionRecord(classRecord, init, "qcl.lang.DThrowable", "qcl.lang.DObject");
}

DClass* DException::getClass()
{
    return classRecord.get();
}

DObject* DException::newInstance()
{
    return new DException();
}

void DException::initStatics(int init, int)
{
    buildExceptionRecord(
        classRecord, init, "qcl.lang.DException", "qcl.lang.DThrowable", DException::newInstance);
}

// The compiler does not compare these name strings with the C++ base classes, so a class given
// another parent needs its base name changed here too.
QCL_DEFINE_EXCEPTION(DNullPointerException, "qcl.lang.DNullPointerException", "qcl.lang.DException")
QCL_DEFINE_EXCEPTION(DIllegalArgumentException, "qcl.lang.DIllegalArgumentException", "qcl.lang.DException")
QCL_DEFINE_EXCEPTION(
    DNumberFormatException, "qcl.lang.DNumberFormatException", "qcl.lang.DIllegalArgumentException")
QCL_DEFINE_EXCEPTION(DIndexOutOfBoundsException, "qcl.lang.DIndexOutOfBoundsException", "qcl.lang.DException")
QCL_DEFINE_EXCEPTION(DArrayIndexOutOfBoundsException, "qcl.lang.DArrayIndexOutOfBoundsException",
    "qcl.lang.DIndexOutOfBoundsException")
QCL_DEFINE_EXCEPTION(DStringIndexOutOfBoundsException, "qcl.lang.DStringIndexOutOfBoundsException",
    "qcl.lang.DIndexOutOfBoundsException")
QCL_DEFINE_EXCEPTION(
    DCloneNotSupportedException, "qcl.lang.DCloneNotSupportedException", "qcl.lang.DException")
QCL_DEFINE_EXCEPTION(DClassNotFoundException, "qcl.lang.DClassNotFoundException", "qcl.lang.DException")
QCL_DEFINE_EXCEPTION(
    DIllegalMonitorStateException, "qcl.lang.DIllegalMonitorStateException", "qcl.lang.DException")

DNumberFormatExceptionPtr DNumberFormatException::forInputString(const DStringPtr& text)
{
    // For the text 12x, toString later gives: qcl.lang.DNumberFormatException: For input string:
    // "12x".
    DStringPtr message = "For input string: \"" + text + "\"";
    return DNumberFormatExceptionPtr(new DNumberFormatException(message));
}

} // namespace lang
} // namespace qcl
