#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

#include "io/DFileOutputStream.h"
#include "io/DIOException.h"
#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "support/ExceptionHelpers.h"
#include "support/TempFolder.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;
using namespace qcl::io;

namespace {

DFileOutputStreamPtr openOutput(const std::string& path, bool append = false)
{
    return DFileOutputStreamPtr(new DFileOutputStream(DStringPtr(path.c_str()), append));
}

DFileOutputStreamPtr outputOver(int handle)
{
    return DFileOutputStreamPtr(new DFileOutputStream(DFileDescriptorPtr(new DFileDescriptor(handle))));
}

DbyteArrayPtr bytesOf(const std::string& text)
{
    DbyteArrayPtr bytes(new DbyteArray(static_cast<int>(text.size())));
    std::memcpy(bytes->data, text.data(), text.size());
    return bytes;
}

bool handleOpen(int handle)
{
    return fcntl(handle, F_GETFD) != -1;
}

} // namespace

TEST(DFileOutputStream, OpeningEmptiesOrAppends)
{
    TempFolder folder;
    const std::string path = folder.write("data.txt", "old");
    openOutput(path)->write(bytesOf("new"));
    EXPECT_EQ(readFile(path), "new") << "an existing file is emptied";

    openOutput(path, true)->write(bytesOf("er"));
    EXPECT_EQ(readFile(path), "newer") << "append writes after the bytes";

    const std::string fresh = folder / "fresh.txt";
    openOutput(fresh, true)->write('x');
    EXPECT_EQ(readFile(fresh), "x") << "append creates a missing file";

    const DFilePtr file(new DFile(DStringPtr(path.c_str())));
    const DFileOutputStreamPtr byFile(new DFileOutputStream(file, true));
    EXPECT_EQ(utf8(byFile->name), path);
    byFile->write(bytesOf("!"));
    EXPECT_EQ(readFile(path), "newer!");
    DFileOutputStreamPtr(new DFileOutputStream(file))->close();
    EXPECT_EQ(readFile(path), "");
}

TEST(DFileOutputStream, FailedOpenCarriesTheSystemError)
{
    TempFolder folder;
    const std::string inMissing = folder / "missing/data.txt";
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { openOutput(inMissing); }),
        "Can't open file: " + inMissing + ". 2 No such file or directory");
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { openOutput(folder.path, true); }),
        "Can't open file: " + folder.path + ". 21 Is a directory");

    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>(
                  [] { DFileOutputStreamPtr(new DFileOutputStream(DStringPtr())); }),
        "null DString pointer");
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>(
                  [] { DFileOutputStreamPtr(new DFileOutputStream(DFilePtr(), true)); }),
        "null DFile pointer");
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>(
                  [] { DFileOutputStreamPtr(new DFileOutputStream(DFileDescriptorPtr())); }),
        "null DFileDescriptor pointer");
}

TEST(DFileOutputStream, WritesTheLowByte)
{
    TempFolder folder;
    const std::string path = folder / "data.bin";
    const DFileOutputStreamPtr stream = openOutput(path);
    stream->write(0x1FF);
    stream->write(-128);
    stream->write(bytesOf("abcdef"), 2, 3);
    stream->write(bytesOf("abc"), 3, 0);
    EXPECT_EQ(readFile(path),
        "\xFF\x80"
        "cde");
}

TEST(DFileOutputStream, ClosedStreamNamesTheWriteInItsMessage)
{
    TempFolder folder;
    const DFileOutputStreamPtr stream = openOutput(folder / "data.bin");
    stream->close();
    stream->close();
    struct Case {
        int byte;
        const char* message;
    };
    const Case cases[] = {
        { 0x41, "Invalid file handle in write(A)" },
        { 0x141, "Invalid file handle in write(A)" },
        { 0x80, "Invalid file handle in write()" },
        { 0x00, "Invalid file handle in write()" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { stream->write(c.byte); }), c.message) << c.byte;
    const DbyteArrayPtr buffer(new DbyteArray(8));
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { stream->write(buffer, 2, 5); }),
        "Invalid file handle in write(char[],2,5)");
    EXPECT_EQ(thrownMessage<DIndexOutOfBoundsExceptionPtr>([&] { stream->write(buffer, 4, 5); }), "<null>")
        << "arguments are checked first";
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([&] { stream->write(DbyteArrayPtr()); }), "<null>");
}

