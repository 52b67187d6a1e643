/*
 * Checks region locks on files from two sides: through the library, by asking for a lock that
 * overlaps a held one, and through the system, by probing a byte from a separately opened handle.
 * A DRandomAccessFile gives out channels and a channel gives locks; tryLock returns null where the
 * region is taken, empty or negative, or the file is closed. A lock ends with its release, with
 * the last pointer to it, or with the closing of its file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits>
#include <string>
#include <unistd.h>

#include "io/DRandomAccessFile.h"
#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "nio/DFileChannel.h"
#include "nio/DFileLock.h"
#include "support/ExceptionHelpers.h"
#include "support/TempFolder.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;
using namespace qcl::io;
using namespace qcl::nio::channels;

namespace {

// The 64-bit type matters: 5 * GIB is 5368709120, which does not fit in 32 bits.
constexpr std::int64_t GIB = std::int64_t(1) << 30;
constexpr std::int64_t LARGEST = std::numeric_limits<std::int64_t>::max();

DRandomAccessFilePtr openLockFile(const std::string& path, const char* mode = "rw")
{
    return DRandomAccessFilePtr(new DRandomAccessFile(DStringPtr(path.c_str()), mode));
}

// Whether the system reports a lock of another opener on the byte at position: asked through a
// handle of its own, which the library does not know.
bool systemSeesLock(const std::string& path, std::int64_t position)
{
    // Closing this handle would drop classic per-process record locks on the file. The tests probe
    // a held lock more than once, so they count on locks tied to the open file description.
    const int handle = ::open(path.c_str(), O_RDWR);
    struct flock probe = {};
    // A write probe conflicts with shared and exclusive locks alike, so either kind is reported.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = position;
    probe.l_len = 1;
    const bool answered = fcntl(handle, F_OFD_GETLK, &probe) == 0;
    ::close(handle);
    // With nothing in the way the call sets l_type to F_UNLCK; otherwise it fills in the lock it
    // met. A failed open or query also reads as no lock.
    return answered && probe.l_type != F_UNLCK;
}

} // namespace

TEST(DFileLock, EachChannelIsNewAndHoldsTheFile)
{
    TempFolder folder;
    const DRandomAccessFilePtr file = openLockFile(folder / "data.bin");
    const DFileChannelPtr first = file->getChannel();
    const DFileChannelPtr second = file->getChannel();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->file, file);
    EXPECT_EQ(second->file, file);
}

TEST(DFileLock, WholeFileLockRefusesEveryOverlap)
{
    TempFolder folder;
    const std::string path = folder / "data.bin";
    const DRandomAccessFilePtr file = openLockFile(path);
    const DFileLockPtr whole = file->getChannel()->lock();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->file, file);
    EXPECT_EQ(whole->position, 0);
    EXPECT_EQ(whole->size, LARGEST);
    EXPECT_TRUE(systemSeesLock(path, 0));
    EXPECT_TRUE(systemSeesLock(path, 100 * GIB));

    const DRandomAccessFilePtr other = openLockFile(path);
    EXPECT_EQ(file->getChannel()->tryLock(10, 5, false), nullptr) << "same file, another channel";
    EXPECT_EQ(other->getChannel()->tryLock(10, 5, true), nullptr) << "another handle of this process";

    whole->release();
    EXPECT_FALSE(systemSeesLock(path, 0));
    EXPECT_NE(other->getChannel()->tryLock(10, 5, false), nullptr);
}

TEST(DFileLock, RegionsBeyondFourGibibytesKeepTheirPositionAndSize)
{
    TempFolder folder;
    const std::string path = folder / "data.bin";
    const DRandomAccessFilePtr file = openLockFile(path);
    const DFileChannelPtr channel = file->getChannel();
    // The region runs from 5 GiB up to but not including 11 GiB, hence the probes on both sides of
    // each end.
    const DFileLockPtr high = channel->tryLock(5 * GIB, 6 * GIB, false);
    ASSERT_NE(high, nullptr);
    EXPECT_FALSE(systemSeesLock(path, 5 * GIB - 1));
    EXPECT_TRUE(systemSeesLock(path, 5 * GIB));
    EXPECT_TRUE(systemSeesLock(path, 11 * GIB - 1));
    EXPECT_FALSE(systemSeesLock(path, 11 * GIB));

    struct Case {
        std::int64_t position, size;
        bool locked;
    };
    // Against the held 5 to 11 GiB, the first case lies inside, the second reaches one byte into
    // it and the third covers it all.
    const Case cases[] = {
        { 10 * GIB, 1, false }, { 4 * GIB, GIB + 1, false }, { 0, LARGEST, false },
        { 4 * GIB, GIB, true }, // ends where the held region begins
        { 11 * GIB, LARGEST, true }, // reaches the largest offset without wrapping
    };
    for (const Case& c : cases) {
        const DFileLockPtr lock = channel->tryLock(c.position, c.size, false);
        EXPECT_EQ(lock != nullptr, c.locked) << c.position << " " << c.size;
        // A lock gained is given back before the next case, so that each one meets only the region
        // in high.
        if (lock != nullptr)
            lock->release();
    }
    high->release();
    EXPECT_FALSE(systemSeesLock(path, 5 * GIB));
}

TEST(DFileLock, EmptyAndNegativeRegionsAreNotLocked)
{
    TempFolder folder;
    const DFileChannelPtr channel = openLockFile(folder / "data.bin")->getChannel();
    EXPECT_EQ(channel->tryLock(0, 0, false), nullptr);
    EXPECT_EQ(channel->tryLock(-1, 10, false), nullptr);
    EXPECT_EQ(channel->tryLock(0, -10, false), nullptr);
}

TEST(DFileLock, DroppedLockIsReleased)
{
    TempFolder folder;
    const std::string path = folder / "data.bin";
    const DFileChannelPtr channel = openLockFile(path)->getChannel();
    DFileLockPtr lock = channel->tryLock(0, 100, false);
    ASSERT_NE(lock, nullptr);
    // This was the only pointer to the lock, so clearing it destroys the object and gives the
    // region up.
    lock = nullptr;
    EXPECT_FALSE(systemSeesLock(path, 0));
    EXPECT_NE(channel->tryLock(0, 100, false), nullptr);
}

TEST(DFileLock, ReleaseAfterAnotherReleaseOrCloseIsSilent)
{
    TempFolder folder;
    const std::string path = folder / "data.bin";
    const DRandomAccessFilePtr file = openLockFile(path);
    const DFileLockPtr lock = file->getChannel()->tryLock(0, 100, false);
    ASSERT_NE(lock, nullptr);
    const DFileLockPtr second = file->getChannel()->tryLock(200, 100, false);
    ASSERT_NE(second, nullptr);
    second->release();
    second->release();
    EXPECT_TRUE(systemSeesLock(path, 0)) << "a second release leaves other regions alone";

    file->close();
    EXPECT_FALSE(systemSeesLock(path, 0)) << "closing drops the file's locks";
    // The lock went with the file, so this release finds nothing to do and must not throw.
    lock->release();
    EXPECT_EQ(file->getChannel()->tryLock(0, 100, false), nullptr) << "a closed file locks nothing";
    EXPECT_NE(openLockFile(path)->getChannel()->tryLock(0, 100, false), nullptr);
}

TEST(DFileLock, ReadOnlyFileCanBeLocked)
{
    TempFolder folder;
    const std::string path = folder.write("data.bin", "abc");
    // A write lock through fcntl needs a handle open for writing, so a file opened with r is a
    // case of its own; its lock must still keep out a handle that can write.
    const DRandomAccessFilePtr reader = openLockFile(path, "r");
    const DFileLockPtr lock = reader->getChannel()->lock();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(systemSeesLock(path, 1));
    EXPECT_EQ(openLockFile(path)->getChannel()->tryLock(0, 1, false), nullptr);
}

TEST(DFileLock, NullChannelFailsInTheGuard)
{
    // The lock's constructor uses the channel, so a null one fails there with the pointer's own
    // message, before a lock exists.
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>(
                  [] { DFileLockPtr(new DFileLock(DFileChannelPtr(), 0, 1, false)); }),
        "null DFileChannel pointer");
}

TEST(DFileLock, RecordNames)
{
    TempFolder folder;
    const DFileChannelPtr channel = openLockFile(folder / "data.bin")->getChannel();
    const DFileLockPtr lock = channel->lock();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(utf8(channel->getClass()->getName()), "qcl.nio.channels.DFileChannel");
    EXPECT_EQ(utf8(lock->getClass()->getName()), "qcl.nio.DFileLock");
}
