#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "host/HostDraw.h"
#include "host/HostGlState.h"
#include "host/HostQuadBatches.h"
#include "host/HostTexture.h"
#include "support/VideoWindow.h"

namespace {

class HostDrawWindow : public VideoWindowTest { };

TEST_F(HostDrawWindow, FilledRectanglesCoverExactlyTheirPixels)
{
    fillSurfaceRect(screenSurface, 10, 20, 30, 40, 0xFF0000);
    const struct {
        int x, y;
        Pixel expected;
    } points[] = { { 10, 20, RED }, { 39, 20, RED }, { 10, 59, RED }, { 39, 59, RED }, { 9, 20, BLACK },
        { 40, 20, BLACK }, { 10, 19, BLACK }, { 10, 60, BLACK } };
    for (const auto& p : points)
        EXPECT_EQ(readPixel(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(HostDrawWindow, NegativeSizesDrawNothing)
{
    const struct {
        int x, y, width, height;
    } rectangles[]
        = { { 100, 100, -20, 10 }, { 100, 100, 10, -20 }, { 100, 100, -5, -5 }, { 100, 100, 0, 10 } };
    for (const auto& r : rectangles) {
        fillSurfaceRect(screenSurface, r.x, r.y, r.width, r.height, 0xFFFFFF);
        for (int dy = -25; dy <= 25; dy += 5) {
            for (int dx = -25; dx <= 25; dx += 5)
                ASSERT_EQ(readPixel(r.x + dx, r.y + dy), BLACK) << r.width << "x" << r.height;
        }
    }
}

TEST_F(HostDrawWindow, TheClipBoxIsFlippedToOpenGlAndANegativeSizeClipsAll)
{
    setClipRect(10, 20, 100, 50);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_TRUE);
    EXPECT_EQ(box[0], 10);
    EXPECT_EQ(box[1], 530);
    EXPECT_EQ(box[2], 100);
    EXPECT_EQ(box[3], 50);
    fillSurfaceRect(screenSurface, 0, 0, 800, 600, 0xFF0000);
    EXPECT_EQ(readPixel(10, 20), RED);
    EXPECT_EQ(readPixel(109, 69), RED);
    EXPECT_EQ(readPixel(110, 20), BLACK);
    EXPECT_EQ(readPixel(10, 70), BLACK);

    // A negative size must not leave the previous box in force.
    clearBackBuffer();
    setClipRect(0, 0, -10, 600);
    fillSurfaceRect(screenSurface, 0, 0, 800, 600, 0xFF0000);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[2], 0);
    EXPECT_EQ(readPixel(5, 300), BLACK);
    EXPECT_EQ(readPixel(400, 300), BLACK);
}

TEST_F(HostDrawWindow, TheDrawColourTintsTexturesUntilAFill)
{
    HostSurface* white = makeSolidImage(8, 8, { 255, 255, 255, 255 });
    ASSERT_NE(white, nullptr);
    HostSurface* target = createOffscreenSurface(8, 8);

    target->alpha = 128;
    setDrawColor(target, 0xFF8000);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_NEAR(colour[1], 0.502f, 0.001f);
    EXPECT_FLOAT_EQ(colour[2], 0.0f);
    EXPECT_NEAR(colour[3], 0.502f, 0.001f);
    drawTexture(white, 0, 0);
    // Orange at half opacity over black.
    EXPECT_TRUE(near(readPixel(4, 4), Pixel { 128, 64, 0 }, 2)) << readPixel(4, 4);

    // After a fill, textures come out untinted, with the target's opacity.
    target->alpha = 255;
    fillSurfaceRect(target, 100, 100, 4, 4, 0x0000FF);
    drawTexture(white, 20, 0);
    EXPECT_EQ(readPixel(24, 4), WHITE);

    // Colour bits above the 24 colour bits do not push a component past 1.
    setDrawColor(target, 0x7FFF8000);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    setSurfaceAlpha(target, 64);
    EXPECT_EQ(target->alpha, 64);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 1.0f);
    EXPECT_NEAR(colour[3], 64.0f / 255.0f, 0.001f);
}

TEST_F(HostDrawWindow, RegionsAndWholePicturesDrawUnscaled)
{
    // Four 16 pixel wide blocks: red, green, blue, white.
    const Rgba blocks[]
        = { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 255, 255, 255, 255 } };
    HostSurface* strip = makeImage(64, 16, [&](int x, int) { return blocks[x / 16]; });
    ASSERT_NE(strip, nullptr);
    drawTextureRegion(screenSurface, strip, 200, 100, 32, 0, 16, 16);
    EXPECT_EQ(readPixel(200, 100), (Pixel { 0, 0, 255 }));
    EXPECT_EQ(readPixel(215, 115), (Pixel { 0, 0, 255 }));
    EXPECT_EQ(readPixel(216, 100), BLACK);
    EXPECT_EQ(readPixel(200, 116), BLACK);

