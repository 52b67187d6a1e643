#include "host/HostPaths.h"

#include <unistd.h>

#include <climits>

namespace {

std::string programFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return ".";
    const std::string program(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string(".") : program.substr(0, slash);
}

} // namespace

std::string programFilePath(const char* path)
{
    if (path[0] == '/')
        return path;
    static const std::string folder = programFolder();
    return folder + "/" + path;
}
