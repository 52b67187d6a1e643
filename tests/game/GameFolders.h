#ifndef PELLUMO_TESTS_GAME_GAMEFOLDERS_H
#define PELLUMO_TESTS_GAME_GAMEFOLDERS_H

#include <cstdlib>
#include <filesystem>
#include <string>

#include "io/ResourceRoot.h"
#include "support/TempFolder.h"

// A resource root with a res/ folder and a per-user data folder of the test's own, both
// temporary; the previous resource root and data folder come back at the end.
class GameFolders {
public:
    GameFolders()
        : previousRoot(qcl::io::resourceRoot())
    {
        const char* data = std::getenv("XDG_DATA_HOME");
        hadData = data != nullptr;
        if (hadData)
            previousData = data;
        std::filesystem::create_directories(root / "res");
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        qcl::io::setResourceRoot(root.path);
    }
    ~GameFolders()
    {
        qcl::io::setResourceRoot(previousRoot);
        if (hadData)
            setenv("XDG_DATA_HOME", previousData.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    GameFolders(const GameFolders&) = delete;
    GameFolders& operator=(const GameFolders&) = delete;

    // Writes a file under res/.
    void writeResource(const std::string& name, const std::string& content) const
    {
        std::filesystem::create_directories(std::filesystem::path(root / ("res/" + name)).parent_path());
        root.write("res/" + name, content);
    }
    // The path of the saved record "PREFS".
    std::string prefsPath() const { return root / "data/Brisveld/PellumoDemo/PREFS"; }
    void writePrefs(const std::string& bytes) const
    {
        std::filesystem::create_directories(root / "data/Brisveld/PellumoDemo");
        std::ofstream(prefsPath(), std::ios::binary) << bytes;
    }
    bool prefsExists() const { return std::filesystem::exists(prefsPath()); }
    std::string prefs() const { return readFile(prefsPath()); }

    TempFolder root;

private:
    std::string previousRoot;
    std::string previousData;
    bool hadData = false;
};

#endif
