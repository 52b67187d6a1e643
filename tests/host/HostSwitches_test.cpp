/*
 * Runs applyCommandLineSwitches over a table of argument lists and initHostDefaults over zeroed
 * sizes, and reads the results from the host's global variables, which keep their values from one
 * case to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/HostState.h"
#include "host/HostSwitches.h"

namespace {

TEST(CommandLineSwitches, EachArgumentIsSearchedForBothSwitches)
{
    const struct {
        std::vector<const char*> arguments;
        int scaleMode;
        int showFps;
    } cases[] = {
        { { "pellumo" }, 1, 0 },
        { { "pellumo", "-switchmodes" }, 0, 0 },
        { { "pellumo", "-showfps" }, 1, 1 },
        { { "pellumo", "-showfps", "-switchmodes" }, 0, 1 },
        { { "pellumo", "--switchmodes=yes" }, 0, 0 },
        { { "pellumo", "x-showfps-switchmodes" }, 0, 1 },
        { { "pellumo", "-SHOWFPS", "switchmodes", "-show fps" }, 1, 0 },
        // The program name is not an argument.
        { { "-showfps-switchmodes" }, 1, 0 },
        { { "pellumo", nullptr, "-showfps" }, 1, 1 },
    };
    for (const auto& c : cases) {
        // A switch changes only its own variable, so both go back to their start values here.
        // Otherwise the 0 that "-switchmodes" leaves in scaleMode would still be there for
        // "-showfps", which expects 1.
        scaleMode = 1;
        showFps = 0;
        applyCommandLineSwitches(static_cast<int>(c.arguments.size()), c.arguments.data());
        EXPECT_EQ(scaleMode, c.scaleMode) << c.arguments.back();
        EXPECT_EQ(showFps, c.showFps) << c.arguments.back();
    }
}

TEST(CommandLineSwitches, HostDefaultsStartAt800By600)
{
    // Zero differs from both expected sizes, so passing shows that initHostDefaults wrote all six
    // variables.
    startupScreenWidth = fullscreenWidth = desktopWidth = 0;
    startupScreenHeight = fullscreenHeight = desktopHeight = 0;
    initHostDefaults();
    EXPECT_EQ(startupScreenWidth, 800);
    EXPECT_EQ(fullscreenWidth, 800);
    EXPECT_EQ(desktopWidth, 800);
    EXPECT_EQ(startupScreenHeight, 600);
    EXPECT_EQ(fullscreenHeight, 600);
    EXPECT_EQ(desktopHeight, 600);
}

} // namespace
