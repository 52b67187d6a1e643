/*
 * Gives each of the three I/O exceptions its qualified class name and the name of the parent the
 * header declares.
 */
#include "io/DIOException.h"

#include "lang/DClass.h"

namespace qcl {
namespace io {

QCL_DEFINE_EXCEPTION(DIOException, "qcl.io.DIOException", "qcl.lang.DException")
QCL_DEFINE_EXCEPTION(DEOFException, "qcl.io.DEOFException", "qcl.io.DIOException")
QCL_DEFINE_EXCEPTION(DFileNotFoundException, "qcl.io.DFileNotFoundException", "qcl.io.DIOException")

} // namespace io
} // namespace qcl
