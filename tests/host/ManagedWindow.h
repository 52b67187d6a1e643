#ifndef PELLUMO_TESTS_HOST_MANAGEDWINDOW_H
#define PELLUMO_TESTS_HOST_MANAGEDWINDOW_H

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/FakeGame.h"
#include "host/HostClock.h"
#include "host/HostDraw.h"
#include "host/HostLoop.h"
#include "support/VideoWindow.h"

// Last: Xlib's macros would reach the headers above.
#include <SDL/SDL_syswm.h>
#include <X11/Xutil.h>

// The marks in the corners of the game's picture, in virtual pixels.
inline constexpr int MARK = 40;
// How long a wait may take before it fails; the state normally comes within a few passes.
inline constexpr Uint32 WAIT_LIMIT_MILLIS = 15000;

// The window under a window manager (twm), which the test starts on its display before the
// window opens and stops after. The game paints its whole screen red, with a green mark at the
// top left and a blue one at the bottom right; the picture is read from the X server, as it is
// shown.
class ManagedWindowTest : public VideoWindowTest {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no DISPLAY: the window tests need an X server (Xvfb)";
        observer = XOpenDisplay(nullptr);
        ASSERT_NE(observer, nullptr);
        startWindowManager();
        if (HasFatalFailure())
            return;
        VideoWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        backgroundImage = tileImage = frameImage = cursorImage = smallCircleImage = bigCircleImage = nullptr;
        fakeGame.reset();
        hostPaused = false;
        ownCursorActive = false;
        fakeGame.onRepaint = [] {
            const int width = screenSurface->width;
            const int height = screenSurface->height;
            fillSurfaceRect(screenSurface, 0, 0, width, height, 0xFF0000);
            fillSurfaceRect(screenSurface, 0, 0, MARK, MARK, 0x00FF00);
            fillSurfaceRect(screenSurface, width - MARK, height - MARK, MARK, MARK, 0x0000FF);
        };
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_GT(SDL_GetWMInfo(&info), 0);
        window = info.info.x11.wmwindow;
        sdlDisplay = info.info.x11.display;
        ASSERT_TRUE(passUntil("the window manager frames the window", [this] { return framed(); }));
    }

    void TearDown() override
    {
        fakeGame.reset();
        if (windowManager > 0) {
            kill(windowManager, SIGTERM);
            waitpid(windowManager, nullptr, 0);
        }
        if (observer != nullptr)
            XCloseDisplay(observer);
        VideoWindowTest::TearDown();
    }

    // twm from Debian's package; it goes with the test's process should that end first.
    void startWindowManager()
    {
        windowManager = fork();
        ASSERT_GE(windowManager, 0);
        if (windowManager == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // Fonts for other languages' character sets are missing on Xvfb.
            setenv("LC_ALL", "C", 1);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execlp("twm", "twm", static_cast<char*>(nullptr));
            _exit(127);
        }
        // It runs once it redirects the root window's children to itself.
        const Uint32 limit = SDL_GetTicks() + WAIT_LIMIT_MILLIS;
        for (;;) {
            XWindowAttributes root;
            XGetWindowAttributes(observer, DefaultRootWindow(observer), &root);
            if ((root.all_event_masks & SubstructureRedirectMask) != 0)
                return;
            int status = 0;
            if (waitpid(windowManager, &status, WNOHANG) == windowManager) {
                windowManager = -1;
                FAIL() << "twm ended at its start (the Debian package twm, tools/packages.txt)";
            }
            ASSERT_LT(SDL_GetTicks(), limit) << "twm never took the display";
            usleep(2000);
        }
    }

    // The window's parent; 0 when the server does not know the window.
    Window parentOf(Window child)
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(observer, child, &root, &parent, &children, &count) == 0)
            return 0;
        if (children != nullptr)
            XFree(children);
        return parent;
    }

    // Whether the window manager has put the window into a frame of its own.
    bool framed()
    {
        const Window parent = parentOf(window);
        return parent != 0 && parent != DefaultRootWindow(observer);
    }

    // Passes of the host's loop until the state is there.
    bool passUntil(const char* what, const std::function<bool()>& reached)
    {
        const Uint32 limit = SDL_GetTicks() + WAIT_LIMIT_MILLIS;
        while (!reached()) {
            if (SDL_GetTicks() > limit) {
                ADD_FAILURE() << "never came: " << what;
                return false;
            }
            runHostPass(clock);
        }
        return true;
    }

    bool focusOn(Window focused)
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(observer, &focus, &revert);
        return focus == focused;
    }

    // Whether SDL's drawing window is shown at the screen's size at its top left, in SDL's
    // fullscreen window.
    bool coversScreen()
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWMInfo(&info) <= 0)
            return false;
        const Window drawing = info.info.x11.window;
        XWindowAttributes attributes;
        int x = -1;
        int y = -1;
        Window child = 0;
        if (XGetWindowAttributes(observer, drawing, &attributes) == 0
            || !XTranslateCoordinates(observer, drawing, DefaultRootWindow(observer), 0, 0, &x, &y, &child))
            return false;
        return parentOf(drawing) == info.info.x11.fswindow && attributes.map_state == IsViewable && x == 0
            && y == 0 && attributes.width == DisplayWidth(observer, DefaultScreen(observer))
            && attributes.height == DisplayHeight(observer, DefaultScreen(observer));
    }

    // The pass that switches (1 the window, 2 fullscreen), then one that draws.
    bool switchTo(int request)
    {
        const int wanted = request == 1 ? 1 : 0;
        displayModeRequest = request;
        if (!passUntil("the switch", [wanted] { return windowed == wanted; }))
            return false;
        const std::size_t repaints = fakeGame.callsNamed("repaint").size();
        if (!passUntil("a frame after the switch",
                [repaints] { return fakeGame.callsNamed("repaint").size() > repaints; }))
            return false;
        finishFrame();
        return true;
    }

    // What the last pass drew, on the screen.
    void finishFrame()
    {
        glFinish();
        XSync(sdlDisplay, False);
    }

    // The picture fills that part of a window at its size: the marks in its corners, as large
    // as the scale makes them, red between them.
    void expectPictureFills(Window shown, int width, int height)
    {
        const int mark = MARK * height / windowHeight;
        const struct {
            int x, y;
            Pixel expected;
        } points[] = {
            { mark - 6, mark - 6, GREEN },
            { mark + 6, mark + 6, RED },
            { width / 2, height / 2, RED },
            { width - mark - 6, height - mark - 6, RED },
            { width - mark + 6, height - mark + 6, BLUE },
            { width - 3, height - 3, BLUE },
        };
        for (const auto& point : points) {
            XImage* image = XGetImage(observer, shown, point.x, point.y, 1, 1, AllPlanes, ZPixmap);
            ASSERT_NE(image, nullptr);
            const unsigned long value = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            const Pixel seen = { static_cast<int>((value >> 16) & 0xFF),
                static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF) };
            EXPECT_TRUE(near(seen, point.expected, 8)) << "at (" << point.x << ", " << point.y << ") of "
                                                       << width << " by " << height << ": " << seen;
        }
    }

    Display* observer = nullptr;
    Display* sdlDisplay = nullptr;
    // The window that the window manager frames.
    Window window = 0;
    pid_t windowManager = -1;
    GameClock clock;
};

#endif
