// Every start of SDL's video in a test program passes here: the program is linked with
// --wrap=SDL_Init and --wrap=SDL_InitSubSystem (layers.cmake). SDL leaks what one start allocated
// when it is started again in the same process, so the tests of a suite that starts it run each
// in a process of their own, which suite-tests.cmake gives to the suites whose names say
// "Window". A test of any other suite that starts it on a display after an earlier test of its
// process did fails here.

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <string>

extern "C" int __real_SDL_Init(Uint32 flags);
extern "C" int __real_SDL_InitSubSystem(Uint32 flags);

namespace {

// The test that started the video first in this process; empty before.
std::string& firstVideoStarter()
{
    static std::string name;
    return name;
}

// Called once SDL's video has started. The dummy driver opens no window and may start again.
void noteVideoStart(Uint32 flags)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    char driver[32] = "";
    if ((flags & SDL_INIT_VIDEO) == 0 || test == nullptr
        || SDL_VideoDriverName(driver, sizeof(driver)) == nullptr || std::string(driver) == "dummy")
        return;
    const std::string suite = test->test_suite_name();
    const std::string name = suite + "." + test->name();
    if (firstVideoStarter().empty())
        firstVideoStarter() = name;
    else if (name != firstVideoStarter() && suite.find("Window") == std::string::npos)
        ADD_FAILURE() << name << " starts SDL's video after " << firstVideoStarter()
                      << " did in the same process: a suite whose tests start it is a window suite, "
                         "its name says \"Window\"";
}

} // namespace

extern "C" int __wrap_SDL_Init(Uint32 flags)
{
    const int result = __real_SDL_Init(flags);
    noteVideoStart(flags);
    return result;
}

extern "C" int __wrap_SDL_InitSubSystem(Uint32 flags)
{
    const int result = __real_SDL_InitSubSystem(flags);
    noteVideoStart(flags);
    return result;
}