TEST(DFileOutputStream, FailedWritesCarryTheirMessages)
{
    TempFolder folder;
    const int readOnly = ::open(folder.write("data.bin", "abc").c_str(), O_RDONLY);
    ASSERT_GE(readOnly, 0);
    const DFileOutputStreamPtr stream = outputOver(readOnly);
    EXPECT_EQ(
        thrownMessage<DIOExceptionPtr>([&] { stream->write('A'); }), "System operation faild in write(A)");
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { stream->write(bytesOf("AB")); }),
        "IOError 9 9 Bad file descriptor");
}

TEST(DFileOutputStream, ClosedPipeIsAnErrorNotTheEndOfTheProcess)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ::close(ends[0]);
    const DFileOutputStreamPtr stream = outputOver(ends[1]);
    EXPECT_EQ(
        thrownMessage<DIOExceptionPtr>([&] { stream->write(bytesOf("lost")); }), "IOError 32 32 Broken pipe");
}

TEST(DFileOutputStream, PartialWritesAreContinuedUntilEveryByteIsWritten)
{
    // A signal that interrupts a write into a full pipe ends it with part of the bytes written.
    struct sigaction interrupting = {};
    interrupting.sa_handler = [](int) {};
    struct sigaction previous = {};
    ASSERT_EQ(sigaction(SIGUSR1, &interrupting, &previous), 0);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pthread_t writer = pthread_self();
    std::atomic<bool> writing { true };
    std::size_t received = 0;
    std::thread reader([&] {
        char chunk[4096];
        for (;;) {
            if (writing)
                pthread_kill(writer, SIGUSR1);
            const ssize_t got = ::read(ends[0], chunk, sizeof chunk);
            if (got <= 0)
                break;
            received += static_cast<std::size_t>(got);
            usleep(100);
        }
    });
    const int size = 1 << 20;
    const DFileOutputStreamPtr stream = outputOver(ends[1]);
    std::string failure;
    try {
        stream->write(DbyteArrayPtr(new DbyteArray(size)), 0, size);
    } catch (DIOExceptionPtr e) {
        failure = utf8(e->message);
    }
    writing = false;
    stream->close();
    reader.join();
    ::close(ends[0]);
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(received, static_cast<std::size_t>(size));
}

TEST(DFileOutputStream, StandardOutputHandleStaysOpenWhileItsDescriptorExists)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    DFileDescriptor::out = new DFileDescriptor(ends[1]);
    const DFileOutputStreamPtr standard(new DFileOutputStream(DFileDescriptor::out));
    EXPECT_EQ(standard->name, nullptr);
    standard->close();
    EXPECT_TRUE(handleOpen(ends[1]));
    EXPECT_EQ(
        thrownMessage<DIOExceptionPtr>([&] { standard->write('A'); }), "Invalid file handle in write(A)");
    const DFileOutputStreamPtr outlasting(new DFileOutputStream(DFileDescriptor::out));

    DFileDescriptor::out = nullptr;
    outlasting->close();
    EXPECT_TRUE(handleOpen(ends[1])) << "the stream remembers that its handle is the standard one";
    outputOver(ends[1])->close();
    EXPECT_FALSE(handleOpen(ends[1]));
    ::close(ends[0]);
}

TEST(DFileOutputStream, FailedCloseIsNotTried)
{
    TempFolder folder;
    const DFileOutputStreamPtr stream = openOutput(folder / "data.bin");
    ASSERT_EQ(::close(stream->handle), 0); // the handle goes bad behind the stream's back
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { stream->close(); }),
        "Can't close the file 9 Bad file descriptor");
    EXPECT_EQ(stream->handle, DFileOutputStream::INVALID_HANDLE);
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { stream->close(); }), "<nothing thrown>");
}

TEST(DFileOutputStream, DroppingTheLastReferenceClosesTheFile)
{
    TempFolder folder;
    DFileOutputStreamPtr stream = openOutput(folder / "data.bin");
    const int handle = stream->handle;
    stream = nullptr;
    EXPECT_FALSE(handleOpen(handle));

    // A close that fails while the last reference goes is swallowed there.
    stream = openOutput(folder / "other.bin");
    ASSERT_EQ(::close(stream->handle), 0);
    stream = nullptr;
}

TEST(DFileOutputStream, RecordNamesTheClassAndItsBase)
{
    TempFolder folder;
    DClass* record = openOutput(folder / "data.bin")->getClass();
    EXPECT_EQ(utf8(record->getName()), "qcl.io.DFileOutputStream");
    EXPECT_EQ(utf8(record->baseName), "qcl.io.DOutputStream");
    DClass* descriptor = DFileDescriptorPtr(new DFileDescriptor(1))->getClass();
    EXPECT_EQ(utf8(descriptor->getName()), "qcl.io.DFileDescriptor");
}
