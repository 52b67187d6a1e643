#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/FakeGame.h"
#include "host/HostDraw.h"
#include "host/HostTexture.h"
#include "support/VideoWindow.h"

namespace {

class HostVideoWindow : public VideoWindowTest { };

TEST_F(HostVideoWindow, TheFirstSetUpOpensTheCaptionedOpenGlWindow)
{
    ASSERT_NE(screenSurface, nullptr);
    EXPECT_EQ(screenSurface->width, 800);
    EXPECT_EQ(screenSurface->height, 600);
    EXPECT_EQ(screenSurface->alpha, 255);
    const SDL_Surface* window = SDL_GetVideoSurface();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->w, 800);
    EXPECT_EQ(window->h, 600);
    EXPECT_NE(window->flags & SDL_OPENGL, 0u);
    char* caption = nullptr;
    SDL_WM_GetCaption(&caption, nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_STREQ(caption, "Pellumo Demo 1.0.1");
    // The backdrop beside the program.
    EXPECT_NE(backgroundImage, nullptr);
    EXPECT_NE(cursorImage, nullptr);
    EXPECT_NE(bigCircleImage, nullptr);
}

TEST_F(HostVideoWindow, TheViewportSetsTheVirtualScreenAndItsRenderTexture)
{
    const struct {
        int width, height;
        bool scale;
        int virtualWidth, virtualHeight, textureWidth, textureHeight;
        bool newTexture;
    } cases[] = {
        { 800, 600, true, 800, 600, 1024, 1024, false },
        { 1000, 600, true, 1000, 600, 1024, 1024, false },
        { 1100, 600, true, 1100, 600, 2048, 1024, true },
        { 1920, 1080, true, 1066, 600, 2048, 1024, false },
        { 1280, 1024, false, 1280, 1024, 2048, 1024, false },
        { 640, 480, false, 640, 480, 1024, 512, true },
    };
    for (const auto& c : cases) {
        fakeGame.reset();
        const GLuint before = screenSurface->textureName;
        setViewportSize(c.width, c.height, c.scale);
        EXPECT_EQ(screenSurface->width, c.virtualWidth) << c.width << "x" << c.height;
        EXPECT_EQ(screenSurface->height, c.virtualHeight);
        EXPECT_EQ(screenSurface->outputWidth, c.width);
        EXPECT_EQ(screenSurface->outputHeight, c.height);
        EXPECT_EQ(screenSurface->textureWidth, c.textureWidth);
        EXPECT_EQ(screenSurface->textureHeight, c.textureHeight);
        ASSERT_EQ(fakeGame.callsNamed("screenSize").size(), 1u);
        EXPECT_EQ(fakeGame.callsNamed("screenSize")[0],
            (GameCall { "screenSize", c.virtualWidth, c.virtualHeight }));
        if (c.newTexture) {
            // The replaced render texture is freed.
            EXPECT_NE(screenSurface->textureName, before);
            EXPECT_EQ(glIsTexture(before), GL_FALSE);
        } else {
            EXPECT_EQ(screenSurface->textureName, before);
        }
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], c.virtualWidth);
        EXPECT_EQ(viewport[3], c.virtualHeight);
    }
    // A zero height is ignored rather than divided by.
    setViewportSize(800, 0, true);
    EXPECT_EQ(screenSurface->outputWidth, 640);
}

TEST_F(HostVideoWindow, ImagesLoadIntoPowerOfTwoTextures)
{
    const int registered = textureRegistryCount;
    HostSurface* image = makeSolidImage(300, 200, { 10, 20, 30, 255 });
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 300);
    EXPECT_EQ(image->height, 200);
    EXPECT_EQ(image->textureWidth, 512);
    EXPECT_EQ(image->textureHeight, 256);
    EXPECT_EQ(image->alpha, 255);
    EXPECT_EQ(textureRegistryCount, registered + 1);
    EXPECT_EQ(textureRegistry[registered].textureName, image->textureName);

    // Missing and unreadable files give no image and take no entry.
    const std::string notAPicture = folder + "/text.png";
    FILE* file = std::fopen(notAPicture.c_str(), "w");
    std::fputs("not a picture", file);
    std::fclose(file);
    EXPECT_EQ(loadImageTexture((folder + "/missing.png").c_str()), nullptr);
    EXPECT_EQ(loadImageTexture(notAPicture.c_str()), nullptr);
    EXPECT_EQ(textureRegistryCount, registered + 1);
}

TEST_F(HostVideoWindow, RelativeImagePathsAreTakenFromTheProgramsFolder)
{
    // The test program has res/ beside it, as the game has; the current folder does not matter.
    ASSERT_EQ(chdir("/"), 0);
    HostSurface* tile = loadImageTexture("res/pc/tile.png");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->width, 64);
}