    drawSurfaceImage(screenSurface, strip, 300, 200);
    EXPECT_EQ(readPixel(300, 200), RED);
    EXPECT_EQ(readPixel(331, 215), (Pixel { 0, 255, 0 }));
    EXPECT_EQ(readPixel(363, 215), WHITE);
    EXPECT_EQ(readPixel(364, 215), BLACK);
}

TEST_F(HostDrawWindow, SurfacesWithoutTextureDrawNothing)
{
    HostSurface* offscreen = createOffscreenSurface(50, 50);
    HostSurface* picture = makeSolidImage(50, 50, { 255, 255, 255, 255 });
    ASSERT_NE(picture, nullptr);
    drawTexture(offscreen, 0, 0);
    drawTexture(nullptr, 0, 0);
    drawSurfaceImage(screenSurface, offscreen, 0, 0);
    drawSurfaceImage(nullptr, picture, 0, 0);
    drawTextureRegion(screenSurface, offscreen, 0, 0, 0, 0, 50, 50);
    drawTextureRegion(nullptr, picture, 0, 0, 0, 0, 50, 50);
    drawTextureRotated(offscreen, 0, 0, 1.0f);
    drawTextureRotated(nullptr, 0, 0, 1.0f);
    for (int y = 0; y < 60; y += 5) {
        for (int x = 0; x < 60; x += 5)
            ASSERT_EQ(readPixel(x, y), BLACK) << x << "," << y;
    }
}

TEST_F(HostDrawWindow, RotatedPicturesTurnClockwiseAboutTheirCentre)
{
    // Left half red, right half blue; a quarter turn clockwise puts red on top.
    HostSurface* halves = makeImage(64, 32, [](int x, int) {
        return x < 32 ? Rgba { 255, 0, 0, 255 } : Rgba { 0, 0, 255, 255 };
    });
    ASSERT_NE(halves, nullptr);
    drawTextureRotated(halves, 100, 100, 3.14159265f / 2);
    // Centre (132, 116); the turned picture spans x 116..148 and y 84..148.
    EXPECT_TRUE(near(readPixel(132, 92), RED, 8)) << readPixel(132, 92);
    EXPECT_TRUE(near(readPixel(132, 140), Pixel { 0, 0, 255 }, 8)) << readPixel(132, 140);
    EXPECT_EQ(readPixel(105, 116), BLACK);
    EXPECT_EQ(readPixel(160, 116), BLACK);

    clearBackBuffer();
    drawTextureRotated(halves, 100, 100, 0.0f);
    EXPECT_EQ(readPixel(100, 100), RED);
    EXPECT_EQ(readPixel(163, 131), (Pixel { 0, 0, 255 }));
}

