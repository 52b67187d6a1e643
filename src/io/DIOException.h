/*
 * Builds a small exception tree: DIOException stands under DException, and the end-of-file and
 * missing-file errors stand under DIOException.
 */
#ifndef QCL_IO_DIOEXCEPTION_H
#define QCL_IO_DIOEXCEPTION_H

#include "lang/DThrowable.h"

namespace qcl {
namespace io {

QCL_DECLARE_EXCEPTION(DIOException, ::qcl::lang::DException, ::qcl::lang::DExceptionPtr)
QCL_DECLARE_EXCEPTION(DEOFException, DIOException, DIOExceptionPtr)
QCL_DECLARE_EXCEPTION(DFileNotFoundException, DIOException, DIOExceptionPtr)

} // namespace io
} // namespace qcl

#endif
