#ifndef QCL_LANG_DEXCEPTIONS_H
#define QCL_LANG_DEXCEPTIONS_H

#include "lang/DThrowable.h"

namespace qcl {
namespace lang {

QCL_DECLARE_EXCEPTION(DNullPointerException, DException, DExceptionPtr)
QCL_DECLARE_EXCEPTION(DIllegalArgumentException, DException, DExceptionPtr)
QCL_DECLARE_EXCEPTION(DIndexOutOfBoundsException, DException, DExceptionPtr)
QCL_DECLARE_EXCEPTION(
    DArrayIndexOutOfBoundsException, DIndexOutOfBoundsException, DIndexOutOfBoundsExceptionPtr)
QCL_DECLARE_EXCEPTION(
    DStringIndexOutOfBoundsException, DIndexOutOfBoundsException, DIndexOutOfBoundsExceptionPtr)
QCL_DECLARE_EXCEPTION(DCloneNotSupportedException, DException, DExceptionPtr)
QCL_DECLARE_EXCEPTION(DClassNotFoundException, DException, DExceptionPtr)
QCL_DECLARE_EXCEPTION(DIllegalMonitorStateException, DException, DExceptionPtr)

class DNumberFormatException;
using DNumberFormatExceptionPtr = DPtr<DNumberFormatException, DExceptionPtr>;

// Its record names DIllegalArgumentException as base, but the class and its pointer derive from
// DException: a handler for DIllegalArgumentExceptionPtr does not catch it.
class DNumberFormatException : public DException {
public:
    static constexpr const char* CLASS_NAME = "DNumberFormatException";
    DNumberFormatException() = default;
    explicit DNumberFormatException(const DStringPtr& text)
        : DException(text)
    {
    }

    // A new exception, not thrown, with "For input string: " and the text in double quotes.
    static DNumberFormatExceptionPtr forInputString(const DStringPtr& text);

    DClass* getClass() override;
    static void initStatics(int init, int priority);
    static DClassPtr classRecord;
};

// Only the thread join catches this type; nothing builds or throws one.
class DInterruptedException;
using DInterruptedExceptionPtr = DPtr<DInterruptedException, DExceptionPtr>;

} // namespace lang
} // namespace qcl

#endif
