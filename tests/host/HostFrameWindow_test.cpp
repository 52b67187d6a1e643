#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/FakeGame.h"
#include "host/HostDraw.h"
#include "host/HostFrame.h"
#include "host/HostGlState.h"
#include "host/HostTexture.h"
#include "host/HostVideo.h"
#include "support/VideoWindow.h"

namespace {

// Frames composed from pictures of the test's own in place of the backdrop, read back before
// they are presented.
class HostFrameWindow : public VideoWindowTest {
protected:
    void SetUp() override
    {
        VideoWindowTest::SetUp();
        if (IsSkipped())
            return;
        backgroundImage = tileImage = frameImage = cursorImage = smallCircleImage = bigCircleImage = nullptr;
        fakeGame.reset();
        gameTimeMillis = 0;
        hostPaused = false;
        ownCursorActive = false;
        mouseInWindow = true;
    }

    // A 64 by 64 tile whose top-left quarter is red and the rest blue.
    HostSurface* makeQuarterTile()
    {
        return makeImage(64, 64, [](int x, int y) {
            return x < 32 && y < 32 ? Rgba { 255, 0, 0, 255 } : Rgba { 0, 0, 255, 255 };
        });
    }

    // A 600 by 600 column whose colour and opacity change from pixel to pixel.
    HostSurface* makeShadedColumn()
    {
        return makeImage(600, 600, [](int x, int y) {
            return Rgba { static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256), 40,
                static_cast<std::uint8_t>((x + y) % 256) };
        });
    }

    static Pixel shown(int x, int y) { return readWindowPixel(x, y, GL_BACK); }
};

TEST_F(HostFrameWindow, TheTilesPutACornerAtTheCentreAndTheColumnClipsTheBackdrop)
{
    tileImage = makeQuarterTile();
    ASSERT_NE(tileImage, nullptr);
    composeFrame();
    EXPECT_EQ(shown(400, 300), RED);
    EXPECT_EQ(shown(431, 331), RED);
    EXPECT_EQ(shown(399, 300), BLUE);
    EXPECT_EQ(shown(400, 299), BLUE);
    EXPECT_EQ(shown(432, 300), BLUE);
    // Rows start at 300 mod 64 - 64 = -20 and columns at 400 mod 64 - 64 = -48.
    EXPECT_EQ(shown(16, 44), RED);
    EXPECT_EQ(shown(15, 44), BLUE);

    // A see-through column 200 wide clips the frame drawn after it.
    backgroundImage = makeSolidImage(200, 100, { 0, 0, 0, 0 });
    frameImage = makeSolidImage(800, 600, { 255, 255, 255, 255 });
    composeFrame();
    EXPECT_EQ(shown(300, 10), WHITE);
    EXPECT_EQ(shown(499, 590), WHITE);
    // Beside the column the tiles show: x 299 lies in a tile's left half, x 500 in its right.
    EXPECT_EQ(shown(299, 300), RED);
    EXPECT_EQ(shown(500, 300), BLUE);
}

// A switch between window and fullscreen finds the backdrop of its size made: both are kept, so
// a tile painted in its texture since shows in neither.
TEST_F(HostFrameWindow, TheBackdropsOfTheWindowAndOfFullscreenAreKeptAcrossSwitches)
{
    tileImage = makeQuarterTile();
    ASSERT_NE(tileImage, nullptr);
    const auto switchAndCompose = [](bool windowedMode) {
        windowed = windowedMode ? 1 : 0;
        setVideoMode(windowedMode, true);
        composeFrame();
    };
    composeFrame();
    switchAndCompose(false);
    ASSERT_NE(screenSurface->width, windowWidth) << "fullscreen has a virtual screen of its own size";
    // Green in its texture and in the copy kept for a new context: a backdrop made anew shows
    // green, a kept one the red quarter.
    paintInTexture(tileImage, { 0, 255, 0, 255 });
    const TextureRegistryEntry* const begin = textureRegistry;
    const TextureRegistryEntry* const end = begin + textureRegistryCount;
    const TextureRegistryEntry* tile = std::find_if(begin, end, [](const TextureRegistryEntry& entry) {
        return entry.textureName == tileImage->textureName && entry.atlasX == tileImage->atlasX
            && entry.atlasY == tileImage->atlasY;
    });
    ASSERT_NE(tile, end);
    SDL_FillRect(tile->picture, nullptr, SDL_MapRGBA(tile->picture->format, 0, 255, 0, 255));
    for (bool windowedMode : { true, false }) {
        switchAndCompose(windowedMode);
        // A tile's red quarter lies at the centre.
        EXPECT_EQ(readPixel(screenSurface->width / 2, screenSurface->height / 2), RED)
            << (windowedMode ? "window" : "fullscreen");
    }
}

