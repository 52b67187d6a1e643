/*
 * Resolves a path to its full form once, at construction, and answers each later question about it
 * by a fresh system call on that text. The constructors join parent and child and hand the result
 * to setPath, which relies on the lexical resolver in the unnamed namespace. New plain files and
 * temporary files both end in the same exclusive open, so neither can take over an existing entry.
 * The class record and the separator come from initStatics, which has to run before a child is
 * joined to a parent or a temporary file is made.
 */
#include "io/DFile.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "io/DIOException.h"
#include "io/FileSystem.h"
#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "lang/DInteger.h"
#include "lang/DObjectMonitor.h"

namespace qcl {
namespace io {

using lang::DClass;
using lang::DClassPtr;
using lang::DString;
using lang::DStringArray;
using lang::DStringArrayPtr;
using lang::DStringPtr;

DClassPtr DFile::classRecord;
DStringPtr DFile::separator;
DStringPtr DFile::tempDirectory;
// Raised before each use, so the first number handed out is 0.
std::int32_t DFile::tempCounter = -1;

namespace {

// Read and write for the owner alone, since a temporary folder is usually shared by several users.
constexpr int TEMP_FILE_PERMISSIONS = 0600;
// The process's umask takes bits away from this: with 022 a new folder gets 0755.
constexpr int FOLDER_PERMISSIONS = 0777;

// The current folder, or "" when the system cannot name it.
std::string currentFolder()
{
    std::vector<char> buffer(256);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()) != nullptr)
            return std::string(buffer.data());
        // ERANGE only means that the buffer is too short, so the loop tries again with 512, 1024
        // and so on. Any other error, such as a current folder that has been removed, would not go
        // away by repeating.
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

// The absolute form of a path with "." and ".." resolved by the text alone, or "" when it
// cannot be made. A trailing separator is kept, as it marks a path without a final name.
std::string absolutePath(const std::string& path)
{
    // Without this test an empty path would turn into the current folder.
    if (path.empty())
        return std::string();
    std::string combined = path;
    if (path[0] != '/') {
        const std::string folder = currentFolder();
        if (folder.empty())
            return std::string();
        combined = folder + "/" + path;
    }
    // For example "/a/b/../c/./" collects a and b, drops b at "..", adds c and skips ".", which
    // gives "/a/c" and, with the trailing separator, "/a/c/".
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= combined.size()) {
        std::size_t end = combined.find('/', start);
        if (end == std::string::npos)
            end = combined.size();
        const std::string part = combined.substr(start, end - start);
        if (part == "..") {
            // A ".." at the root has nothing to remove and is dropped: "/../a" becomes "/a".
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    // All parts were resolved away, as in "/a/..". Returning here also keeps the step below from
    // turning the root into "//".
    if (result.empty())
        return "/";
    if (combined.back() == '/')
        result += "/";
    return result;
}

bool statPath(const DStringPtr& path, struct stat* info)
{
    // stat follows links, so a link is judged by its target and a link to nothing counts as
    // missing.
    return ::stat(systemPath(path), info) == 0;
}

// Skips the entries every folder has.
bool isSelfOrParent(const char* name)
{
    // Compares whole names, so hidden entries such as ".profile" or "..x" are still listed.
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Owns the directory handle and closes it however the scope is left, also when an exception passes
// through. Copying is deleted because two copies would close the same handle twice.
class FolderReader {
public:
    explicit FolderReader(const char* path)
        : folder(opendir(path))
    {
    }
    ~FolderReader()
    {
        if (folder != nullptr)
            closedir(folder);
    }
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    // Must be true before next is called, as readdir needs an open folder.
    bool isOpen() const { return folder != nullptr; }
    // The next entry's name, or null after the last.
    const char* next()
    {
        // The entry belongs to the folder handle and holds only until the next readdir or the
        // close, so a caller has to take over the name before going on.
        const dirent* entry = readdir(folder);
        return entry == nullptr ? nullptr : entry->d_name;
    }

private:
    DIR* folder;
};

// A null child would otherwise join as the text "null".
void requireChild(const DStringPtr& child)
{
    if (child == nullptr)
        lang::DObjectPtr::throwNullPointer(DString::CLASS_NAME);
}

} // namespace

DFile::DFile(const DStringPtr& path)
{
    setPath(path);
}

DFile::DFile(const DFilePtr& parent, const DStringPtr& child)
{
    const DStringPtr& parentPath = parent->fullPath;
    requireChild(child);
    // An empty parent must not add a separator: "" + "/" + "a" would name an entry of the root
    // instead of one in the current folder.
    if (parentPath->length() > 0)
        setPath(parentPath + separator + child);
    else
        setPath(child);
}

DFile::DFile(const DStringPtr& parent, const DStringPtr& child)
{
    requireChild(child);
    if (parent != nullptr && parent->length() > 0)
        setPath(parent + separator + child);
    else
        setPath(child);
}

DFile::~DFile() = default;

void DFile::setPath(const DStringPtr& path)
{
    const std::string full = absolutePath(systemPath(path));
    // An empty path, or a relative one while the current folder is unknown, is kept as given and
    // serves as the name too.
    if (full.empty()) {
        fullPath = path;
        name = path;
        return;
    }
    fullPath = DString::fromAnsi(full.c_str());
    // A resolved path starts with a separator, so one is found. "/a/b.txt" gives the name "b.txt";
    // "/" and "/a/b/" give an empty name.
    const std::size_t last = full.rfind('/');
    name = DString::fromAnsi(full.c_str() + last + 1);
}

bool DFile::exists()
{
    struct stat info;
    return statPath(fullPath, &info);
}

bool DFile::isFile()
{
    struct stat info;
    // Whatever exists and is not a folder counts, devices and pipes included.
    return statPath(fullPath, &info) && !S_ISDIR(info.st_mode);
}

bool DFile::isDirectory()
{
    struct stat info;
    return statPath(fullPath, &info) && S_ISDIR(info.st_mode);
}

bool DFile::canWrite()
{
    struct stat info;
    return statPath(fullPath, &info) && !S_ISDIR(info.st_mode) && access(systemPath(fullPath), W_OK) == 0;
}

std::int64_t DFile::length()
{
    struct stat info;
    if (!statPath(fullPath, &info) || S_ISDIR(info.st_mode))
        return 0;
    return static_cast<std::int64_t>(info.st_size);
}

std::int64_t DFile::lastModified()
{
    struct stat info;
    if (!statPath(fullPath, &info))
        return 0;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000;
}

DStringPtr DFile::getParent()
{
    // "/a/b" has its last separator at 2 and gives "/a"; "/a" has it at 0 and gives "/"; "/"
    // itself, or a path without a separator, gives null.
    const int i = fullPath->lastIndexOf(separatorChar);
    if (i > 0)
        return fullPath->substring(0, i);
    if (i == 0 && fullPath->length() > 1)
        return fullPath->substring(0, 1);
    return nullptr;
}

DFilePtr DFile::getParentFile()
{
    const DStringPtr parent = getParent();
    if (parent == nullptr)
        return nullptr;
    return DFilePtr(new DFile(parent));
}

DStringArrayPtr DFile::list()
{
    FolderReader folder(systemPath(fullPath));
    if (!folder.isOpen())
        return nullptr;
    std::vector<DStringPtr> names;
    while (const char* entry = folder.next()) {
        if (!isSelfOrParent(entry))
            names.push_back(DStringPtr(DString::fromAnsi(entry)));
    }
    if (names.empty())
        return nullptr;
    DStringArrayPtr result(new DStringArray(static_cast<std::int32_t>(names.size())));
    for (std::size_t i = 0; i < names.size(); ++i)
        result->data[i] = names[i];
    return result;
}

DFileArrayPtr DFile::listFiles()
{
    const DStringArrayPtr names = list();
    if (names == nullptr)
        return nullptr;
    DFileArrayPtr files(new DFileArray(names->length));
    // The constructor resolves the joined path again, so an entry a of the root, joined as "//a",
    // comes out as "/a".
    for (std::int32_t i = 0; i < names->length; ++i)
        files->data[i] = new DFile(fullPath, lang::ptrCast<DStringPtr>(names->data[i]));
    return files;
}

bool DFile::createExclusive(int permissions)
{
    // O_EXCL makes the test for an existing entry and the creation one step, and refuses a
    // link planted under the name.
    const int handle
        = ::open(systemPath(fullPath), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
    if (handle < 0) {
        // Saved at once, because building the message may run calls that change errno.
        const int code = errno;
        if (code == EEXIST)
            return false;
        throwIOException("Can't open file: " + fullPath + ". " + systemErrorText(code));
    }
    ::close(handle);
    return true;
}

bool DFile::createNewFile()
{
    return createExclusive(NEW_FILE_PERMISSIONS);
}

bool DFile::deleteFile()
{
    // On a link, unlink removes the link itself and leaves its target.
    return ::unlink(systemPath(fullPath)) == 0;
}

bool DFile::mkdir()
{
    return ::mkdir(systemPath(fullPath), FOLDER_PERMISSIONS) == 0;
}

bool DFile::mkdirs()
{
    // Works from the inside out by recursion: for "/a/b/c" with only "/a" present, the parent
    // "/a/b" is found missing and makes itself first, then this call makes "/a/b/c". An index of 0
    // means the parent is the root, which ends the recursion.
    const int i = fullPath->lastIndexOf(separatorChar);
    if (i > 0) {
        DFilePtr parent(new DFile(fullPath->substring(0, i)));
        if (!parent->exists() && !parent->mkdirs())
            return false;
    }
    return mkdir();
}

DStringPtr DFile::getTempDirectory()
{
    // The environment is read at the first call only; a later change of TMPDIR has no effect until
    // initStatics clears the kept value. An empty TMPDIR counts as unset.
    if (tempDirectory == nullptr) {
        const char* folder = std::getenv("TMPDIR");
        tempDirectory = DString::fromAnsi(folder != nullptr && folder[0] != 0 ? folder : "/tmp");
    }
    return tempDirectory;
}

DFilePtr DFile::createTempFile(const DStringPtr& prefix, const DStringPtr& suffix, const DFilePtr& folder)
{
    if (prefix->length() < 3)
        throw lang::DIllegalArgumentExceptionPtr(
            new lang::DIllegalArgumentException("Prefix string too short"));
    // Only null is replaced; an empty suffix stays empty and the name then ends with the number.
    const DStringPtr ending = suffix == nullptr ? DStringPtr(".tmp") : suffix;
    // The counter, the test and the creation belong together.
    lang::DSynchronizedBlock block(classRecord);
    return createNumberedFile(prefix, ending, folder);
}

DFilePtr DFile::createTempFile(const DStringPtr& prefix, const DStringPtr& suffix)
{
    return createTempFile(prefix, suffix, nullptr);
}

DFilePtr DFile::createNumberedFile(const DStringPtr& prefix, const DStringPtr& suffix, const DFilePtr& folder)
{
    const DFilePtr directory = folder == nullptr ? DFilePtr(new DFile(getTempDirectory())) : folder;
    // A taken name leads to the next number. Any other failure, such as a missing folder, leaves
    // the loop as the exception from createExclusive, so it does not spin on an error that a new
    // number cannot cure.
    for (;;) {
        // Added as unsigned because signed overflow is undefined: 2147483647 is followed by
        // -2147483648. With the prefix "log" and the suffix ".tmp" the first candidate is
        // "log0.tmp".
        tempCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(tempCounter) + 1u);
        DFilePtr candidate(new DFile(directory, prefix + lang::DInteger::toString(tempCounter) + suffix));
        if (candidate->createExclusive(TEMP_FILE_PERMISSIONS))
            return candidate;
    }
}

DClass* DFile::getClass()
{
    return classRecord.get();
}

void DFile::initStatics(int init, int)
{
    if (init == lang::STATICS_BUILD) {
        // This record is also the lock object of createTempFile.
        classRecord = new DClass("qcl.io.DFile", "qcl.lang.DObject", nullptr, true);
        separator = "/";
    } else {
        classRecord = nullptr;
        separator = nullptr;
        // The counter is not reset, so numbering goes on if the statics are built again.
        tempDirectory = nullptr;
    }
}

} // namespace io
} // namespace qcl
