#ifndef TESTS_SUPPORT_LIBRARYSTATE_H
#define TESTS_SUPPORT_LIBRARYSTATE_H

#include <cstdint>
#include <cstdlib>
#include <string>

#include "io/DFile.h"
#include "lang/DSystem.h"

// The library as before its first start, for a test of what happens then while other tests of
// the same process have started it already. A library left running is shut down first; one
// the test leaves running is shut down when the guard goes.
class LibraryNotStarted {
public:
    LibraryNotStarted()
    {
        shutDownIfRunning();
        qcl::lang::DSystem::initialized = false;
        qcl::lang::DSystem::flags = 0;
    }
    ~LibraryNotStarted() { shutDownIfRunning(); }
    LibraryNotStarted(const LibraryNotStarted&) = delete;
    LibraryNotStarted& operator=(const LibraryNotStarted&) = delete;

private:
    static void shutDownIfRunning()
    {
        if (qcl::lang::DSystem::out != nullptr)
            qcl::lang::DSystem::shutdown();
    }
};

// The library marked started for the guard's life, as a started program has it (settings keys
// then compare by content); the earlier mark comes back when the guard goes.
class LibraryMarkedStarted {
public:
    LibraryMarkedStarted()
        : wasInitialized(qcl::lang::DSystem::initialized)
    {
        qcl::lang::DSystem::initialized = true;
    }
    ~LibraryMarkedStarted() { qcl::lang::DSystem::initialized = wasInitialized; }
    LibraryMarkedStarted(const LibraryMarkedStarted&) = delete;
    LibraryMarkedStarted& operator=(const LibraryMarkedStarted&) = delete;

private:
    bool wasInitialized;
};

// Temporary files numbered from 0 again, in `folder` (TMPDIR) as a new process would make them;
// the old folder and counter come back when the guard goes.
class FreshTempFiles {
public:
    explicit FreshTempFiles(const std::string& folder)
        : savedCounter(qcl::io::DFile::tempCounter)
        , savedDirectory(qcl::io::DFile::tempDirectory)
    {
        const char* old = std::getenv("TMPDIR");
        hadFolder = old != nullptr;
        if (hadFolder)
            savedFolder = old;
        setenv("TMPDIR", folder.c_str(), 1);
        qcl::io::DFile::tempCounter = -1;
        qcl::io::DFile::tempDirectory = nullptr;
    }
    ~FreshTempFiles()
    {
        if (hadFolder)
            setenv("TMPDIR", savedFolder.c_str(), 1);
        else
            unsetenv("TMPDIR");
        qcl::io::DFile::tempCounter = savedCounter;
        qcl::io::DFile::tempDirectory = savedDirectory;
    }
    FreshTempFiles(const FreshTempFiles&) = delete;
    FreshTempFiles& operator=(const FreshTempFiles&) = delete;

private:
    std::int32_t savedCounter;
    qcl::lang::DStringPtr savedDirectory;
    bool hadFolder = false;
    std::string savedFolder;
};

#endif
