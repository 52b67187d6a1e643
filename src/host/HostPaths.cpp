#include "host/HostPaths.h"

#include "io/DResourceRoot.h"

std::string programFilePath(const char* path)
{
    if (path[0] == '/')
        return path;
    return qcl::io::resourceRoot() + "/" + path;
}
