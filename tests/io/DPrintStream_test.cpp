/*
 * Checks how DPrintStream turns text into bytes and which calls it makes on the wrapped stream.
 * Some tests print into a real file and read it back; one uses a recorder that keeps the calls
 * apart, since the file shows only the joined bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/DFileOutputStream.h"
#include "io/DIOException.h"
#include "io/DPrintStream.h"
#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "support/ExceptionHelpers.h"
#include "support/TempFolder.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;
using namespace qcl::io;

namespace {

// Keeps each call it gets as one entry: the bytes of an array write, or one byte.
class CallRecorder : public DOutputStream {
public:
    void write(int b) override { calls.push_back(std::string(1, static_cast<char>(b))); }
    void write(const DbyteArrayPtr& b) override
    {
        calls.push_back(
            std::string(reinterpret_cast<const char*>(b->data), static_cast<std::size_t>(b->length)));
    }
    // The marker makes a switch to the range form visible in the recorded calls.
    void write(const DbyteArrayPtr&, int, int) override { calls.push_back("<range>"); }

    std::vector<std::string> calls;
};

DPrintStreamPtr printTo(const std::string& path)
{
    return DPrintStreamPtr(
        new DPrintStream(DOutputStreamPtr(new DFileOutputStream(DStringPtr(path.c_str())))));
}

} // namespace

TEST(DPrintStream, PrintsOneBytePerCharacterAndEndsLinesWithCrLf)
{
    TempFolder folder;
    const std::string path = folder / "out.txt";
    const DPrintStreamPtr stream = printTo(path);
    stream->println("AB");
    // Each character keeps its low byte: 0x141 becomes 0x41, the letter A, and 0xE9 stays as it
    // is.
    const wchar wide[] = { 0x141, 0xE9, 0 };
    stream->print(DStringPtr(new DString(wide)));
    stream->print("");
    stream->println();
    // The stream is still open here, so the text must reach the file without a flush or close.
    EXPECT_EQ(readFile(path), "AB\r\nA\xE9\r\n");
}

TEST(DPrintStream, TextIsOneArrayWriteAndTheLineEndTwoByteWrites)
{
    // The raw pointer is only for looking at the calls. The sink owns the recorder and keeps it
    // alive after the temporary print stream is gone.
    CallRecorder* recorder = new CallRecorder();
    const DOutputStreamPtr sink(recorder);
    DPrintStreamPtr(new DPrintStream(sink))->println("Hi");
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "Hi", "\r", "\n" }));
}

TEST(DPrintStream, NullTextOrStreamFailsInTheGuard)
{
    TempFolder folder;
    const DPrintStreamPtr stream = printTo(folder / "out.txt");
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([&] { stream->print(DStringPtr()); }),
        "null DString pointer");
    EXPECT_EQ(thrownMessage<DNullPointerExceptionPtr>([&] { stream->println(DStringPtr()); }),
        "null DString pointer");
    // A null stream is accepted at construction and refused at the first print.
    const DPrintStreamPtr unwrapped(new DPrintStream(DOutputStreamPtr()));
    EXPECT_EQ(
        thrownMessage<DNullPointerExceptionPtr>([&] { unwrapped->println(); }), "null DOutputStream pointer");
}

TEST(DPrintStream, ClosingClosesTheWrappedFile)
{
    TempFolder folder;
    const std::string path = folder / "out.txt";
    // The plain pointer gives access to handle; the print stream keeps the object alive through
    // its reference.
    DFileOutputStream* file = new DFileOutputStream(DStringPtr(path.c_str()));
    const DPrintStreamPtr stream(new DPrintStream(DOutputStreamPtr(file)));
    stream->close();
    EXPECT_EQ(file->handle, DFileOutputStream::INVALID_HANDLE);
    // The numbers in the message are the offset and length of the one-byte write that failed.
    EXPECT_EQ(thrownMessage<DIOExceptionPtr>([&] { stream->print("x"); }),
        "Invalid file handle in write(char[],0,1)");
}

TEST(DPrintStream, RecordNamesTheClassAndItsBase)
{
    // No stream is needed, because asking for the class record doesn't touch the wrapped one.
    const DPrintStreamPtr stream(new DPrintStream(DOutputStreamPtr()));
    EXPECT_EQ(utf8(stream->getClass()->getName()), "qcl.io.DPrintStream");
    EXPECT_EQ(utf8(stream->getClass()->baseName), "qcl.io.DFilterOutputStream");
}