// A turned picture is cut to the square around what of it can show at any angle: the pixels must
// be those of the whole quad.
TEST_F(HostDrawWindow, TurnedPicturesCutToTheirReachShowThePixelsOfTheWholeQuad)
{
    // A ring within 40 pixels of the centre of a 100 by 90 picture, faded towards its edge.
    const std::string path = writeImage(100, 90, [](int x, int y) {
        const double distance = std::hypot(x + 0.5 - 50.0, y + 0.5 - 45.0);
        if (distance > 40.0 || distance < 25.0)
            return Rgba { 0, 0, 0, 0 };
        return Rgba { 250, static_cast<std::uint8_t>(2 * x), static_cast<std::uint8_t>(2 * y),
            static_cast<std::uint8_t>(255 - 5 * static_cast<int>(distance)) };
    });
    HostSurface* turned = loadTurnedTexture(path.c_str());
    ASSERT_NE(turned, nullptr);
    // The farthest corner of a pixel that shows.
    EXPECT_EQ(turned->reach, 41);
    HostSurface whole = *turned;
    whole.scanned = 0;
    for (const float angle : { 0.0f, 0.3f, 0.785f, 2.0f, 4.0f }) {
        const auto paint = [&](HostSurface* picture) {
            clearBackBuffer();
            for (int x = 0; x < 800; x += 8)
                fillSurfaceRect(screenSurface, x, 0, 4, 600, 0x3080C0);
            setDrawAlpha(1.0f);
            drawTextureRotated(picture, 100, 100, angle);
            // Under a clip, and partly off the screen.
            setClipRect(330, 0, 60, 600);
            drawTextureRotated(picture, 300, 200, angle);
            useNoScissor();
            drawTextureRotated(picture, -60, 540, angle);
            return readScreen();
        };
        const std::vector<unsigned char> cut = paint(turned);
        EXPECT_TRUE(paint(&whole) == cut) << angle;
    }
}

// Pictures are sampled texel for pixel, turned ones smoothly, also once they are uploaded again
// into a new context: turned, a picture of black and white texels shows greys only when smooth.
TEST_F(HostDrawWindow, TurnedPicturesAloneAreSampledSmoothly)
{
    const std::string checks = writeImage(32, 32, [](int x, int y) {
        return (x + y) % 2 == 0 ? Rgba { 255, 255, 255, 255 } : Rgba { 0, 0, 0, 255 };
    });
    HostSurface* exact = loadImageTexture(checks.c_str());
    HostSurface* smooth = loadTurnedTexture(checks.c_str());
    ASSERT_NE(exact, nullptr);
    ASSERT_NE(smooth, nullptr);
    // Greys among the pixels well inside the turned picture, centred on (x + 16, y + 16).
    const auto greysInside = [](int x, int y) {
        int greys = 0;
        for (int dy = -8; dy <= 8; ++dy) {
            for (int dx = -8; dx <= 8; ++dx) {
                const Pixel p = readPixel(x + 16 + dx, y + 16 + dy);
                greys += p.r > 40 && p.r < 215 ? 1 : 0;
            }
        }
        return greys;
    };
    for (int round = 0; round < 2; ++round) {
        clearBackBuffer();
        drawTexture(exact, 100, 100);
        for (int y = 100; y < 132; y += 7) {
            for (int x = 100; x < 132; x += 5)
                ASSERT_EQ(readPixel(x, y), (x + y) % 2 == 0 ? WHITE : BLACK)
                    << x << "," << y << " round " << round;
        }
        drawTextureRotated(exact, 200, 100, 0.5f);
        drawTextureRotated(smooth, 300, 100, 0.5f);
        EXPECT_EQ(greysInside(200, 100), 0) << "round " << round;
        EXPECT_GT(greysInside(300, 100), 100) << "round " << round;
        reloadAllTextures();
    }
}

// A clear part left out of a picture drawn texel for pixel is the clear part itself; smoothly
// sampled, a pixel beside one that shows takes some of its colour, so the parts keep a margin.
TEST_F(HostDrawWindow, TheClearPartsLeftOutKeepAMarginOnlyWhenSampledSmoothly)
{
    // Shows from (10, 5) to (90, 75), clear from (30, 20) to (70, 60) inside.
    const std::string path = writeImage(100, 80, [](int x, int y) {
        const bool shows = x >= 10 && x < 90 && y >= 5 && y < 75;
        const bool clear = x >= 30 && x < 70 && y >= 20 && y < 60;
        return shows && !clear ? Rgba { 9, 9, 9, 255 } : Rgba { 0, 0, 0, 0 };
    });
    const struct {
        HostSurface* surface;
        int shown[4];
        int hole[4];
    } cases[] = {
        { loadImageTexture(path.c_str()), { 10, 5, 90, 75 }, { 30, 20, 70, 60 } },
        { loadTurnedTexture(path.c_str()), { 9, 4, 91, 76 }, { 31, 21, 69, 59 } },
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.surface, nullptr);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(c.surface->shown[i], c.shown[i]) << i;
            EXPECT_EQ(c.surface->hole[i], c.hole[i]) << i;
        }
    }
}

