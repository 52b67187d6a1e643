/*
 * Prefixes the resource root unless the name starts with a slash.
 */
#include "host/HostPaths.h"

#include "io/ResourceRoot.h"

std::string programFilePath(const char* path)
{
    if (path[0] == '/')
        return path;
    return qcl::io::resourceRoot() + "/" + path;
}