TEST_F(HostFrameWindow, LaterFramesShowTheBackdropOfTheFirstAndFollowANewPicture)
{
    // Tiles under a half see-through column, so that both layers and their blend show.
    tileImage = makeQuarterTile();
    backgroundImage = makeShadedColumn();
    frameImage = makeSolidImage(100, 100, { 0, 255, 0, 128 });
    composeFrame();
    const std::vector<unsigned char> first = readScreen();
    clearBackBuffer();
    composeFrame();
    EXPECT_TRUE(readScreen() == first);
    // The column still clips what follows it.
    EXPECT_EQ(shown(99, 300), RED);

    struct Change {
        const char* what;
        std::function<void()> apply;
        int x, y;
        Pixel expected;
    };
    const Change changes[] = {
        { "new tiles",
            [&] {
                tileImage = makeSolidImage(64, 64, { 0, 255, 0, 255 });
            },
            50, 300, GREEN },
        { "no column", [&] { backgroundImage = nullptr; }, 500, 300, GREEN },
        { "no tiles", [&] { tileImage = nullptr; }, 50, 300, BLACK },
    };
    for (const Change& change : changes) {
        change.apply();
        composeFrame();
        EXPECT_EQ(shown(change.x, change.y), change.expected) << change.what;
    }
}

TEST_F(HostFrameWindow, NoClipOrColourOfTheLastFrameLeaksIntoTheNext)
{
    tileImage = makeQuarterTile();
    HostSurface* invisible = createOffscreenSurface(1, 1);
    invisible->alpha = 0;
    fakeGame.onRepaint = [&] {
        setClipRect(0, 0, 1, 1);
        setDrawColor(invisible, 0x000000);
    };
    composeFrame();
    composeFrame();
    EXPECT_EQ(shown(400, 300), RED);
    EXPECT_EQ(shown(10, 10), BLUE);
    EXPECT_EQ(shown(790, 590), BLUE);
    EXPECT_EQ(fakeGame.callsNamed("repaint").size(), 2u);
}

