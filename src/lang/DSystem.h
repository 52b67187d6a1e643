#ifndef QCL_LANG_DSYSTEM_H
#define QCL_LANG_DSYSTEM_H

#include <cstdint>
#include <functional>
#include <type_traits>

#include "io/DFileInputStream.h"
#include "io/DPrintStream.h"
#include "lang/DArrays.h"
#include "lang/DString.h"
#include "lang/DThrowable.h"

namespace qcl {
namespace lang {

// The library's system class: starts and shuts the library down around a program's main
// function, owns the standard streams, reports an exception that escapes the main function and
// offers a few system services. Only static members; no object of it is made.
class DSystem {
public:
    static constexpr int THREADS = 1;
    static constexpr int HOOKS = 2;
    // Report an uncaught exception as an error message on stderr instead of on `out`.
    static constexpr int MESSAGE_BOX = 4;

    using MainFunction = void (*)(const DStringArrayPtr& args);
    using Hook = void (*)();
    using GuiHook = void (*)(int showMode);

    // initialize, the arguments after the program name, runMain, shutdown; returns 0.
    static int consoleMain(int count, const char* const* vector, MainFunction main, int libraryFlags);
    // initialize, the split command line, runGuiMain, shutdown; returns 0.
    static int windowsMain(int showMode, const char* commandLine, MainFunction main, int libraryFlags);

    // Sets the flags, makes the standard streams and calls the start-up hook.
    static void initialize(int libraryFlags);
    // Calls the shut-down hook, closes and drops the standard streams; the process's standard
    // handles stay open.
    static void shutdown();

    // The entries after the program name as strings; a null entry stays null.
    static DStringArrayPtr makeArgs(int count, const char* const* vector);
    // Splits at blanks and tabs; double quotes group and are dropped.
    static DStringArrayPtr splitCommandLine(const char* commandLine);

    // main(args), then with THREADS waits for every thread; a DException is reported.
    static void runMain(const DStringArrayPtr& args, MainFunction main);
    // As runMain, with the GUI hook's loop after main and reports as error messages.
    static void runGuiMain(const DStringArrayPtr& args, MainFunction main, int showMode);
    // The exception's text on `out`, or with MESSAGE_BOX as an error message on stderr.
    static void reportUncaught(const DExceptionPtr& uncaught);

    // "file.separator", "user.dir" and "env." + a variable name (upper-cased); otherwise null.
    static DStringPtr getProperty(const DStringPtr& name);
    static DStringPtr getProperty(const DStringPtr& name, const DStringPtr& defaultValue);

    // Milliseconds since 1970-01-01 00:00 UTC.
    static std::int64_t currentTimeMillis();

    // Moves `length` bytes between the element storages of two primitive arrays; offsets and
    // length count bytes whatever the element type. Overlapping ranges are allowed, and the
    // caller keeps both ranges inside their arrays.
    template <class SourcePtr, class DestinationPtr>
    static void arraycopy(const SourcePtr& source, int sourceOffset, const DestinationPtr& destination,
        int destinationOffset, int length)
    {
        // A raw move of counted slots would break their counts.
        static_assert(!std::is_base_of<DObjectArray, typename SourcePtr::Element>::value
                && !std::is_base_of<DObjectArray, typename DestinationPtr::Element>::value,
            "arraycopy moves primitive elements only");
        copyBytes(source->data, sourceOffset, destination->data, destinationOffset, length);
    }

    // Shuts the library down when it runs, then ends the process through the C runtime, so the
    // static finalizers run.
    [[noreturn]] static void exit(int status);

    static void initStatics(int init, int priority);
    static DClassPtr classRecord;

    static int flags;
    // True from an initialize with THREADS to the next shutdown.
    static bool threadsEnabled;
    // False until the end of the first initialize; never cleared.
    static bool initialized;
    // Null outside initialize/shutdown.
    static io::DPrintStreamPtr out;
    static io::DFileInputStreamPtr in;
    static Hook startupHook;
    static Hook shutdownHook;
    static GuiHook guiHook;

private:
    // Runs body, reports a DException that leaves it, and joins the started threads on every way out.
    static void runAndJoin(const std::function<void()>& body);
    static void copyBytes(
        const void* source, int sourceOffset, void* destination, int destinationOffset, int length);
};

} // namespace lang
} // namespace qcl

#endif
