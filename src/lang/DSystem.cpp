/*
 * Brings the library up around a program's main function and takes it down again, and serves
 * requests for properties, time, byte copies and process exit. consoleMain and windowsMain follow
 * one path: initialize, build the argument array, run main through runAndJoin, then shutdown. The
 * flags given to initialize stay in a static and decide at each stage whether the global lock, the
 * hooks and the joining of threads apply. The standard streams exist only from initialize to
 * shutdown, so printing through them has to fall in between.
 */
#include "lang/DSystem.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <functional>

#include <string>
#include <vector>

#include "io/DFileDescriptor.h"
#include "io/DFileOutputStream.h"
#include "lang/DClass.h"
#include "lang/DObjectMonitor.h"
#include "lang/DThread.h"

namespace qcl {
namespace lang {

DClassPtr DSystem::classRecord;
int DSystem::flags = 0;
bool DSystem::threadsEnabled = false;
bool DSystem::initialized = false;
io::DPrintStreamPtr DSystem::out;
io::DFileInputStreamPtr DSystem::in;
// Has to be set before initialize to take effect; a null hook is skipped even with HOOKS.
DSystem::Hook DSystem::startupHook = nullptr;
DSystem::Hook DSystem::shutdownHook = nullptr;
DSystem::GuiHook DSystem::guiHook = nullptr;

namespace {

// Room the system services have for the current directory and for one environment value,
// terminator included; longer texts give no property.
constexpr std::size_t CURRENT_DIRECTORY_ROOM = 1000;
constexpr std::size_t ENVIRONMENT_VALUE_ROOM = 5000;

const char* const MESSAGE_TITLE = "QCL Message";

// The desktop has no error box for the library; its message goes to stderr as title and text.
void showErrorMessage(const char* text)
{
    std::fprintf(stderr, "%s: %s\n", MESSAGE_TITLE, text == nullptr ? "" : text);
    std::fflush(stderr);
}

// Null stands for an unset variable, an empty value and a value of 5000 bytes or more; 4999 bytes
// still fit with their terminator. An empty name also gives null, because toCString returns null
// for an empty string.
DStringPtr environmentValue(const DStringPtr& variable)
{
    const char* variableName = variable->toCString();
    if (variableName == nullptr)
        return nullptr;
    const char* value = std::getenv(variableName);
    if (value == nullptr || value[0] == '\0' || std::strlen(value) >= ENVIRONMENT_VALUE_ROOM)
        return nullptr;
    return DString::fromAnsi(value);
}

DStringPtr currentDirectory()
{
    // getcwd fails when the path and its terminator need more room than this, so the longest path
    // returned has 999 bytes.
    char buffer[CURRENT_DIRECTORY_ROOM];
    if (getcwd(buffer, sizeof buffer) == nullptr)
        return nullptr;
    return DString::fromAnsi(buffer);
}

bool isSeparator(wchar c)
{
    return c == u' ' || c == u'\t';
}

DStringArrayPtr toStringArray(const std::vector<DStringPtr>& list)
{
    DStringArrayPtr array(new DStringArray(static_cast<std::int32_t>(list.size())));
    for (std::size_t i = 0; i < list.size(); ++i)
        array->data[i] = list[i];
    return array;
}

} // namespace

int DSystem::consoleMain(int count, const char* const* vector, MainFunction main, int libraryFlags)
{
    initialize(libraryFlags);
    {
        // The inner block drops this reference to the arguments before shutdown takes the library
        // down. The result is 0 even when main ended with a reported exception.
        DStringArrayPtr args = makeArgs(count, vector);
        runMain(args, main);
    }
    shutdown();
    return 0;
}

int DSystem::windowsMain(int showMode, const char* commandLine, MainFunction main, int libraryFlags)
{
    initialize(libraryFlags);
    {
        DStringArrayPtr args = splitCommandLine(commandLine);
        runGuiMain(args, main, showMode);
    }
    shutdown();
    return 0;
}

void DSystem::initialize(int libraryFlags)
{
    flags = libraryFlags;
    threadsEnabled = (libraryFlags & THREADS) != 0;
    // The lock has to exist before the start-up hook and main run, as either may start threads.
    if (threadsEnabled)
        DObjectMonitor::initGlobalLock();

    io::DFileDescriptor::out = new io::DFileDescriptor(STDOUT_FILENO);
    // Takes the descriptor object stored just above, so that one must be set first; the same holds
    // for the input stream.
    out = new io::DPrintStream(new io::DFileOutputStream(io::DFileDescriptor::out));
    io::DFileDescriptor::in = new io::DFileDescriptor(STDIN_FILENO);
    in = new io::DFileInputStream(io::DFileDescriptor::in);

    // Both streams exist by now, so the hook can print, but during the first initialize it still
    // sees initialized as false.
    if ((flags & HOOKS) != 0 && startupHook != nullptr)
        startupHook();
    initialized = true;
}

void DSystem::shutdown()
{
    // Runs before anything is closed, so the hook can still use both streams.
    if ((flags & HOOKS) != 0 && shutdownHook != nullptr)
        shutdownHook();

    // Closed while the standard descriptors exist, so the process's handles stay open.
    out->close();
    out = nullptr;
    if (in == nullptr)
        DObjectPtr::throwNullPointer("DInputStream");
    in->close();
    in = nullptr;
    io::DFileDescriptor::out = nullptr;
    io::DFileDescriptor::in = nullptr;

    // The threads have been joined: monitor calls, finalizers' included, act as without threads.
    if ((flags & THREADS) != 0)
        DObjectMonitor::deleteGlobalLock();
    threadsEnabled = false;
}

DStringArrayPtr DSystem::makeArgs(int count, const char* const* vector)
{
    // Without a vector, or with no more than the program name, there are no arguments.
    const std::int32_t length = vector != nullptr && count > 1 ? count - 1 : 0;
    // For count 3 the array has length 2, and its entry 0 comes from vector[1].
    DStringArrayPtr args(new DStringArray(length));
    for (std::int32_t i = 0; i < length; ++i) {
        if (vector[i + 1] != nullptr)
            args->data[i] = DString::fromAnsi(vector[i + 1]);
    }
    return args;
}

// Reads the text once with two states: quoted, in which blanks are ordinary characters, and
// skipping, which passes over the rest of a run of separators. The line a "b c" d gives a, b c and
// d, while x"y z"w gives the single argument xy zw, since a quote only switches the state. An
// unclosed quote runs to the end of the line.
DStringArrayPtr DSystem::splitCommandLine(const char* commandLine)
{
    // A separator met outside both states ends an argument, so a leading blank left in place would
    // produce an empty first one.
    const DStringPtr text = DStringPtr(DString::fromAnsi(commandLine))->trim();
    std::vector<DStringPtr> list;
    std::u16string current;
    bool skipping = false;
    bool quoted = false;
    for (int i = 0; i < text->length(); ++i) {
        const wchar c = text->getChars()[i];
        if (skipping) {
            if (isSeparator(c))
                continue;
            // The first character after the run is handled by the branches below, so it may open a
            // quote.
            skipping = false;
        }
        if (quoted) {
            if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (isSeparator(c)) {
            // Also an empty argument, as left by a pair of quotes.
            list.push_back(DStringPtr(new DString(current.c_str())));
            current.clear();
            skipping = true;
        } else if (c == u'"') {
            quoted = true;
        } else {
            current += c;
        }
    }
    // No separator follows the last argument, so it is added here. An empty command line gives an
    // array of length zero.
    if (!current.empty())
        list.push_back(DStringPtr(new DString(current.c_str())));
    return toStringArray(list);
}

void DSystem::runAndJoin(const std::function<void()>& body)
{
    // The started threads are joined on every way out, before the statics can go.
    auto joinThreads = [] {
        if ((flags & THREADS) != 0)
            DThread::joinAll();
    };
    try {
        body();
        joinThreads();
    } catch (DExceptionPtr uncaught) {
        // Reported before the join, so the text appears without waiting for the other threads to
        // end.
        reportUncaught(uncaught);
        joinThreads();
    } catch (...) {
        joinThreads();
        throw;
    }
}

void DSystem::runMain(const DStringArrayPtr& args, MainFunction main)
{
    runAndJoin([&] { main(args); });
}

void DSystem::runGuiMain(const DStringArrayPtr& args, MainFunction main, int showMode)
{
    // Without the hook main is not called at all; windowsMain still goes on to shutdown and
    // returns 0.
    if (guiHook == nullptr) {
        showErrorMessage("QCL AWT not linked.");
        return;
    }
    // Stays set after this call, so exceptions reported from started threads go to stderr too.
    // Flags of 1 become 5.
    flags |= MESSAGE_BOX;
    runAndJoin([&] {
        main(args);
        guiHook(showMode);
    });
}

// DThread calls this as well, on the thread whose run threw, so it can run on several threads at
// once.
void DSystem::reportUncaught(const DExceptionPtr& uncaught)
{
    DStringPtr text = uncaught->toString();
    if ((flags & MESSAGE_BOX) != 0)
        showErrorMessage(text->toCString());
    else
        out->println(text);
}

DStringPtr DSystem::getProperty(const DStringPtr& name)
{
    if (name->equals("file.separator"))
        return DStringPtr("/");
    if (name->equals("user.dir"))
        return currentDirectory();
    const DStringPtr environmentPrefix("env.");
    // For env.home the rest is home, which is looked up as HOME. For env. alone the rest is empty
    // and the result is null.
    if (name->startsWith(environmentPrefix))
        return environmentValue(name->substring(environmentPrefix->length())->toUpperCase());
    return nullptr;
}

DStringPtr DSystem::getProperty(const DStringPtr& name, const DStringPtr& defaultValue)
{
    DStringPtr value = getProperty(name);
    // The default also replaces a known property without a value, such as an environment variable
    // set to empty text.
    return value == nullptr ? defaultValue : value;
}

std::int64_t DSystem::currentTimeMillis()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    // Widened before the multiplication, so a narrower time_t can't overflow. Nanoseconds are cut,
    // not rounded: 1 s and 999999999 ns give 1999. The clock follows changes of the system time,
    // so a later reading can be smaller.
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void DSystem::copyBytes(
    const void* source, int sourceOffset, void* destination, int destinationOffset, int length)
{
    // A negative length has to stop here, because the cast to size_t would turn it into a huge
    // count.
    if (length <= 0)
        return;
    std::memmove(static_cast<char*>(destination) + destinationOffset,
        static_cast<const char*>(source) + sourceOffset, static_cast<std::size_t>(length));
}

// Before initialize and after shutdown the streams are null, and the process then ends without a
// further shutdown.
void DSystem::exit(int status)
{
    // The streams go while the standard descriptors they use still exist.
    if (out != nullptr && in != nullptr)
        shutdown();
    std::exit(status);
}

void DSystem::initStatics(int init, int)
{
    // The streams only become null here; initialize makes them. Teardown releases in the reverse
    // order of the build.
    if (init == STATICS_BUILD) {
        classRecord = new DClass("qcl.lang.DSystem", "qcl.lang.DObject", nullptr, true);
        out = nullptr;
        in = nullptr;
    } else {
        in = nullptr;
        out = nullptr;
        classRecord = nullptr;
    }
}

} // namespace lang
} // namespace qcl
