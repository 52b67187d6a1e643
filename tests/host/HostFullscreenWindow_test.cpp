#include "ManagedWindow.h"

namespace {

// SDL leaves fullscreen at its first quiet pass this long, by its clock, after its window lost
// the keyboard focus.
constexpr Uint32 FOCUS_LEAVE_MILLIS = 200;

// Fullscreen under twm, whose focus follows the pointer: when the fullscreen window comes up
// under the pointer, twm takes the focus from the window it manages.
class HostFullscreenWindow : public ManagedWindowTest {
protected:
    void SetUp() override
    {
        ManagedWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        screenWidth = DisplayWidth(observer, DefaultScreen(observer));
        screenHeight = DisplayHeight(observer, DefaultScreen(observer));
        ASSERT_TRUE(passUntil("twm gives the window the focus", [this] { return focusOn(window); }));
    }

    void expectScreenFilled()
    {
        EXPECT_TRUE(coversScreen());
        expectPictureFills(DefaultRootWindow(observer), screenWidth, screenHeight);
    }

    int screenWidth = 0;
    int screenHeight = 0;
};

TEST_F(HostFullscreenWindow, ThePictureFillsTheScreenAtEverySwitchAndStaysWhenTwmTakesTheFocus)
{
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE("switch " + std::to_string(round));
        ASSERT_TRUE(switchTo(2));
        expectScreenFilled();
        ASSERT_TRUE(passUntil("twm takes the focus from the window", [this] { return !focusOn(window); }));
        // Without the host's hold SDL would leave at its first quiet pass 200 ms after the loss
        // (the picture back in twm's frame, cut off): passes up to three times that, the picture
        // in place at each.
        const Uint32 moved = SDL_GetTicks();
        while (SDL_GetTicks() - moved < 3 * FOCUS_LEAVE_MILLIS) {
            runHostPass(clock);
            ASSERT_TRUE(coversScreen()) << SDL_GetTicks() - moved << " ms after the focus moved";
        }
        finishFrame();
        expectScreenFilled();

        // Back in the window the pointer is in the frame again, and twm gives it the focus.
        ASSERT_TRUE(switchTo(1));
        expectPictureFills(window, windowWidth, windowHeight);
        ASSERT_TRUE(passUntil("twm gives the window the focus", [this] { return focusOn(window); }));
    }
}

} // namespace