TEST_F(HostVideoWindow, SwitchingToFullscreenAndBackKeepsEveryTexture)
{
    HostSurface* green = makeSolidImage(16, 16, { 0, 255, 0, 255 });
    HostSurface* blue = makeSolidImage(16, 16, { 0, 0, 255, 255 });
    ASSERT_NE(green, nullptr);
    ASSERT_NE(blue, nullptr);
    for (bool windowedMode : { false, true }) {
        windowed = windowedMode ? 1 : 0;
        setVideoMode(windowedMode, true);
        const SDL_Surface* window = SDL_GetVideoSurface();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ((window->flags & SDL_FULLSCREEN) != 0, !windowedMode);
        if (!windowedMode) {
            // Scaled fullscreen takes the desktop (the X server's screen) and a 600 high virtual screen.
            EXPECT_EQ(window->w, desktopWidth);
            EXPECT_EQ(screenSurface->height, 600);
            EXPECT_EQ(screenSurface->width, desktopWidth * 600 / desktopHeight);
        }
        // The render texture never takes an image's name.
        for (int i = 0; i < textureRegistryCount; ++i)
            EXPECT_NE(textureRegistry[i].textureName, screenSurface->textureName);
        clearBackBuffer();
        drawTexture(green, 10, 10);
        drawTexture(blue, 30, 10);
        EXPECT_EQ(readPixel(15, 15), (Pixel { 0, 255, 0 })) << (windowedMode ? "window" : "fullscreen");
        EXPECT_EQ(readPixel(35, 15), (Pixel { 0, 0, 255 }));
    }
}

// Between window and fullscreen SDL keeps the OpenGL context, and the host every texture as it
// is: none is sent again.
TEST_F(HostVideoWindow, SwitchesKeepTheContextAndSendNoTextureAgain)
{
    HostSurface* green = makeSolidImage(16, 16, { 0, 255, 0, 255 });
    ASSERT_NE(green, nullptr);
    paintInTexture(green, { 255, 0, 0, 255 });
    for (bool windowedMode : { false, true, false, true }) {
        windowed = windowedMode ? 1 : 0;
        setVideoMode(windowedMode, true);
        clearBackBuffer();
        drawTexture(green, 10, 10);
        EXPECT_EQ(readPixel(15, 15), RED) << (windowedMode ? "window" : "fullscreen");
    }
}

// A new context gets every picture from what was read at load: a file removed, grown or
// changed since shows no change, and neither reaches its neighbours in a shared texture.
TEST_F(HostVideoWindow, ANewContextShowsEveryPictureAsLoadedWhateverBecameOfItsFile)
{
    const auto solid = [](Rgba colour) { return [colour](int, int) { return colour; }; };
    const auto rings = [](int x, int y) {
        return (x / 4 + y / 4) % 2 == 0 ? Rgba { 200, static_cast<std::uint8_t>(x), 40, 255 }
                                        : Rgba { 0, 0, 0, 0 };
    };
    // Three neighbours in a shared texture, one picture with a texture of its own, one turned.
    const std::string removed = writeImage(20, 20, solid({ 250, 0, 0, 255 }));
    const std::string grown = writeImage(20, 20, rings);
    const std::string neighbour = writeImage(20, 20, solid({ 0, 0, 250, 255 }));
    const std::string ownTexture = writeImage(300, 40, rings);
    const std::string turned = writeImage(40, 40, rings);
    HostSurface* pictures[] = { loadImageTexture(removed.c_str()), loadImageTexture(grown.c_str()),
        loadImageTexture(neighbour.c_str()), loadImageTexture(ownTexture.c_str()),
        loadTurnedTexture(turned.c_str()) };
    for (HostSurface* picture : pictures)
        ASSERT_NE(picture, nullptr);
    ASSERT_EQ(pictures[0]->textureName, pictures[2]->textureName);
    const auto paint = [&] {
        clearBackBuffer();
        fillSurfaceRect(screenSurface, 0, 0, 800, 600, 0x203040);
        setDrawAlpha(1.0f);
        for (int i = 0; i < 4; ++i)
            drawTexture(pictures[i], 10 + 30 * i, 10);
        drawTexture(pictures[3], 10, 100);
        drawTextureRotated(pictures[4], 400, 100, 0.5f);
        return readScreen();
    };
    const std::vector<unsigned char> before = paint();

    ASSERT_EQ(std::remove(removed.c_str()), 0);
    const std::vector<Rgba> yellow(300 * 200, Rgba { 250, 250, 0, 255 });
    for (const std::string& path : { grown, ownTexture, turned })
        ASSERT_TRUE(writePng(path, 300, 200, yellow));
    // A mode without OpenGL ends the context, as the exit does; the next set-up makes a new one.
    ASSERT_NE(SDL_SetVideoMode(windowWidth, windowHeight, 24, 0), nullptr);
    windowed = 1;
    setVideoMode(true, true);
    EXPECT_TRUE(paint() == before);
}

} // namespace

// A display that never answers fails the test instead of letting it pass without a window.
TEST(VideoWindowStart, ADisplayThatNeverAnswersFails)
{
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display == nullptr ? "" : display;
    setenv("DISPLAY", ":9999", 1);
    EXPECT_NONFATAL_FAILURE(startVideoForTest(), "SDL never got the display :9999");
    if (display == nullptr)
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", saved.c_str(), 1);
}
