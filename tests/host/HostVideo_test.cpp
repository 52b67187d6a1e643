/*
 * Checks the host's video helpers without opening a window: texture sizes, resource paths,
 * captions and the choice of a fullscreen mode come from arguments and global sizes alone. The
 * mode tests share the desktop and fullscreen variables, so a test sets the values it relies on
 * before its call. The last test runs createScreenSurface in child processes, because its failures
 * end the program.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/HostState.h"
#include "host/HostVideo.h"

namespace {

TEST(HostVideo, NextPowerOfTwoRoundsUp)
{
    // Zero and negative sizes give 1, and an exact power stays as it is: 1024 gives 1024, while
    // 1066 goes up to 2048.
    const struct {
        int n;
        int expected;
    } cases[] = { { -5, 1 }, { 0, 1 }, { 1, 1 }, { 2, 2 }, { 3, 4 }, { 600, 1024 }, { 1024, 1024 },
        { 1066, 2048 } };
    for (const auto& c : cases)
        EXPECT_EQ(nextPowerOfTwo(c.n), c.expected) << c.n;
}

TEST(HostVideo, CopyResourcePathDropsOneLeadingSlash)
{
    const struct {
        const char* name;
        const char* expected;
    } cases[] = { { "/res/x.png", "res/x.png" }, { "//a", "/a" }, { "a", "a" }, { "", "" }, { "a/", "a/" } };
    for (const auto& c : cases) {
        char buffer[32];
        copyResourcePath(buffer, c.name);
        EXPECT_STREQ(buffer, c.expected) << c.name;
    }
}

TEST(HostVideo, CaptionCarriesTitleVersionAndFrameRate)
{
    // A rate of 0 leaves out the build number as well as the rate.
    EXPECT_STREQ(formatWindowCaption(0), "Pellumo Demo 1.0.1");
    EXPECT_STREQ(formatWindowCaption(1), "Pellumo Demo 1.0.1 build 13 (1 FPS)");
    EXPECT_STREQ(formatWindowCaption(60), "Pellumo Demo 1.0.1 build 13 (60 FPS)");
}

TEST(HostVideo, FullscreenModesSortByAspectThenHeight)
{
    desktopWidth = 1920;
    desktopHeight = 1080;
    // Both 16:9 modes match the desktop's shape and come first, the lower one leading. Among the
    // 4:3 modes 600 leads, then 768; 480 comes last although it is nearer to 600 than 768 is.
    SDL_Rect modes[] = { { 0, 0, 1920, 1080 }, { 0, 0, 1280, 720 }, { 0, 0, 1024, 768 }, { 0, 0, 800, 600 },
        { 0, 0, 640, 480 } };
    testing::internal::CaptureStdout();
    chooseFromVideoModes(modes, 5, 1920, 1080);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed,
        "Available fullscreen modes:\n\n"
        "  1280 x 720 (1.78)\n"
        "* 1920 x 1080 (1.78)\n"
        "  800 x 600 (1.33)\n"
        "  1024 x 768 (1.33)\n"
        "  640 x 480 (1.33)\n");
    // The first mode in the sorted order is taken, not the starred 1920 x 1080 that was passed in.
    EXPECT_EQ(fullscreenWidth, 1280);
    EXPECT_EQ(fullscreenHeight, 720);
}

TEST(HostVideo, NoListedModeKeepsTheFullscreenSize)
{
    fullscreenWidth = 1024;
    fullscreenHeight = 768;
    testing::internal::CaptureStdout();
    chooseFromVideoModes(nullptr, 0, 800, 600);
    // Ends the capture; the printed text does not matter here.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fullscreenWidth, 1024);
    EXPECT_EQ(fullscreenHeight, 768);
}

TEST(HostVideo, ModeOrderSurvivesAnUnknownDesktopAndZeroHeights)
{
    desktopWidth = 0;
    desktopHeight = 0;
    const SDL_Rect wide = { 0, 0, 1280, 720 };
    const SDL_Rect square = { 0, 0, 800, 600 };
    const SDL_Rect empty = { 0, 0, 640, 0 };
    // Without a desktop size the window's 4:3 is the reference.
    EXPECT_LT(compareVideoModes(&square, &wide), 0);
    EXPECT_GT(compareVideoModes(&empty, &square), 0);
    // The largest distance of a low mode must not overflow into a negative order.
    const SDL_Rect low = { 0, 0, 640, 480 };
    const SDL_Rect tall = { 0, 0, 1600, 1200 };
    EXPECT_GT(compareVideoModes(&low, &tall), 0);
    EXPECT_LT(compareVideoModes(&tall, &low), 0);
}

// Opening the window without an X server or without OpenGL must fail loudly, not run on
// without a context.
TEST(HostVideoDeathTest, NoDisplayOrNoOpenGlEndsTheProgramWithSdlsReason)
{
    // In this style the child runs the test program anew, so it inherits no video state from
    // earlier tests. Changes to the environment stay in the child, and its exit(0) makes a normal
    // return fail the test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            setenv("SDL_VIDEODRIVER", "x11", 1);
            createScreenSurface();
            std::exit(0);
        },
        testing::ExitedWithCode(1), "Cannot start the video: .+");
    // Without a named driver the X driver is taken, and the message says what is missing.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            createScreenSurface();
            std::exit(0);
        },
        testing::ExitedWithCode(1), "Cannot start the video: .+there is no X display: DISPLAY is not set");
    // The dummy driver starts without a display but offers no OpenGL, so this reaches the later
    // failure with its own message.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            createScreenSurface();
            std::exit(0);
        },
        testing::ExitedWithCode(1), "Cannot open an OpenGL window: .+");
}

} // namespace
