#include "host/HostDataPath.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// mkdir -p; existing folders are fine.
void makeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = slash == std::string::npos ? path : path.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return;
        if (slash == std::string::npos)
            return;
    }
}

std::string baseDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/')
        return dataHome;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/share";
    return std::string();
}

} // namespace

std::string userDataFolder()
{
    const std::string base = baseDataFolder();
    if (base.empty())
        return base;
    const std::string folder = base + "/Brisveld/PellumoDemo";
    makeFolders(folder);
    return folder;
}

std::string getUserDataPath(const char* name)
{
    std::string file = name;
    if (!file.empty() && file[0] == '/')
        file.erase(0, 1);
    const std::string folder = userDataFolder();
    return folder.empty() ? file : folder + "/" + file;
}
