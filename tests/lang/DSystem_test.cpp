/*
 * Exercises the process-level side of the library: both mains, argument building, start and stop,
 * properties, the clock, byte copying and exit. Small functions passed as main or set as hooks
 * write what they saw into namespace-scope variables, which the tests read after the run. Printed
 * text is caught per file descriptor, so a check can tell standard output from standard error.
 * DSystem keeps its state in static members shared by the whole process, so a test that starts the
 * library itself also shuts it down, and one that sets a hook clears it again; the exit tests do
 * their work in a child process instead.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "io/DFileDescriptor.h"
#include "io/DIOException.h"
#include "lang/DClass.h"
#include "lang/DExceptions.h"
#include "lang/DSystem.h"
#include "support/LibraryState.h"
#include "support/NullGuards.h"
#include "support/OutputCapture.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;
using namespace qcl::io;

namespace {

// The texts of an argument array, "<null>" for a null entry.
std::vector<std::string> texts(const DStringArrayPtr& array)
{
    std::vector<std::string> result;
    // An array of length zero gives an empty vector, so a comparison with {} also proves that no
    // entry was made.
    for (int i = 0; i < array->length; ++i)
        result.push_back(utf8(ptrCast<DStringPtr>(array->data[i])));
    return result;
}

// Holds the texts of the latest run of recordArgs and is not cleared between tests, so check
// mainCalls before trusting it.
std::vector<std::string> seenArgs;
// Counts entries into recordArgs and throwIOException; throwForeign does not touch it. Tests that
// check it set it to zero first.
int mainCalls = 0;

// Copies the texts into std::string values, so they can be compared after the library has shut
// down and the argument array is gone.
void recordArgs(const DStringArrayPtr& args)
{
    ++mainCalls;
    seenArgs = texts(args);
}

// What is thrown is the pointer object, not the exception it points to, so handlers match on the
// pointer's type.
void throwIOException(const DStringArrayPtr&)
{
    ++mainCalls;
    throw DIOExceptionPtr(new DIOException("x"));
}

// A standard exception shares no base with the library's pointer types, so no handler written for
// those can match it.
void throwForeign(const DStringArrayPtr&)
{
    throw std::runtime_error("not ours");
}

// One log for all three hooks, so that the order of their calls shows as well as their number.
std::vector<std::string> hookCalls;
void startupHook()
{
    hookCalls.push_back("startup");
}
void shutdownHook()
{
    hookCalls.push_back("shutdown");
}
// The show mode goes into the entry: a call with 5 logs "gui 5".
void guiHook(int showMode)
{
    hookCalls.push_back("gui " + std::to_string(showMode));
}

bool fdIsOpen(int fd)
{
    // F_GETFD only reads the descriptor's flags and fails with -1 when the descriptor is closed,
    // so the probe changes nothing.
    return fcntl(fd, F_GETFD) != -1;
}

} // namespace

TEST(DSystem, UncaughtExceptionIsPrintedOnStandardOutput)
{
    OutputCapture output(STDOUT_FILENO);
    OutputCapture errors(STDERR_FILENO);
    // The result is 0 although main threw: an uncaught library exception is reported but does not
    // change the return value.
    const int result = DSystem::consoleMain(0, nullptr, throwIOException, 0);
    EXPECT_EQ(0, result);
    EXPECT_EQ("qcl.io.DIOException: x\r\n", output.text());
    EXPECT_EQ("", errors.text());
    // Both streams are gone afterwards, which shows that consoleMain shuts the library down even
    // when main throws.
    EXPECT_EQ(nullptr, DSystem::out.get());
    EXPECT_EQ(nullptr, DSystem::in.get());
}

TEST(DSystem, UncaughtExceptionWithMessageBoxGoesToStandardError)
{
    OutputCapture output(STDOUT_FILENO);
    OutputCapture errors(STDERR_FILENO);
    // The flag changes the channel and the framing: a "QCL Message: " prefix and a bare "\n",
    // where the console report has no prefix and ends in "\r\n".
    EXPECT_EQ(0, DSystem::consoleMain(0, nullptr, throwIOException, DSystem::MESSAGE_BOX));
    EXPECT_EQ("", output.text());
    EXPECT_EQ("QCL Message: qcl.io.DIOException: x\n", errors.text());
}

TEST(DSystem, ConsoleMainPassesTheArgumentsAfterTheProgramName)
{
    // The last argument holds two characters of two UTF-8 bytes each, so a conversion that treats
    // bytes as characters would not give the same text back.
    const char* argv[] = { "pellumo", "-w", "gr\xc3\xbc\xc3\x9f" };
    mainCalls = 0;
    EXPECT_EQ(0, DSystem::consoleMain(3, argv, recordArgs, 0));
    EXPECT_EQ(1, mainCalls);
    EXPECT_EQ((std::vector<std::string> { "-w", "gr\xc3\xbc\xc3\x9f" }), seenArgs);
}

TEST(DSystem, RunMainLetsForeignExceptionsPass)
{
    // runMain is called here without consoleMain around it, so the test has to start and stop the
    // library itself.
    DSystem::initialize(0);
    DStringArrayPtr args(new DStringArray(0));
    // runMain reports library exceptions but lets this one through to its caller, and shutdown
    // must still work after that.
    EXPECT_THROW(DSystem::runMain(args, throwForeign), std::runtime_error);
    DSystem::shutdown();
}

TEST(DSystem, MakeArgsSkipsTheProgramName)
{
    const char* two[] = { "prog", "one" };
    const char* withNull[] = { "prog", "a", nullptr, "c" };
    const char* nameOnly[] = { "prog" };
    struct Case {
        int count;
        const char* const* vector;
        std::vector<std::string> expected;
    };
    // The count includes the program name, so 4 entries give 3 arguments, with the null one kept
    // in its place. A count of 1, 0 or -3 gives an empty array, never a null one, and so does a
    // null vector even when the count claims 5 entries.
    const Case cases[] = {
        { 2, two, { "one" } },
        { 4, withNull, { "a", "<null>", "c" } },
        { 1, nameOnly, {} },
        { 0, nullptr, {} },
        { -3, nullptr, {} },
        { 0, nameOnly, {} },
        { 5, nullptr, {} },
    };
    for (const Case& c : cases) {
        DStringArrayPtr args = DSystem::makeArgs(c.count, c.vector);
        EXPECT_EQ(c.expected, texts(args)) << "count " << c.count;
        EXPECT_EQ(static_cast<int>(c.expected.size()), args->length) << "count " << c.count;
    }
}

TEST(DSystem, InitializeAndShutdownMakeAndDropTheStandardStreams)
{
    // Earlier tests may have left the initialized flag set, so this guard gives the test a known
    // start. It is a named local because it has to last until the end of the test.
    const LibraryNotStarted notStarted;
    EXPECT_FALSE(DSystem::initialized);
    EXPECT_EQ(nullptr, DSystem::out.get());
    {
        // The inner block ends the capture before the descriptors are probed below, so fdIsOpen
        // looks at the real standard output.
        OutputCapture output(STDOUT_FILENO);
        DSystem::initialize(0);
        EXPECT_TRUE(DSystem::initialized);
        // Fatal checks, because the stream is dereferenced a few lines further on.
        ASSERT_NE(nullptr, DSystem::out.get());
        ASSERT_NE(nullptr, DSystem::in.get());
        EXPECT_NE(nullptr, DFileDescriptor::out.get());
        EXPECT_NE(nullptr, DFileDescriptor::in.get());
        DSystem::out->println(DStringPtr("AB"));
        DSystem::shutdown();
        EXPECT_EQ("AB\r\n", output.text());
    }
    // shutdown drops the streams but leaves this flag set, so the flag does not tell whether out
    // and in can be used.
    EXPECT_TRUE(DSystem::initialized);
    EXPECT_EQ(nullptr, DSystem::out.get());
    EXPECT_EQ(nullptr, DSystem::in.get());
    EXPECT_EQ(nullptr, DFileDescriptor::out.get());
    EXPECT_EQ(nullptr, DFileDescriptor::in.get());
    // Dropping the stream objects must not close the process's own descriptors, which the test
    // runner and later tests still use.
    EXPECT_TRUE(fdIsOpen(STDOUT_FILENO));
    EXPECT_TRUE(fdIsOpen(STDIN_FILENO));
}

TEST(DSystem, ShutdownWithoutStreamsFailsInTheNullGuard)
{
    const LibraryNotStarted notStarted;
    // Both calls need the output stream, which does not exist before initialize, and both stop at
    // the guard of the same pointer type.
    expectNullGuards({ [] { DSystem::shutdown(); },
                         [] { DSystem::reportUncaught(DExceptionPtr(new DException("lost"))); } },
        "null DPrintStream pointer");
}

TEST(DSystem, HooksRunOnlyWithTheHooksFlag)
{
    // The hooks are set before the first start, so the empty log below is due to the missing flag
    // and not to missing hooks.
    DSystem::startupHook = startupHook;
    DSystem::shutdownHook = shutdownHook;
    hookCalls.clear();
    DSystem::initialize(0);
    DSystem::shutdown();
    EXPECT_TRUE(hookCalls.empty());

    // shutdown takes no flags, so the choice made here also decides whether the shutdown hook
    // runs.
    DSystem::initialize(DSystem::HOOKS);
    EXPECT_EQ(std::vector<std::string> { "startup" }, hookCalls);
    DSystem::shutdown();
    EXPECT_EQ((std::vector<std::string> { "startup", "shutdown" }), hookCalls);
    DSystem::startupHook = nullptr;
    DSystem::shutdownHook = nullptr;
}

TEST(DSystem, GuiMainWithoutHookShowsTheMessageAndSkipsMain)
{
    OutputCapture errors(STDERR_FILENO);
    mainCalls = 0;
    // Needs guiHook to be null, which is why the next test resets it at its end. Main is skipped,
    // yet the result is still 0.
    EXPECT_EQ(0, DSystem::windowsMain(1, "a b", recordArgs, 0));
    EXPECT_EQ(0, mainCalls);
    EXPECT_EQ("QCL Message: QCL AWT not linked.\n", errors.text());
}

TEST(DSystem, GuiMainRunsMainThenTheHookAndReportsAsMessage)
{
    DSystem::guiHook = guiHook;
    hookCalls.clear();
    mainCalls = 0;
    // The command line is split as in splitCommandLine, and its first word is kept as an argument:
    // no program name is expected here, unlike in consoleMain.
    EXPECT_EQ(0, DSystem::windowsMain(5, "  one \"two three\" ", recordArgs, 0));
    EXPECT_EQ(1, mainCalls);
    EXPECT_EQ((std::vector<std::string> { "one", "two three" }), seenArgs);
    EXPECT_EQ(std::vector<std::string> { "gui 5" }, hookCalls);

    OutputCapture output(STDOUT_FILENO);
    OutputCapture errors(STDERR_FILENO);
    hookCalls.clear();
    EXPECT_EQ(0, DSystem::windowsMain(2, "", throwIOException, 0));
    // An empty log shows that the hook comes after main and is left out when main throws.
    EXPECT_TRUE(hookCalls.empty());
    EXPECT_EQ("", output.text());
    // The flags were 0, so windowsMain itself chooses the message form that consoleMain uses only
    // with MESSAGE_BOX.
    EXPECT_EQ("QCL Message: qcl.io.DIOException: x\n", errors.text());
    DSystem::guiHook = nullptr;
}

TEST(DSystem, SplitCommandLine)
{
    struct Case {
        const char* line;
        std::vector<std::string> expected;
    };
    // Spaces and tabs separate words only outside quotes, and the quotes themselves are removed. A
    // quote may open inside a word, so in"side quo"tes is one argument, and an unclosed quote runs
    // to the end of the line. An empty pair counts as an argument when more text follows, but adds
    // nothing at the end of the line.
    const Case cases[] = {
        { "a \"b c\"  d", { "a", "b c", "d" } },
        { "", {} },
        { " \t ", {} },
        { "  lead and trail  ", { "lead", "and", "trail" } },
        { "tab\tseparated", { "tab", "separated" } },
        { "\"\" x", { "", "x" } },
        { "x \"\"", { "x" } },
        { "in\"side quo\"tes", { "inside quotes" } },
        { "\"open quote   kept", { "open quote   kept" } },
        { "\"a\"\"b\" c", { "ab", "c" } },
        { "caf\xc3\xa9 \"\xe2\x82\xac 5\"", { "caf\xc3\xa9", "\xe2\x82\xac 5" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, texts(DSystem::splitCommandLine(c.line))) << "line [" << c.line << "]";
}

TEST(DSystem, Properties)
{
    DSystem::initialize(0);
    EXPECT_EQ("/", utf8(DSystem::getProperty("file.separator")));

    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    EXPECT_EQ(cwd, utf8(DSystem::getProperty("user.dir")));

    const char* path = std::getenv("PATH");
    ASSERT_NE(nullptr, path);
    // The part after "env." is looked up in upper case. Values of 5000 bytes or more read as null,
    // as the table below shows, so this check needs a PATH shorter than that.
    EXPECT_EQ(path, utf8(DSystem::getProperty("env.path")));

    setenv("QCL_EMPTY", "", 1);
    unsetenv("QCL_MISSING");
    // These two lengths sit on either side of the limit: 4999 bytes are returned in full, 5000
    // give null instead of a shortened value.
    setenv("QCL_LONGEST", std::string(4999, 'v').c_str(), 1);
    setenv("QCL_TOO_LONG", std::string(5000, 'v').c_str(), 1);
    setenv("QCL_TEXT", "gr\xc3\xbc\xc3\x9f", 1);
    struct Case {
        const char* name;
        std::string expected;
    };
    // Letter case is ignored only in the variable name after "env."; "File.separator" is not
    // found. A variable set to nothing reads as null, just like a missing one.
    const Case cases[] = {
        { "env.qcl_text", "gr\xc3\xbc\xc3\x9f" },
        { "env.QCL_Text", "gr\xc3\xbc\xc3\x9f" },
        { "env.qcl_empty", "<null>" },
        { "env.qcl_missing", "<null>" },
        { "env.qcl_longest", std::string(4999, 'v') },
        { "env.qcl_too_long", "<null>" },
        { "env.", "<null>" },
        { "java.version", "<null>" },
        { "File.separator", "<null>" },
        { "", "<null>" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, utf8(DSystem::getProperty(c.name))) << c.name;

    // The second argument is returned only when the property has no value; a known property
    // ignores it.
    EXPECT_EQ("fallback", utf8(DSystem::getProperty("no.such", "fallback")));
    EXPECT_EQ("/", utf8(DSystem::getProperty("file.separator", "fallback")));
    expectNullGuards({ [] { DSystem::getProperty(nullptr); } }, "null DString pointer");
    DSystem::shutdown();
}

TEST(DSystem, CurrentTimeMillisIsTheTimeSince1970Utc)
{
    // Zones far east and west of UTC change nothing: fourteen hours ahead, twelve behind.
    const char* zone = std::getenv("TZ");
    // A copy is needed because setenv may invalidate the text that getenv returned. After the
    // loop, zone itself is only compared with null.
    const std::string savedZone = zone == nullptr ? "" : zone;
    // POSIX zone strings count hours west of UTC as positive, so "-14" lies ahead of UTC and "12"
    // behind it.
    for (const char* far : { "<+14>-14", "Pacific/Kiritimati", "Etc/GMT+12", "<-12>12" }) {
        setenv("TZ", far, 1);
        tzset();
        // Whole seconds round down, so this is a lower bound: at 1000.7 s it gives 1000000, while
        // the clock under test gives 1000700. The cast comes before the multiplication so that the
        // product is computed in 64 bits.
        const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr)) * 1000;
        const std::int64_t now = DSystem::currentTimeMillis();
        // time() reads a coarse clock that may lag by a tick at a second boundary.
        const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr)) * 1000 + 1100;
        EXPECT_LE(before, now) << far;
        EXPECT_LT(now, after) << far;
    }
    // savedZone is empty both for an unset and for an empty variable, so the pointer decides which
    // of the two to restore.
    if (zone == nullptr)
        unsetenv("TZ");
    else
        setenv("TZ", savedZone.c_str(), 1);
    tzset();
}

TEST(DSystem, ArraycopyCountsBytesAndAllowsOverlap)
{
    DbyteArrayPtr bytes(new DbyteArray(6));
    for (int i = 0; i < 6; ++i)
        bytes->data[i] = static_cast<std::int8_t>(i + 1);
    // Bytes 2 and 3 are both source and target. A plain forward copy would overwrite them before
    // reading them and end with 1 2 1 2 1 2.
    DSystem::arraycopy(bytes, 0, bytes, 2, 4);
    EXPECT_EQ((std::vector<int> { 1, 2, 1, 2, 3, 4 }), std::vector<int>(bytes->data, bytes->data + 6));
    // The same overlap in the other direction, where a copy running from the last byte to the
    // first would give 3 4 3 4 3 4.
    DSystem::arraycopy(bytes, 2, bytes, 0, 4);
    EXPECT_EQ((std::vector<int> { 1, 2, 3, 4, 3, 4 }), std::vector<int>(bytes->data, bytes->data + 6));

    DintArrayPtr source(new DintArray(3));
    DintArrayPtr target(new DintArray(3));
    source->data[0] = 7;
    source->data[1] = 8;
    source->data[2] = 9;
    // Offsets and length are bytes: one int from index 1 to index 2.
    DSystem::arraycopy(source, 4, target, 8, 4);
    // Byte 4 of the source is the start of the int 8, and byte 8 of the target is the start of
    // index 2. The other two ints keep the zeros a new array starts with.
    EXPECT_EQ((std::vector<int> { 0, 0, 8 }), std::vector<int>(target->data, target->data + 3));
    DSystem::arraycopy(source, 0, target, 0, 0);
    EXPECT_EQ(0, target->data[0]);
}

TEST(DSystem, ExitEndsTheProcessWithTheStatus)
{
    // The statement runs in a child process, so the test program itself goes on.
    EXPECT_EXIT(DSystem::exit(3), ::testing::ExitedWithCode(3), "");
}

TEST(DSystem, ExitShutsTheRunningLibraryDownFirst)
{
    // The hook writes to standard error because that is the stream the pattern is matched against.
    // It is set in the child only, so the parent's hook stays as it was.
    EXPECT_EXIT(
        {
            DSystem::shutdownHook = [] { std::fputs("shut down\n", stderr); };
            DSystem::initialize(DSystem::HOOKS);
            DSystem::exit(3);
        },
        ::testing::ExitedWithCode(3), "shut down");
}

TEST(DSystem, ClassRecord)
{
    EXPECT_EQ("qcl.lang.DSystem", utf8(DSystem::classRecord->getName()));
}
