#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "io/DFileInputStream.h"
#include "io/DIOException.h"
#include "io/FileSystem.h"
#include "support/ExceptionHelpers.h"
#include "support/GuardedPipe.h"
#include "support/TempFolder.h"

using namespace qcl::lang;
using namespace qcl::io;

// A pipe or a device is refused before it is opened, for reading and for writing, its links
// followed: a pipe would hold the open until a writer came, a device give bytes without end.
TEST(FileSystem, OnlyARegularFileOpens)
{
    TempFolder folder;
    GuardedPipe pipe(folder / "pipe");
    const std::string pipeLink = folder / "pipe-link";
    const std::string zeroLink = folder / "zero";
    ASSERT_EQ(symlink(pipe.path.c_str(), pipeLink.c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", zeroLink.c_str()), 0);
    struct Case {
        std::string path;
        int flags;
    };
    const Case cases[] = {
        { pipe.path, O_RDONLY },
        { pipeLink, O_RDONLY },
        { zeroLink, O_RDONLY },
        { zeroLink, O_RDWR | O_CREAT },
        { "/dev/null", O_RDONLY },
        { "/dev/null", O_WRONLY | O_CREAT | O_TRUNC },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " flags " + std::to_string(c.flags));
        int code = 0;
        const int handle = openFile(c.path.c_str(), c.flags, &code);
        if (handle >= 0)
            close(handle);
        EXPECT_EQ(handle, -1);
        EXPECT_EQ(code, NOT_REGULAR_FILE);
    }
    EXPECT_FALSE(pipe.released()) << "a reader waited on the pipe";
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>(
                  [&] { DFileInputStreamPtr(new DFileInputStream(DStringPtr(pipe.path.c_str()))); }),
        "Can't open file: " + pipe.path + ". it is not a regular file");
}
