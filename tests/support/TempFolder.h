#ifndef TESTS_SUPPORT_TEMPFOLDER_H
#define TESTS_SUPPORT_TEMPFOLDER_H

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace tempfolder {

// The folders not yet removed, each with the process that made it.
inline std::map<std::string, pid_t>& live()
{
    // Never destroyed: the exit handler may run after the static destructors.
    static auto* folders = new std::map<std::string, pid_t>();
    return *folders;
}

inline void remove(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// A process that ends in exit() (a death test's child, a game start that stops) passes by the
// destructors of its test: its own folders go here. A forked child keeps its parent's.
inline void removeLiveAtExit()
{
    for (const auto& [path, owner] : live()) {
        if (owner == getpid())
            remove(path);
    }
}

// Removes path when the process that calls this exits, unless dropped first.
inline void removeAtExit(const std::string& path)
{
    [[maybe_unused]] static const int handler = std::atexit(removeLiveAtExit);
    live()[path] = getpid();
}

// Removes path now, and no longer at exit.
inline void removeNow(const std::string& path)
{
    remove(path);
    live().erase(path);
}

// $TMPDIR when it is set, /tmp otherwise.
inline std::string base()
{
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

} // namespace tempfolder

// A new empty folder in the temporary folder (tempfolder::base()), its name starting with
// prefix, removed with everything in it when the object goes, or when the process that made it
// exits.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "qcl-test")
    {
        std::string pattern = tempfolder::base() + "/" + prefix + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed in " + tempfolder::base());
        path = pattern;
        tempfolder::removeAtExit(path);
    }
    ~TempFolder() { tempfolder::removeNow(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The path of an entry in the folder.
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    // Writes a file in the folder and answers its path.
    std::string write(const std::string& name, const std::string& content) const
    {
        const std::string file = *this / name;
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    std::string path;
};

// The whole content of a file.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#endif