// The backdrop waits for the game's first drawing and leaves out what that drawing replaces: each
// frame must equal the one whose backdrop is drawn whole before the game draws anything.
TEST_F(HostFrameWindow, TheBackdropLeftOutUnderTheGamesFirstPictureChangesNoPixel)
{
    tileImage = makeQuarterTile();
    backgroundImage = makeShadedColumn();
    smallCircleImage = makeSolidImage(64, 64, { 255, 255, 0, 160 });
    bigCircleImage = makeSolidImage(300, 300, { 0, 255, 255, 100 });
    // A ring around the view, clear inside, as the window frame.
    frameImage = makeImage(360, 520, [](int x, int y) {
        const bool inside = x >= 20 && x < 340 && y >= 20 && y < 500;
        return inside ? Rgba { 0, 0, 0, 0 } : Rgba { 200, 100, 50, 255 };
    });
    HostSurface* view = makeImage(320, 480, [](int x, int y) {
        return Rgba { static_cast<std::uint8_t>(x % 200), static_cast<std::uint8_t>(y % 200), 90, 255 };
    });
    HostSurface* margined = makeImage(320, 480, [](int x, int) {
        return x < 4 ? Rgba { 0, 0, 0, 0 } : Rgba { 10, 200, 10, 255 };
    });
    HostSurface* seeThrough = makeSolidImage(320, 480, { 90, 10, 200, 200 });
    HostSurface* half = createOffscreenSurface(1, 1);
    half->alpha = 128;

    struct Case {
        const char* what;
        std::function<void()> paint;
    };
    const Case cases[] = {
        { "opaque view clipped to itself",
            [&] {
                setClipRect(240, 60, 320, 480);
                drawSurfaceImage(screenSurface, view, 240, 60);
            } },
        { "opaque view under a smaller clip",
            [&] {
                setClipRect(300, 100, 100, 80);
                drawSurfaceImage(screenSurface, view, 240, 60);
            } },
        { "opaque view without a clip, partly off the screen",
            [&] {
                useNoScissor();
                drawTextureRegion(screenSurface, view, -100, 400, 0, 0, 320, 480);
            } },
        { "tinted opaque view",
            [&] {
                setDrawColor(screenSurface, 0x8040c0);
                drawSurfaceImage(screenSurface, view, 240, 60);
                setDrawAlpha(1.0f);
            } },
        { "opaque view at half opacity",
            [&] {
                setSurfaceAlpha(half, 128);
                drawSurfaceImage(screenSurface, view, 240, 60);
                setDrawAlpha(1.0f);
            } },
        { "picture with a clear margin", [&] { drawSurfaceImage(screenSurface, margined, 240, 60); } },
        { "see-through picture", [&] { drawSurfaceImage(screenSurface, seeThrough, 240, 60); } },
        { "a fill before the opaque view",
            [&] {
                fillSurfaceRect(screenSurface, 250, 70, 10, 10, 0xff0000);
                drawSurfaceImage(screenSurface, view, 240, 60);
            } },
        { "a line before the opaque view",
            [&] {
                drawSurfaceLine(screenSurface, 250, 70, 300, 90, 0x00ff00);
                drawSurfaceImage(screenSurface, view, 240, 60);
            } },
        { "an opaque fill of the view", [] { fillSurfaceRect(screenSurface, 240, 60, 320, 480, 0x204060); } },
        { "a translucent fill of the view",
            [&] {
                fillSurfaceRect(half, 240, 60, 320, 480, 0x204060);
                setDrawAlpha(1.0f);
            } },
        { "nothing drawn", [] {} },
    };
    // The first frame of a backdrop fills its cache; the frames compared draw from it.
    composeFrame();
    for (const Case& each : cases) {
        fakeGame.onRepaint = [&] {
            // A drawing of nothing draws the backdrop whole, as before the game's first picture.
            drawTextureRegion(screenSurface, view, 0, 0, 0, 0, 0, 0);
            each.paint();
        };
        clearBackBuffer();
        composeFrame();
        const std::vector<unsigned char> whole = readScreen();
        fakeGame.onRepaint = each.paint;
        clearBackBuffer();
        composeFrame();
        EXPECT_TRUE(readScreen() == whole) << each.what;
    }
}

TEST_F(HostFrameWindow, TheCirclesTurnWithTheGameClock)
{
    // Left half red, right half blue: a quarter turn clockwise puts red on top.
    smallCircleImage = makeImage(64, 32, [](int x, int) {
        return x < 32 ? Rgba { 255, 0, 0, 255 } : Rgba { 0, 0, 255, 255 };
    });
    gameTimeMillis = 5000; // 5000 / 20000 * 6.28 = 1.57
    composeFrame();
    // Centred on (W / 2 + 300, H / 2 + 215).
    EXPECT_TRUE(near(shown(700, 491), RED, 8)) << shown(700, 491);
    EXPECT_TRUE(near(shown(700, 539), BLUE, 8)) << shown(700, 539);
    EXPECT_EQ(shown(672, 515), BLACK);

    gameTimeMillis = 20000; // a whole turn: upright again
    composeFrame();
    EXPECT_EQ(shown(669, 515), RED);
    EXPECT_EQ(shown(731, 515), BLUE);
}

