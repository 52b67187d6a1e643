/*
 * Checks DRandomAccessFile on real files through its whole life: choosing the access by mode,
 * opening, moving the file pointer, reading, writing, resizing and closing. Most tests make a file
 * in a TempFolder, act on it and then compare the contents, the length or the exception text.
 * Several go past the class to the descriptor in handle, to read the file pointer or to make a
 * close fail. The state that matters throughout is that handle, which becomes INVALID_HANDLE on
 * closing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "io/DIOException.h"
#include "io/DRandomAccessFile.h"
#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "support/ExceptionHelpers.h"
#include "support/TempFolder.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;
using namespace qcl::io;

namespace {

DRandomAccessFilePtr openFile(const std::string& path, const char* mode)
{
    return DRandomAccessFilePtr(new DRandomAccessFile(DStringPtr(path.c_str()), mode));
}

// The array is exactly as long as the text, without a terminating zero, so the lengths in the
// tests count only visible characters.
DbyteArrayPtr bytesOf(const std::string& text)
{
    DbyteArrayPtr bytes(new DbyteArray(static_cast<int>(text.size())));
    std::memcpy(bytes->data, text.data(), text.size());
    return bytes;
}

// Moving by 0 from the current position changes nothing and returns the position, so the pointer
// is read from the system and not from the class.
off_t filePointer(const DRandomAccessFilePtr& file)
{
    return lseek(file->handle, 0, SEEK_CUR);
}

} // namespace

TEST(DRandomAccessFile, ModeChoosesTheAccess)
{
    TempFolder folder;
    const std::string path = folder.write("data.bin", "");
    struct Case {
        const char* mode;
        bool readWrite;
    };
    for (const Case& c :
        { Case { "r", false }, Case { "rw", true }, Case { "rws", true }, Case { "rwd", true } })
        EXPECT_EQ(openFile(path, c.mode)->readWrite, c.readWrite) << c.mode;

    // The mode must match exactly: upper case, write-only, empty text and the C library's "r+" are
    // all refused, and the message repeats the text given.
    for (const char* mode : { "R", "w", "", "r+" }) {
        EXPECT_EQ(thrownMessage<DIllegalArgumentExceptionPtr>([&] { openFile(path, mode); }),
            std::string("Illegal mode \"") + mode + "\"");
    }
}

TEST(DRandomAccessFile, NullArgumentsFailInTheGuard)
{
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>(
                  [] { DRandomAccessFilePtr(new DRandomAccessFile(DStringPtr("/tmp/x"), DStringPtr())); }),
        "null DString pointer");
    // Each case passes one null and one usable argument, so the exception can come only from the
    // null one.
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>(
                  [] { DRandomAccessFilePtr(new DRandomAccessFile(DStringPtr(), DStringPtr("rw"))); }),
        "null DString pointer");
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>(
                  [] { DRandomAccessFilePtr(new DRandomAccessFile(DFilePtr(), DStringPtr("rw"))); }),
        "null DFile pointer");
}

TEST(DRandomAccessFile, ReadModeNeedsAnExistingFileAndReadWriteCreatesIt)
{
    TempFolder folder;
    const std::string path = folder / "new.bin";
    EXPECT_EQ(thrownMessage<DFileNotFoundExceptionPtr>([&] { openFile(path, "r"); }),
        "File: " + path + " not found.");
    // Must be asked before the file is opened with "rw", which creates it.
    EXPECT_FALSE(DFilePtr(new DFile(path.c_str()))->exists()) << "reading creates nothing";

    const DRandomAccessFilePtr created = openFile(path, "rw");
    EXPECT_EQ(created->length(), 0);
    EXPECT_EQ(created->read(), -1);

    const DFilePtr file(new DFile(path.c_str()));
    EXPECT_EQ(DRandomAccessFilePtr(new DRandomAccessFile(file, "r"))->length(), 0) << "opened by its DFile";
}

TEST(DRandomAccessFile, FoldersAndMissingFoldersCannotBeOpened)
{
    TempFolder folder;
    // Linux lets open() succeed on a folder for reading, so the "r" case shows that a folder is
    // refused in that mode too, with the same text as for "rw".
    for (const char* mode : { "r", "rw" }) {
        EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { openFile(folder.path, mode); }),
            "Can't open file: " + folder.path + ". 21 Is a directory")
            << mode;
    }
    const std::string inMissing = folder / "missing/x.bin";
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { openFile(inMissing, "rw"); }),
        "Can't open file: " + inMissing + ". 2 No such file or directory");
}

TEST(DRandomAccessFile, WritesReadsAndSeeks)
{
    TempFolder folder;
    const std::string path = folder / "data.bin";
    const DRandomAccessFilePtr file = openFile(path, "rw");
    // Only the low byte is written, so 0x1FF becomes 0xFF. Then come "world", taken from index 6,
    // and "!"; the zero-length write adds nothing, which makes 1 + 5 + 1 = 7 bytes.
    file->write(0x1FF);
    file->write(bytesOf("hello world"), 6, 5);
    file->write(bytesOf("!"));
    file->write(bytesOf("ignored"), 3, 0);
    EXPECT_EQ(readFile(path), "\xFFworld!");
    EXPECT_EQ(file->length(), 7);

    // Position 1 is the "w". Three bytes go to indexes 2 to 4 of the buffer, and "ld!" is left for
    // the later read of the whole buffer, which answers 3 although there is room for 8.
    file->seek(1);
    const DbyteArrayPtr buffer(new DbyteArray(8));
    EXPECT_EQ(file->read(buffer, 2, 3), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer->data) + 2, 3), "wor");
    EXPECT_EQ(file->read(buffer, 0, 0), 0) << "a request for nothing answers 0";
    EXPECT_EQ(file->read(buffer), 3) << "what is left";
    EXPECT_EQ(file->read(buffer), -1);
    EXPECT_EQ(file->read(), -1);
    file->seek(0);
    // The byte 0xFF must come back as 255, or it could not be told from the -1 at the end.
    EXPECT_EQ(file->read(), 0xFF);
}

TEST(DRandomAccessFile, ArrayRangesAreCheckedBeforeTheSystemIsAsked)
{
    TempFolder folder;
    const DRandomAccessFilePtr file = openFile(folder.write("data.bin", "abc"), "rw");
    const DbyteArrayPtr buffer(new DbyteArray(4));
    struct Case {
        int off, len;
    };
    // The buffer has 4 bytes, so 1 + 4 goes one too far. 0x7FFFFFFF + 2 would turn negative in 32
    // bits and has to be refused as well. The exceptions carry no message.
    for (const Case& c : { Case { -1, 1 }, Case { 0, -1 }, Case { 1, 4 }, Case { 0x7FFFFFFF, 2 } }) {
        EXPECT_EQ(thrownMessage<DIndexOutOfBoundsExceptionPtr>([&] { file->read(buffer, c.off, c.len); }),
            "<null>");
        EXPECT_EQ(thrownMessage<DIndexOutOfBoundsExceptionPtr>([&] { file->write(buffer, c.off, c.len); }),
            "<null>");
    }
    // All three bytes are still there to read, so the refused calls have not moved the file
    // pointer.
    EXPECT_EQ(file->read(buffer, 1, 3), 3) << "a range up to the array's end is accepted";
    EXPECT_EQ(file->length(), 3) << "nothing was written";

    const DbyteArrayPtr none;
    EXPECT_EQ(
        thrownMessage<DNullPointerExceptionPtr>([&] { file->read(none, 0, 1); }), "null DbyteArray pointer");
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([&] { file->write(none); }), "null DbyteArray pointer");
}

TEST(DRandomAccessFile, SetLengthLeavesExactlyThatManyBytes)
{
    struct Case {
        off_t pointer;
        std::int64_t length;
        off_t pointerAfter;
    };
    // The pointer ends at the smaller of its old position and the new length: 50 with length 10
    // gives 10, 3 with length 10 stays 3, and 50 with length 200 stays 50.
    const Case cases[] = {
        { 50, 10, 10 }, // a pointer beyond the new end moves to it
        { 3, 10, 3 },
        { 10, 10, 10 },
        { 50, 200, 50 }, // growing keeps the pointer
        { 50, 0, 0 },
    };
    TempFolder folder;
    for (const Case& c : cases) {
        // Each round starts again from 100 bytes, so no case depends on the length the one before
        // it left.
        const std::string path = folder.write("data.bin", std::string(100, 'a'));
        const DRandomAccessFilePtr file = openFile(path, "rw");
        file->seek(c.pointer);
        file->setLength(c.length);
        EXPECT_EQ(file->length(), c.length) << c.pointer << " " << c.length;
        // Checked apart from the length, because a resize that moves the pointer to do its work
        // must also put it back.
        EXPECT_EQ(filePointer(file), c.pointerAfter) << c.pointer << " " << c.length;
        file->close();
    }
}

TEST(DRandomAccessFile, ReadOnlyFileRefusesChangesWithTheSystemText)
{
    TempFolder folder;
    const std::string path = folder.write("data.bin", "abc");
    const DRandomAccessFilePtr file = openFile(path, "r");
    // The write gets as far as the system, which answers EBADF, number 9, for a descriptor opened
    // for reading only.
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { file->write('x'); }), "9 Bad file descriptor");
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { file->write(bytesOf("xy")); }), "9 Bad file descriptor");
    // Here it is enough that a DIOException comes; its text is left open.
    EXPECT_NE(thrownMessage<DIOExceptionPtr>([&] { file->setLength(1); }), "<nothing thrown>");
    EXPECT_EQ(readFile(path), "abc");
}

TEST(DRandomAccessFile, ClosedFileRefusesEverything)
{
    TempFolder folder;
    const DRandomAccessFilePtr file = openFile(folder.write("data.bin", "abc"), "rw");
    file->close();
    // Closing again is allowed and does nothing.
    file->close();
    EXPECT_EQ(file->handle, DRandomAccessFile::INVALID_HANDLE);
    const DbyteArrayPtr buffer(new DbyteArray(2));
    // On a closed file only the writes carry a message. The other operations throw a DIOException
    // whose message is null, and callers that show it must expect that.
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { file->read(); }), "<null>");
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { file->read(buffer, 0, 2); }), "<null>");
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { file->write(1); }), "Invalid file handle");
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { file->write(buffer, 0, 2); }), "Invalid file handle");
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { file->seek(0); }), "<null>");
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { file->length(); }), "<null>");
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { file->setLength(0); }), "<null>");
}

TEST(DRandomAccessFile, AFailedCloseIsNotTried)
{
    TempFolder folder;
    const DRandomAccessFilePtr file = openFile(folder.write("data.bin", "abc"), "rw");
    ASSERT_EQ(::close(file->handle), 0); // the handle goes bad behind the file's back
    EXPECT_EQ(
        thrownMessage<DIOExceptionPtr>([&] { file->close(); }), "Can't close a file 9 Bad file descriptor");
    // The handle is given up even though the close failed. A second attempt could otherwise hit
    // another file that had been given the same number in the meantime, so the next close has
    // nothing to do and throws nothing.
    EXPECT_EQ(file->handle, DRandomAccessFile::INVALID_HANDLE);
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { file->close(); }), "<nothing thrown>");
}

TEST(DRandomAccessFile, DroppingTheLastReferenceClosesTheHandle)
{
    TempFolder folder;
    const std::string path = folder.write("data.bin", "abc");
    DRandomAccessFilePtr file = openFile(path, "r");
    // The number is copied first because the object is gone after the release.
    const int handle = file->handle;
    file = nullptr;
    // fcntl answers -1 for a descriptor that isn't open. This has to be asked before the next
    // open, which may get the same number again.
    EXPECT_EQ(fcntl(handle, F_GETFD), -1);

    // A close that fails while the last reference goes is swallowed there.
    file = openFile(path, "r");
    // Makes the close during release fail. Reaching the end of the test shows that no exception
    // leaves the release.
    ASSERT_EQ(::close(file->handle), 0);
    file = nullptr;
}

TEST(DRandomAccessFile, RecordNamesTheClass)
{
    TempFolder folder;
    const DRandomAccessFilePtr file = openFile(folder / "x", "rw");
    EXPECT_EQ(utf8(file->getClass()->getName()), "qcl.io.DRandomAccessFile");
}
