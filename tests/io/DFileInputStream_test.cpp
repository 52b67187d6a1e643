#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "io/DFileInputStream.h"
#include "io/DIOException.h"
#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "support/ExceptionHelpers.h"
#include "support/TempFolder.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;
using namespace qcl::io;

namespace {

DFileInputStreamPtr openStream(const std::string& path)
{
    return DFileInputStreamPtr(new DFileInputStream(DStringPtr(path.c_str())));
}

DFileInputStreamPtr streamOver(int handle)
{
    return DFileInputStreamPtr(new DFileInputStream(DFileDescriptorPtr(new DFileDescriptor(handle))));
}

bool isOpen(int handle)
{
    return fcntl(handle, F_GETFD) != -1;
}

} // namespace

// A file that is there but cannot be opened is not reported as missing: the reason comes with
// it. A loop of links stands for an unreadable file also where the tests run as root.
TEST(DFileInputStream, AFileThatCannotBeOpenedIsNotNotFound)
{
    TempFolder folder;
    const std::string loop = folder / "loop";
    ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
    const std::string locked = folder.write("locked", "abc");
    chmod(locked.c_str(), 0);
    struct Case {
        std::string path;
        int code;
    };
    std::vector<Case> cases = { { folder.path, EISDIR }, { loop, ELOOP } };
    if (geteuid() != 0)
        cases.push_back({ locked, EACCES });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            openStream(c.path);
            ADD_FAILURE() << "opened";
        } catch (const DFileNotFoundExceptionPtr&) {
            ADD_FAILURE() << "reported as not found";
        } catch (const DIOExceptionPtr& e) {
            EXPECT_EQ(utf8(e->getMessage()),
                "Can't open file: " + c.path + ". " + std::to_string(c.code) + " " + std::strerror(c.code));
        }
    }
}

TEST(DFileInputStream, OnlyAnExistingFileOpens)
{
    TempFolder folder;
    const std::string missing = folder / "missing.txt";
    EXPECT_EQ(thrownMessage<DFileNotFoundExceptionPtr>([&] { openStream(missing); }),
        "File: " + missing + " not found.");
    const DFilePtr relative(new DFile(DStringPtr("no/such/file")));
    EXPECT_EQ(thrownMessage<DFileNotFoundExceptionPtr>(
                  [&] { DFileInputStreamPtr(new DFileInputStream(relative)); }),
        "File: " + utf8(relative->fullPath) + " not found.");

    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>(
                  [] { DFileInputStreamPtr(new DFileInputStream(DStringPtr())); }),
        "null DString pointer");
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>(
                  [] { DFileInputStreamPtr(new DFileInputStream(DFilePtr())); }),
        "null DFile pointer");
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>(
                  [] { DFileInputStreamPtr(new DFileInputStream(DFileDescriptorPtr())); }),
        "null DFileDescriptor pointer");
}

TEST(DFileInputStream, ReadsBytesThenTheEnd)
{
    TempFolder folder;
    const std::string path = folder.write("three.bin", "\x01\x80\xFF");
    const DFileInputStreamPtr stream = openStream(path);
    EXPECT_EQ(stream->read(), 0x01);
    EXPECT_EQ(stream->read(), 0x80);
    EXPECT_EQ(stream->read(), 0xFF);
    EXPECT_EQ(stream->read(), -1);
    EXPECT_EQ(stream->read(), -1);

    stream->reset();
    const DbyteArrayPtr buffer(new DbyteArray(10));
    EXPECT_EQ(stream->read(buffer, 0, 0), 0) << "a request for nothing answers 0";
    EXPECT_EQ(stream->read(buffer, 0, 10), 3);
    EXPECT_EQ(buffer->data[1], static_cast<std::int8_t>(0x80));
    EXPECT_EQ(stream->read(buffer), -1);

    stream->reset();
    EXPECT_EQ(stream->read(), 0x01) << "reset goes back to the first byte";

    const DFilePtr file(new DFile(DStringPtr(path.c_str())));
    EXPECT_EQ(DFileInputStreamPtr(new DFileInputStream(file))->read(), 0x01) << "opened by its DFile";
}

TEST(DFileInputStream, ClosedStreamRefusesReadsAfterCheckingArguments)
{
    TempFolder folder;
    const DFileInputStreamPtr stream = openStream(folder.write("data.bin", "abc"));
    stream->close();
    stream->close();
    EXPECT_EQ(stream->handle, DFileInputStream::INVALID_HANDLE);
    const DbyteArrayPtr buffer(new DbyteArray(4));
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { stream->read(); }), "<null>");
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { stream->read(buffer, 0, 4); }), "<null>");
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { stream->reset(); }), "<null>");
    EXPECT_EQ(thrownMessage<DIndexOutOfBoundsExceptionPtr>([&] { stream->read(buffer, 1, 4); }), "<null>");
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([&] { stream->read(DbyteArrayPtr()); }), "<null>");
}

TEST(DFileInputStream, PipeWhoseWriterHasGoneEndsTheData)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "z", 1), 1);
    ::close(ends[1]);
    const DFileInputStreamPtr stream = streamOver(ends[0]);
    EXPECT_EQ(stream->read(), 'z');
    EXPECT_EQ(stream->read(), -1);
    stream->close();
    EXPECT_FALSE(isOpen(ends[0]));
}

TEST(DFileInputStream, FailedReadCarriesTheSystemError)
{
    TempFolder folder;
    const int writeOnly = ::open(folder.write("data.bin", "abc").c_str(), O_WRONLY);
    ASSERT_GE(writeOnly, 0);
    const DFileInputStreamPtr stream = streamOver(writeOnly);
    const DbyteArrayPtr buffer(new DbyteArray(4));
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { stream->read(); }), "IOError 9 Bad file descriptor");
    EXPECT_EQ(
        thrownMessage<DIOExceptionPtr>([&] { stream->read(buffer, 0, 4); }), "IOError 9 Bad file descriptor");
}

TEST(DFileInputStream, StandardInputHandleStaysOpenWhileItsDescriptorExists)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    DFileDescriptor::in = new DFileDescriptor(ends[0]);
    DFileInputStreamPtr(new DFileInputStream(DFileDescriptor::in))->close();
    EXPECT_TRUE(isOpen(ends[0]));
    const DFileInputStreamPtr outlasting(new DFileInputStream(DFileDescriptor::in));

    DFileDescriptor::in = nullptr;
    EXPECT_TRUE(isOpen(ends[0])) << "a descriptor never closes its handle";
    outlasting->close();
    EXPECT_TRUE(isOpen(ends[0])) << "the stream remembers that its handle is the standard one";
    streamOver(ends[0])->close();
    EXPECT_FALSE(isOpen(ends[0]));
    ::close(ends[1]);
}

TEST(DFileInputStream, DroppingTheLastReferenceClosesTheFile)
{
    TempFolder folder;
    DFileInputStreamPtr stream = openStream(folder.write("data.bin", "abc"));
    const int handle = stream->handle;
    stream = nullptr;
    EXPECT_FALSE(isOpen(handle));
}

TEST(DFileInputStream, RecordNamesTheClassAndItsBase)
{
    TempFolder folder;
    DClass* record = openStream(folder.write("data.bin", ""))->getClass();
    EXPECT_EQ(utf8(record->getName()), "qcl.io.DFileInputStream");
    EXPECT_EQ(utf8(record->baseName), "qcl.io.DInputStream");
}