TEST_F(HostFrameWindow, TheOwnCursorIsDrawnOnlyWhileActive)
{
    cursorImage = makeSolidImage(8, 8, { 255, 255, 255, 255 });
    HostSurface* invisible = createOffscreenSurface(1, 1);
    invisible->alpha = 0;
    const struct {
        bool active, paused, inWindow;
        Pixel expected;
    } cases[] = { { true, false, true, WHITE }, { false, false, true, GREEN }, { true, true, true, GREEN },
        { true, false, false, GREEN } };
    for (const auto& c : cases) {
        ownCursorActive = c.active;
        hostPaused = c.paused;
        mouseInWindow = c.inWindow;
        clearBackBuffer();
        fillSurfaceRect(screenSurface, 100, 100, 50, 50, 0x00FF00);
        // Neither the game's clip nor its colour reach the cursor.
        setClipRect(0, 0, 1, 1);
        setDrawColor(invisible, 0);
        drawOwnCursor(125, 125);
        // Centred on the pointer: 121 to 128.
        EXPECT_EQ(shown(121, 121), c.expected) << c.active << c.paused << c.inWindow;
        EXPECT_EQ(shown(128, 128), c.expected);
        EXPECT_EQ(shown(129, 129), GREEN);
    }
    // A pointer at (0, 0) reads as one that has not entered yet.
    ownCursorActive = true;
    hostPaused = false;
    mouseInWindow = true;
    clearBackBuffer();
    drawOwnCursor(0, 0);
    EXPECT_EQ(shown(0, 0), BLACK);
    EXPECT_EQ(shown(3, 3), BLACK);
}

TEST_F(HostFrameWindow, FullscreenStretchesTheVirtualScreenOverTheWindow)
{
    windowed = 0;
    setVideoMode(false, true);
    const SDL_Surface* window = SDL_GetVideoSurface();
    ASSERT_EQ(window->w, desktopWidth);
    const int width = screenSurface->width;
    ASSERT_EQ(screenSurface->height, 600);
    HostSurface* invisible = createOffscreenSurface(1, 1);
    invisible->alpha = 0;
    // The top-left quarter of the virtual screen red; the game leaves an invisible colour.
    fakeGame.onRepaint = [&] {
        fillSurfaceRect(screenSurface, 0, 0, width / 2, 300, 0xFF0000);
        setDrawColor(invisible, 0x000000);
    };
    composeFrame();
    stretchFrame();
    const int quarterWidth = window->w / 2;
    const int quarterHeight = window->h / 2;
    EXPECT_TRUE(near(shown(10, 10), RED, 8)) << shown(10, 10);
    EXPECT_TRUE(near(shown(quarterWidth - 10, quarterHeight - 10), RED, 8));
    EXPECT_TRUE(near(shown(quarterWidth + 10, quarterHeight - 10), BLACK, 8));
    EXPECT_TRUE(near(shown(10, quarterHeight + 10), BLACK, 8));
    EXPECT_TRUE(near(shown(window->w - 10, window->h - 10), BLACK, 8));
    // Drawing goes on in virtual pixels afterwards.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], width);
    EXPECT_EQ(viewport[3], 600);
}

TEST_F(HostFrameWindow, ClearingTwiceBlackensTheWholeFrameWhateverTheClip)
{
    fillSurfaceRect(screenSurface, 0, 0, 800, 600, 0xFFFFFF);
    setClipRect(0, 0, 10, 10);
    clearScreenTwice();
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
    EXPECT_EQ(shown(5, 5), BLACK);
    EXPECT_EQ(shown(400, 300), BLACK);
}

TEST_F(HostFrameWindow, AFramePaintsTheGameOnceAndNothingBeforeTheScreenExists)
{
    HostSurface* screen = screenSurface;
    screenSurface = nullptr;
    renderFrame();
    EXPECT_EQ(fakeGame.callsNamed("repaint").size(), 0u);
    screenSurface = screen;
    renderFrame();
    EXPECT_EQ(fakeGame.callsNamed("repaint").size(), 1u);
}

} // namespace
