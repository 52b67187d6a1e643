#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/GameFolders.h"
#include "game/GameTestUnits.h"
#include "game/content/ContentWindow.h"
#include "io/DIOException.h"
#include "lang/DSystem.h"
#include "support/GuardedPipe.h"
#include "support/WithoutFileRights.h"

using namespace qcl::lang;

namespace {

class StartFaults : public GameUnitsTest {
protected:
    GameFolders folders;
};

std::string utf8Of(const DStringPtr& s)
{
    const char* c = s == nullptr ? nullptr : s->toCString();
    return c == nullptr ? "<null>" : c;
}

} // namespace

// What a stop says of a content file that did not open is the reason in words, without the
// system's error number, and names the game's folder nowhere: each path in it is relative to
// that folder, as the file is named before it.
TEST_F(StartFaults, AFileThatDoesNotOpenIsDescribedWithoutTheGamesFolder)
{
    const std::filesystem::path res = folders.root / "res";
    std::unique_ptr<GuardedPipe> pipe;
    // Files and folders whose mode keeps them from being read, given their rights back after
    // the case.
    std::vector<std::filesystem::path> locked;
    const auto lock = [&](const std::filesystem::path& path) {
        std::filesystem::permissions(path, std::filesystem::perms::none);
        locked.push_back(path);
    };
    struct Case {
        const char* what;
        const char* file;
        std::function<void()> make;
        std::string fault;
    };
    const Case cases[] = {
        { "missing", "res/a.dat", [] {}, "the file is missing" },
        { "a folder", "res/a.dat", [&] { std::filesystem::create_directory(res / "a.dat"); },
            "it is a folder, not a file" },
        { "a file in place of its folder", "res/sub/deeper/a.dat", [&] { folders.writeResource("sub", "x"); },
            "res/sub is a file, not a folder" },
        { "a loop of links", "res/a.dat",
            [&] { std::filesystem::create_symlink(res / "a.dat", res / "a.dat"); },
            "its symbolic links lead round in a loop" },
        { "a loop of links on its way", "res/sub/a.dat",
            [&] { std::filesystem::create_symlink(res / "sub", res / "sub"); },
            "its symbolic links lead round in a loop" },
        { "a pipe", "res/a.dat", [&] { pipe = std::make_unique<GuardedPipe>(res / "a.dat"); },
            "it is not a regular file" },
        { "a link to a device", "res/a.dat",
            [&] { std::filesystem::create_symlink("/dev/zero", res / "a.dat"); },
            "it is not a regular file" },
        { "a link to nothing", "res/a.dat",
            [&] { std::filesystem::create_symlink(res / "gone.dat", res / "a.dat"); },
            "the file is missing" },
        { "no permission to read it", "res/a.dat",
            [&] {
                folders.writeResource("a.dat", "x");
                lock(res / "a.dat");
            },
            "there is no permission to read it" },
        { "a folder on its way that may not be opened", "res/sub/a.dat",
            [&] {
                folders.writeResource("sub/a.dat", "x");
                lock(res / "sub");
            },
            "there is no permission to open the folder res/sub" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(res);
        std::filesystem::create_directory(res);
        c.make();
        DExceptionPtr failure;
        std::string fault;
        {
            const WithoutFileRights asAUser;
            try {
                GameCanvas::classRecord->getResourceAsStream(DStringPtr("/") + c.file);
            } catch (const DExceptionPtr& thrown) {
                failure = thrown;
            }
            if (failure != nullptr)
                fault = utf8Of(GameCanvas::readFault(c.file, failure));
        }
        for (const std::filesystem::path& path : locked)
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        locked.clear();
        ASSERT_NE(failure, nullptr) << "the file opened";
        ASSERT_FALSE(pipe != nullptr && pipe->released()) << "the open waited on the pipe";
        pipe = nullptr;

        EXPECT_EQ(fault, c.fault);
    }
}

// A failure whose file opened again when it was looked into is told in the library's words, but
// without the path, which the line names before it, and without the system's error number.
TEST_F(StartFaults, AFailuresOwnTextLeavesOutThePathAndTheErrorNumber)
{
    const DStringPtr path = "/game/res/a.dat";
    const struct {
        const char* message;
        const char* text;
    } cases[] = {
        { "Can't open file: /game/res/a.dat. 24 Too many open files", "Too many open files" },
        { "IOError 5 Input/output error", "Input/output error" },
        { "Record too large: /game/res/a.dat", "Record too large" },
        { "Can't open file: /game/res/a.dat. it is not a regular file", "it is not a regular file" },
        { "IOError", "IOError" },
    };
    for (const auto& c : cases) {
        const DExceptionPtr failure(new qcl::io::DIOException(DStringPtr(c.message)));
        EXPECT_EQ(utf8Of(GameCanvas::failureText(path, failure)), c.text) << c.message;
    }
}

// A resource loaded on first use that fails stops the program as one of the preload list does:
// one line naming the file and what is wrong, never the exception.
TEST_F(StartFaults, ALoadOnFirstUseThatFailsStopsWithTheFileAndWhatIsWrong)
{
    // Settings keys match by their text only once the library runs, as in the game.
    DSystem::initialize(0);
    ResourceFiles::useSettings("[buttons]\nmap=ui/nofile.map\n[font3]\nmap=fonts/big.map\ncharset=A\n");
    EXPECT_EXIT(GameCanvas::getResource(DStringPtr("buttons")), testing::ExitedWithCode(1),
        "^res/ui/nofile\\.map: the file is missing \\(the map of \\[buttons\\]\\)\n$");
    EXPECT_EXIT(GameCanvas::getResource(DStringPtr("font3")), testing::ExitedWithCode(1),
        "^res/fonts/big\\.map: the file is missing \\(the map of \\[font3\\]\\)\n$");
    DSystem::shutdown();
}

// A control character in a name read from a file is shown as \xNN: a NUL would end the line
// early, a line break start a second one.
TEST_F(StartFaults, ControlCharactersInANameAreShownEscaped)
{
    DSystem::initialize(0);
    const char settings[] = "preload=fo\0nt\x1b\x7f|\n";
    ResourceFiles::useSettings(std::string(settings, sizeof settings - 1));
    EXPECT_EXIT(GameCanvas::preloadResources(), testing::ExitedWithCode(1),
        "^res/settings\\.ini: \"preload\" names fo\\\\x00nt\\\\x1B\\\\x7F\\|, which has no section "
        "\\[fo\\\\x00nt\\\\x1B\\\\x7F\\|\\]\n$");
    DSystem::shutdown();
}
