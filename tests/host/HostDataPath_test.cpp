/*
 * Runs the data folder lookup under several environments and checks the path chosen and the folder
 * on disk, with the absolute paths kept inside a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "host/HostDataPath.h"
#include "support/TempFolder.h"

namespace {

bool isFolder(const std::string& path)
{
    struct stat info;
    // A failed stat, as for a missing path, counts as no folder, and info is then not read.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

TEST(HostDataPath, FolderComesFromXdgDataHomeOrHome)
{
    const TempFolder temp("datapath");
    const std::string& root = temp.path;
    struct Case {
        std::string xdg; // empty: unset
        std::string home;
        std::string folder;
    };
    const Case cases[] = {
        { root + "/xdg", root + "/home", root + "/xdg/Brisveld/PellumoDemo" },
        { "", root + "/home", root + "/home/.local/share/Brisveld/PellumoDemo" },
        // A relative XDG_DATA_HOME is to be ignored.
        { "relative", root + "/home", root + "/home/.local/share/Brisveld/PellumoDemo" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        c.xdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        c.home.empty() ? unsetenv("HOME") : setenv("HOME", c.home.c_str(), 1);
        EXPECT_EQ(userDataFolder(), c.folder);
        if (!c.folder.empty()) {
            // The test makes no folder under the root itself, so this shows that the lookup
            // created the whole chain.
            EXPECT_TRUE(isFolder(c.folder));
            EXPECT_EQ(getUserDataPath("/PREFS"), c.folder + "/PREFS");
        } else {
            // Without a folder the leading slash goes too, leaving a path relative to the working
            // directory, not the root.
            EXPECT_EQ(getUserDataPath("/PREFS"), "PREFS");
        }
    }
}