TEST_F(HostDrawWindow, LinesAreOnePixelWideWithBothEnds)
{
    const struct {
        int x1, y1, x2, y2;
    } lines[] = { { 10, 10, 40, 10 }, { 40, 20, 10, 20 }, { 50, 10, 50, 40 }, { 60, 10, 90, 40 },
        { 90, 50, 60, 60 } };
    for (const auto& l : lines)
        drawSurfaceLine(screenSurface, l.x1, l.y1, l.x2, l.y2, 0xFF0000);
    const struct {
        int x, y;
        Pixel expected;
    } points[] = { { 10, 10, RED }, { 40, 10, RED }, { 41, 10, BLACK }, { 9, 10, BLACK }, { 25, 9, BLACK },
        { 25, 11, BLACK }, { 10, 20, RED }, { 40, 20, RED }, { 50, 10, RED }, { 50, 40, RED },
        { 51, 25, BLACK }, { 49, 25, BLACK }, { 60, 10, RED }, { 75, 25, RED }, { 90, 40, RED },
        { 76, 25, BLACK }, { 74, 25, BLACK }, { 90, 50, RED }, { 60, 60, RED } };
    for (const auto& p : points)
        EXPECT_EQ(readPixel(p.x, p.y), p.expected) << p.x << "," << p.y;
    // The line leaves the colour white, like a fill.
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 1.0f);
}

} // namespace

namespace {

// A striped ground, so that a blend that should leave it shows.
void drawGround()
{
    for (int x = 0; x < 800; x += 8)
        fillSurfaceRect(screenSurface, x, 0, 4, 600, 0x3080C0);
    setDrawAlpha(1.0f);
}

} // namespace

// Pictures with clear margins and a clear middle are drawn in pieces, opaque ones unblended: the
// pixels must be those of one blended quad over the whole picture.
TEST_F(HostDrawWindow, PicturesDrawnInPiecesOrUnblendedShowTheSamePixelsAsOneBlendedQuad)
{
    const auto framed = [](int x, int y) {
        const bool border = x < 6 || y < 9 || x >= 94 || y >= 71;
        // A lone pixel beside the hole and a see-through one in the margin.
        if (x == 40 && y == 20)
            return Rgba { 255, 255, 0, 255 };
        return border ? Rgba { static_cast<std::uint8_t>(2 * x), static_cast<std::uint8_t>(3 * y), 90, 200 }
                      : Rgba { 0, 0, 0, 0 };
    };
    const auto margins = [](int x, int y) {
        return x >= 30 && x < 70 && y >= 12 && y < 44
            ? Rgba { 200, static_cast<std::uint8_t>(5 * y), 10, 255 }
            : Rgba { 0, 0, 0, 0 };
    };
    const auto opaque = [](int x, int y) {
        return Rgba { static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128, 255 };
    };
    const struct {
        const char* name;
        std::function<Rgba(int, int)> colours;
        bool opaque;
        bool hasHole;
    } pictures[] = {
        { "framed", framed, false, true },
        { "margins", margins, false, false },
        { "opaque", opaque, true, false },
    };
    for (const auto& picture : pictures) {
        HostSurface* surface = makeImage(100, 80, picture.colours);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->opaque != 0, picture.opaque) << picture.name;
        EXPECT_EQ(surface->hole[2] > surface->hole[0], picture.hasHole) << picture.name;
        const auto paint = [&](HostSurface* target) {
            clearBackBuffer();
            drawGround();
            drawTexture(target, 13, 7);
            // A clip in force cuts the pieces too.
            setClipRect(320, 210, 40, 200);
            drawTextureRegion(screenSurface, target, 300, 200, 20, 15, 70, 50);
            useNoScissor();
            setDrawAlpha(0.5f);
            drawTexture(target, 500, 300);
            setDrawAlpha(1.0f);
            return readScreen();
        };
        const std::vector<unsigned char> fast = paint(surface);
        HostSurface plain = *surface;
        plain.scanned = 0;
        plain.opaque = 0;
        const std::vector<unsigned char> slow = paint(&plain);
        std::size_t differing = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < fast.size(); ++i) {
            if (fast[i] != slow[i] && differing++ == 0)
                first = i / 3;
        }
        EXPECT_EQ(differing, 0u) << picture.name << ": first at (" << first % 800 << ", " << 599 - first / 800
                                 << ")";
    }
}

