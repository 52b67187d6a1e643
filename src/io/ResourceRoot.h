#ifndef QCL_IO_RESOURCEROOT_H
#define QCL_IO_RESOURCEROOT_H

#include <string>

#include "io/DInputStream.h"

namespace qcl {
namespace io {

// The folder that holds res/: the folder of the running executable, whatever the current
// folder, unless setResourceRoot named another.
const std::string& resourceRoot();

// Makes path the folder that resources are read from (tests use it).
void setResourceRoot(const std::string& path);

// Opens the resource name, one leading "/" dropped, relative to the resource root. A name that
// is empty, absolute after that, has a ".." part or is longer than 1023 bytes in its encoded
// form opens nothing: DFileNotFoundException "File: " + name + " not found." as for a missing one.
DInputStreamPtr openResource(const lang::DStringPtr& name);

} // namespace io
} // namespace qcl

#endif
