#ifndef PELLUMO_TESTS_SUPPORT_VIDEOWINDOW_H
#define PELLUMO_TESTS_SUPPORT_VIDEOWINDOW_H

// Tests that open the real window: an 800 by 600 OpenGL window (Xvfb with Mesa's software
// renderer in CI), pictures made by the test, and pixels read back from the frame.

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_opengl.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/HostDraw.h"
#include "host/HostDrawOrder.h"
#include "host/HostGlState.h"
#include "host/HostPaths.h"
#include "host/HostShared.h"
#include "host/HostTexture.h"
#include "host/HostVideo.h"
#include "support/PngWriter.h"
#include "support/TempFolder.h"

struct Pixel {
    int r, g, b;
};

// The colours that the window tests paint and look for.
inline constexpr Pixel BLACK { 0, 0, 0 };
inline constexpr Pixel WHITE { 255, 255, 255 };
inline constexpr Pixel RED { 255, 0, 0 };
inline constexpr Pixel GREEN { 0, 255, 0 };
inline constexpr Pixel BLUE { 0, 0, 255 };

inline bool operator==(const Pixel& a, const Pixel& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

inline std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// Whether every component is within tolerance of the expected one.
inline bool near(const Pixel& actual, const Pixel& expected, int tolerance)
{
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance
        && std::abs(actual.b - expected.b) <= tolerance;
}

// Whether a display is set and SDL's video started on it, trying a few times: an X server that
// many tests reach at once may refuse a connection for a moment. A display that never answers
// fails the test.
inline bool startVideoForTest()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        return false;
    // As the host does: the X driver, never a text-mode fallback.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) == 0)
            return true;
        SDL_Delay(250);
    }
    ADD_FAILURE() << "SDL never got the display " << display << ": " << SDL_GetError();
    return false;
}

// Skips without a display; opens the window and sets the 800 by 600 virtual screen. Every test
// runs in its own process, so each gets a fresh window.
class VideoWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!startVideoForTest())
            GTEST_SKIP() << "no DISPLAY: the window tests need an X server (Xvfb)";
        // Beside the program, so that resource names can reach the pictures too.
        std::string folderTemplate = programFilePath("video-test-XXXXXX");
        ASSERT_NE(mkdtemp(&folderTemplate[0]), nullptr);
        folder = folderTemplate;
        tempfolder::removeAtExit(folder);
        folderName = folder.substr(folder.rfind('/') + 1);
        createScreenSurface();
        setViewportSize(windowWidth, windowHeight, true);
        clearBackBuffer();
    }

    void TearDown() override
    {
        if (!folder.empty())
            tempfolder::removeNow(folder);
    }

    // A picture of that size, each pixel from colourAt(x, y), written as a PNG; its path.
    std::string writeImage(int width, int height, const std::function<Rgba(int, int)>& colourAt)
    {
        std::vector<Rgba> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                pixels.push_back(colourAt(x, y));
        }
        const std::string path = folder + "/image" + std::to_string(++imageCount) + ".png";
        EXPECT_TRUE(writePng(path, width, height, pixels));
        return path;
    }

    // The same picture, loaded.
    HostSurface* makeImage(int width, int height, const std::function<Rgba(int, int)>& colourAt)
    {
        return loadImageTexture(writeImage(width, height, colourAt).c_str());
    }

    HostSurface* makeSolidImage(int width, int height, Rgba colour)
    {
        return makeImage(width, height, [colour](int, int) { return colour; });
    }

    // Set behind the host's back: the host sets its whole state again before it next draws.
    static void clearBackBuffer()
    {
        beginImmediateDraw();
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        forgetGlState();
    }

    // Paints the picture one colour in its texture, behind the host's back: what shows it
    // afterwards was drawn from that texture, not from a picture sent again.
    static void paintInTexture(const HostSurface* picture, Rgba colour)
    {
        const std::vector<Rgba> pixels(static_cast<std::size_t>(picture->width) * picture->height, colour);
        beginImmediateDraw();
        glBindTexture(GL_TEXTURE_2D, picture->textureName);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, picture->atlasX, picture->atlasY, picture->width, picture->height,
            GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        forgetGlState();
    }

    // The pixel at (x, y) of the virtual screen in the back buffer, from the top left.
    static Pixel readPixel(int x, int y) { return readAt(x, screenSurface->height - 1 - y, GL_BACK); }

    // The whole virtual screen in the back buffer: RGB bytes, rows from the bottom.
    static std::vector<unsigned char> readScreen()
    {
        std::vector<unsigned char> pixels(
            static_cast<std::size_t>(screenSurface->width) * screenSurface->height * 3);
        beginImmediateDraw();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(
            0, 0, screenSurface->width, screenSurface->height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The pixel at (x, y) of the window, from the top left.
    static Pixel readWindowPixel(int x, int y, GLenum buffer)
    {
        return readAt(x, SDL_GetVideoSurface()->h - 1 - y, buffer);
    }

    static Pixel readAt(int x, int glY, GLenum buffer)
    {
        unsigned char rgba[4] = {};
        beginImmediateDraw();
        glReadBuffer(buffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, glY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return Pixel { rgba[0], rgba[1], rgba[2] };
    }

    // The resource name of a file in the test's folder ("/" and the path from the program's folder).
    std::string resourceName(const std::string& file) const { return "/" + folderName + "/" + file; }

    std::string folder;
    std::string folderName;
    int imageCount = 0;
};

#endif
