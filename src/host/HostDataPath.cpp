/*
 * Builds file paths below a per-user folder chosen from the environment. An empty string from the
 * lookup means no folder, and the file name is then used as a relative path.
 */
#include "host/HostDataPath.h"

#include <cstdlib>

#include "io/FileSystem.h"

namespace {

std::string baseDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over: with XDG_DATA_HOME set to "data", HOME decides.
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
    // What keeps it from being made is told when the record is saved.
    qcl::io::makeFolders(folder);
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