// A tiled fill is one draw; its pixels must be those of the tiles drawn one by one under a clip
// of the box within the clip in force.
TEST_F(HostDrawWindow, ATiledFillShowsThePixelsOfItsTilesDrawnOneByOne)
{
    // Four 12 by 12 tiles: a ring clear in the middle, a clear one, an opaque one, one
    // see-through.
    HostSurface* sheet = makeImage(48, 12, [](int x, int y) {
        const int tile = x / 12;
        const int u = x % 12;
        if (tile == 0)
            return u >= 3 && u < 9 && y >= 3 && y < 9
                ? Rgba { 0, 0, 0, 0 }
                : Rgba { 250, static_cast<std::uint8_t>(20 * y), 30, 255 };
        if (tile == 1)
            return Rgba { 0, 0, 0, 0 };
        if (tile == 2)
            return Rgba { static_cast<std::uint8_t>(20 * u), 200, static_cast<std::uint8_t>(20 * y), 255 };
        return Rgba { 40, 60, 250, 120 };
    });
    ASSERT_NE(sheet, nullptr);
    const struct {
        const char* what;
        int sourceX, sourceY, width, height;
        int x, y, boxWidth, boxHeight;
        int clip[4]; // none when the width is 0
    } cases[] = {
        { "a ring over a box that no tile fits", 0, 0, 12, 12, 100, 50, 125, 61, { 0, 0, 0, 0 } },
        { "a strip of a ring cut by a clip", 0, 2, 12, 5, 300, 40, 200, 100, { 320, 0, 150, 90 } },
        { "opaque tiles half off the screen", 24, 0, 12, 12, -30, 500, 200, 130, { 0, 0, 0, 0 } },
        { "see-through tiles", 36, 0, 12, 12, 500, 300, 97, 41, { 0, 0, 0, 0 } },
        { "clear tiles", 12, 0, 12, 12, 600, 100, 50, 50, { 0, 0, 0, 0 } },
        { "a box outside the clip", 0, 0, 12, 12, 10, 10, 50, 50, { 400, 400, 10, 10 } },
        { "tiles wider than the box", 0, 0, 48, 12, 200, 400, 30, 30, { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        const auto clipAndGround = [&] {
            clearBackBuffer();
            for (int x = 0; x < 800; x += 8)
                fillSurfaceRect(screenSurface, x, 0, 4, 600, 0x3080C0);
            setDrawAlpha(1.0f);
            if (c.clip[2] > 0)
                setClipRect(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
        };
        clipAndGround();
        drawTextureTiled(
            screenSurface, sheet, c.x, c.y, c.boxWidth, c.boxHeight, c.sourceX, c.sourceY, c.width, c.height);
        const std::vector<unsigned char> tiled = readScreen();

        clipAndGround();
        const int clipLeft = c.clip[2] > 0 ? std::max(c.x, c.clip[0]) : c.x;
        const int clipTop = c.clip[2] > 0 ? std::max(c.y, c.clip[1]) : c.y;
        const int clipRight
            = c.clip[2] > 0 ? std::min(c.x + c.boxWidth, c.clip[0] + c.clip[2]) : c.x + c.boxWidth;
        const int clipBottom
            = c.clip[2] > 0 ? std::min(c.y + c.boxHeight, c.clip[1] + c.clip[3]) : c.y + c.boxHeight;
        setClipRect(clipLeft, clipTop, std::max(0, clipRight - clipLeft), std::max(0, clipBottom - clipTop));
        for (int ty = 0; ty < c.boxHeight; ty += c.height) {
            for (int tx = 0; tx < c.boxWidth; tx += c.width)
                drawTextureRegion(
                    screenSurface, sheet, c.x + tx, c.y + ty, c.sourceX, c.sourceY, c.width, c.height);
        }
        EXPECT_TRUE(readScreen() == tiled) << c.what;
    }
}

namespace {

constexpr int HUGE_SIZE = 100000000;
constexpr int INT_LIMIT = std::numeric_limits<int>::max();

// The clip of a case: none when its width is 0.
void useClip(const int* clip)
{
    if (clip[2] > 0)
        setClipRect(clip[0], clip[1], clip[2], clip[3]);
    else
        useNoScissor();
}

} // namespace

// A tiled fill of a box far beyond the screen lays out only the tiles that meet the clip and the
// screen, and shows the pixels of the same tiles laid out from a corner near the screen.
TEST_F(HostDrawWindow, AHugeTiledFillQueuesNoMoreThanItsClipShowsAndDrawsTheSamePixels)
{
    HostSurface* tile = makeImage(12, 12, [](int x, int y) {
        return Rgba { static_cast<std::uint8_t>(20 * x), static_cast<std::uint8_t>(20 * y), 100, 255 };
    });
    ASSERT_NE(tile, nullptr);
    // Whole numbers of tiles before the screen.
    const int far = -12 * 8333333;
    const int farthest = -12 * 89478485;
    const struct {
        const char* what;
        int x, y, boxWidth, boxHeight;
        int clip[4];
        // The box and clip drawn for the same pixels.
        int box[4];
    } cases[] = {
        { "from the screen's corner", 0, 0, HUGE_SIZE, HUGE_SIZE, {}, { 0, 0, 800, 600 } },
        { "from far before the screen", far, far, 2 * HUGE_SIZE, 2 * HUGE_SIZE, {}, { 0, 0, 800, 600 } },
        { "under as huge a clip", 0, far, HUGE_SIZE, 2 * HUGE_SIZE, { 0, 0, HUGE_SIZE, HUGE_SIZE },
            { 0, 0, 800, 600 } },
        { "under a small clip", far, 0, 2 * HUGE_SIZE, HUGE_SIZE, { 100, 50, 40, 30 }, { 0, 0, 800, 600 } },
        { "over most of the int range", farthest, farthest, INT_LIMIT, INT_LIMIT, {}, { 0, 0, 800, 600 } },
        { "past the end of the int range", INT_LIMIT - 5, 0, INT_LIMIT, HUGE_SIZE, {}, { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        clearBackBuffer();
        setDrawAlpha(1.0f);
        useClip(c.clip);
        const std::size_t before = quadsQueued();
        drawTextureTiled(screenSurface, tile, c.x, c.y, c.boxWidth, c.boxHeight, 0, 0, 12, 12);
        const std::size_t queued = quadsQueued() - before;
        const std::vector<unsigned char> huge = readScreen();

        clearBackBuffer();
        setDrawAlpha(1.0f);
        useClip(c.clip);
        const std::size_t referenceBefore = quadsQueued();
        drawTextureTiled(screenSurface, tile, c.box[0], c.box[1], c.box[2], c.box[3], 0, 0, 12, 12);
        EXPECT_EQ(queued, quadsQueued() - referenceBefore) << c.what;
        EXPECT_TRUE(readScreen() == huge) << c.what;
    }
}

// Fills and lines far beyond the screen, to the ends of the int range, show the pixels of the
// same drawing within the screen.
TEST_F(HostDrawWindow, HugeFillsAndLinesShowThePixelsOfTheirPartOnTheScreen)
{
    const int least = std::numeric_limits<int>::min();
    const struct {
        const char* what;
        std::function<void()> huge;
        std::function<void()> onScreen;
    } cases[] = {
        { "a fill across the screen",
            [] { fillSurfaceRect(screenSurface, -HUGE_SIZE, 100, 2 * HUGE_SIZE, 50, 0xFF0000); },
            [] { fillSurfaceRect(screenSurface, 0, 100, 800, 50, 0xFF0000); } },
        { "a fill over most of the int range",
            [] { fillSurfaceRect(screenSurface, -1000000000, -1000000000, INT_LIMIT, INT_LIMIT, 0x00FF00); },
            [] { fillSurfaceRect(screenSurface, 0, 0, 800, 600, 0x00FF00); } },
        { "a fill past the end of the int range",
            [] { fillSurfaceRect(screenSurface, INT_LIMIT - 5, 10, INT_LIMIT, 10, 0x00FF00); }, [] {} },
        { "a line across the int range",
            [&] { drawSurfaceLine(screenSurface, least, 300, INT_LIMIT, 300, 0x0000FF); },
            [] { drawSurfaceLine(screenSurface, 0, 300, 799, 300, 0x0000FF); } },
        { "a column across the int range",
            [&] { drawSurfaceLine(screenSurface, 400, INT_LIMIT, 400, least, 0x0000FF); },
            [] { drawSurfaceLine(screenSurface, 400, 0, 400, 599, 0x0000FF); } },
        { "a diagonal from far off to far off",
            [] { drawSurfaceLine(screenSurface, HUGE_SIZE, HUGE_SIZE, -HUGE_SIZE, -HUGE_SIZE, 0xFFFF00); },
            [] { drawSurfaceLine(screenSurface, 599, 599, 0, 0, 0xFFFF00); } },
        // Two steps along for one across, from a start on the line: the same rounding.
        { "a line of slope one half from far off",
            [] {
                drawSurfaceLine(
                    screenSurface, -2 * HUGE_SIZE, -HUGE_SIZE, 2 * HUGE_SIZE, HUGE_SIZE, 0xFF00FF);
            },
            [] { drawSurfaceLine(screenSurface, 0, 0, 798, 399, 0xFF00FF); } },
        { "a diagonal across the whole int range",
            [&] { drawSurfaceLine(screenSurface, least, least, INT_LIMIT, INT_LIMIT, 0x00FFFF); },
            [] { drawSurfaceLine(screenSurface, 0, 0, 599, 599, 0x00FFFF); } },
        { "a line that passes above the screen",
            [&] { drawSurfaceLine(screenSurface, least, 0, INT_LIMIT, least, 0x00FFFF); }, [] {} },
    };
    for (const auto& c : cases) {
        // The lines on the screen end a pixel before its right edge.
        clearBackBuffer();
        setClipRect(0, 0, 799, 600);
        c.huge();
        const std::vector<unsigned char> huge = readScreen();
        clearBackBuffer();
        setClipRect(0, 0, 799, 600);
        c.onScreen();
        EXPECT_TRUE(readScreen() == huge) << c.what;
    }
}

// Under a clip a sloped line shows the pixels of the whole line within the clip, and none outside.
TEST_F(HostDrawWindow, ASlopedLineUnderAClipShowsThePixelsOfTheWholeLineThere)
{
    const struct {
        int x1, y1, x2, y2;
    } lines[] = { { 10, 10, 700, 300 }, { 700, 20, 30, 590 }, { 400, 590, 420, 5 }, { 790, 300, 5, 310 },
        { 5, 595, 600, 0 } };
    const int clips[][4]
        = { { 100, 50, 200, 150 }, { 0, 0, 1, 600 }, { 350, 0, 60, 600 }, { 0, 290, 800, 30 } };
    for (const auto& l : lines) {
        clearBackBuffer();
        drawSurfaceLine(screenSurface, l.x1, l.y1, l.x2, l.y2, 0xFFFFFF);
        const std::vector<unsigned char> whole = readScreen();
        for (const int* clip : clips) {
            clearBackBuffer();
            setClipRect(clip[0], clip[1], clip[2], clip[3]);
            drawSurfaceLine(screenSurface, l.x1, l.y1, l.x2, l.y2, 0xFFFFFF);
            const std::vector<unsigned char> cut = readScreen();
            std::size_t differing = 0;
            for (int y = 0; y < 600; ++y) {
                for (int x = 0; x < 800; ++x) {
                    const bool inside
                        = x >= clip[0] && x < clip[0] + clip[2] && y >= clip[1] && y < clip[1] + clip[3];
                    // Rows from the bottom.
                    const std::size_t at = (static_cast<std::size_t>(599 - y) * 800 + x) * 3;
                    differing += cut[at] != (inside ? whole[at] : 0) ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0u) << l.x1 << "," << l.y1 << " to " << l.x2 << "," << l.y2 << " under clip "
                                     << clip[0] << "," << clip[1];
        }
    }
}
