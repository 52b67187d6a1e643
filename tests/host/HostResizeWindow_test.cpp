#include "ManagedWindow.h"

namespace {

// A window manager that carries out a resize asked by another client, as a tiling one does with
// its own.
class HostResizeWindow : public ManagedWindowTest {
protected:
    // Asks the X server for the window's new size, as another client does; the window manager
    // carries it out and the host follows.
    bool resizeTo(int width, int height)
    {
        XResizeWindow(observer, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XFlush(observer);
        return followed(width, height);
    }

    // Whether the host and the game took the size, and a frame of that size was shown.
    bool followed(int width, int height)
    {
        const int virtualWidth = width * windowHeight / height;
        const std::string what = "the host at " + std::to_string(width) + " by " + std::to_string(height);
        if (!passUntil(what.c_str(), [=] {
                const std::vector<GameCall> sizes = fakeGame.callsNamed("screenSize");
                return screenSurface->outputWidth == width && screenSurface->outputHeight == height
                    && !sizes.empty()
                    && sizes.back() == (GameCall { "screenSize", virtualWidth, windowHeight });
            }))
            return false;
        runHostPass(clock);
        finishFrame();
        return true;
    }
};

TEST_F(HostResizeWindow, ThePictureFollowsEveryResizeTheWayBackAndAfterAModeSetIncluded)
{
    ASSERT_TRUE(resizeTo(1000, 750));
    expectPictureFills(window, 1000, 750);
    ASSERT_TRUE(resizeTo(800, 600));
    expectPictureFills(window, 800, 600);

    // The return from fullscreen sets the 800 by 600 window again; a resize to the size the
    // window had before must still be followed.
    ASSERT_TRUE(resizeTo(1000, 750));
    setVideoMode(true, true);
    ASSERT_TRUE(followed(800, 600));
    ASSERT_TRUE(resizeTo(1000, 750));
    expectPictureFills(window, 1000, 750);
}

} // namespace
