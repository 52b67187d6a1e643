#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "host/HostDraw.h"
#include "host/HostDrawOrder.h"
#include "host/HostGlState.h"
#include "host/HostQuadBatches.h"
#include "support/VideoWindow.h"

namespace {

class HostQuadBatchesWindow : public VideoWindowTest { };

// A disc with a soft rim in the colour, clear outside it.
Rgba discAt(int x, int y, int size, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    const double radius = size / 2.0;
    const double distance = std::hypot(x + 0.5 - radius, y + 0.5 - radius);
    if (distance > radius)
        return Rgba { 0, 0, 0, 0 };
    const double rim = radius - distance;
    const auto alpha = static_cast<std::uint8_t>(rim >= 3.0 ? 255 : 60 + 65 * rim);
    return Rgba { red, green, blue, alpha };
}

// Drawings queued out of their order must give the pixels of the drawings one by one: a crowd of
// overlapping and separate pictures of several textures, opacities and clips, drawn once queued
// and once with the queue emptied after each.
TEST_F(HostQuadBatchesWindow, QueuedPicturesGiveThePixelsOfTheirOrder)
{
    HostSurface* sources[] = {
        makeImage(24, 24, [](int x, int y) { return discAt(x, y, 24, 250, 40, 40); }),
        makeImage(24, 24, [](int x, int y) { return discAt(x, y, 24, 40, 200, 60); }),
        makeImage(30, 18,
            [](int x, int) {
                return Rgba { 30, 60, static_cast<std::uint8_t>(8 * x), 255 };
            }),
        makeImage(16, 16,
            [](int x, int y) {
                return Rgba { 200, 200, 40, static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : 120) };
            }),
        // Too wide to share a texture with the others.
        makeImage(
            300, 24, [](int x, int y) { return x % 40 < 24 ? discAt(x % 40, y, 24, 90, 90, 250) : Rgba {}; }),
    };
    for (HostSurface* source : sources)
        ASSERT_NE(source, nullptr);
    const auto paint = [&](bool oneByOne) {
        clearBackBuffer();
        std::mt19937 random(7);
        for (int i = 0; i < 400; ++i) {
            HostSurface* source = sources[random() % 5];
            const int x = static_cast<int>(random() % 300) - 20;
            const int y = static_cast<int>(random() % 200);
            switch (random() % 8) {
            case 0:
                setDrawAlpha(0.5f);
                break;
            case 1:
                setClipRect(40, 30, 150, 120);
                break;
            case 2:
                setClipRect(0, 0, 800, 600);
                break;
            default:
                setDrawAlpha(1.0f);
                break;
            }
            drawSurfaceImage(screenSurface, source, x, y);
            if (oneByOne)
                beginImmediateDraw();
        }
        return readScreen();
    };
    const std::vector<unsigned char> oneByOne = paint(true);
    const std::size_t batchesBefore = quadBatchesDrawn();
    const std::vector<unsigned char> queued = paint(false);
    EXPECT_TRUE(queued == oneByOne);
    // Far fewer calls than pictures.
    EXPECT_LT(quadBatchesDrawn() - batchesBefore, 300u);
}

// Pictures apart from each other, of two textures in turn, are drawn in two calls; small
// pictures share a texture and are drawn in one.
TEST_F(HostQuadBatchesWindow, PicturesInTurnTakeOneCallATexture)
{
    const auto wideDisc = [](std::uint8_t red, std::uint8_t blue) {
        return [red, blue](int x, int y) {
            return x < 20 ? discAt(x, y, 20, red, 0, blue) : Rgba { 0, 0, 0, 0 };
        };
    };
    // Too wide to share a texture.
    HostSurface* wideRed = makeImage(300, 20, wideDisc(250, 0));
    HostSurface* wideBlue = makeImage(300, 20, wideDisc(0, 250));
    HostSurface* red = makeImage(20, 20, [](int x, int y) { return discAt(x, y, 20, 250, 0, 0); });
    HostSurface* blue = makeImage(20, 20, [](int x, int y) { return discAt(x, y, 20, 0, 0, 250); });
    for (HostSurface* picture : { wideRed, wideBlue, red, blue })
        ASSERT_NE(picture, nullptr);
    EXPECT_NE(wideRed->textureName, wideBlue->textureName);
    EXPECT_EQ(red->textureName, blue->textureName);
    const struct {
        HostSurface* first;
        HostSurface* second;
        std::size_t calls;
    } cases[] = { { wideRed, wideBlue, 2 }, { red, blue, 1 } };
    for (const auto& c : cases) {
        clearBackBuffer();
        setDrawAlpha(1.0f);
        const std::size_t before = quadBatchesDrawn();
        // Discs touching at their boxes' corners, whose clear corners let them pass each other.
        for (int i = 0; i < 20; ++i)
            drawSurfaceImage(
                screenSurface, i % 2 == 0 ? c.first : c.second, 20 * (i % 10) + 8 * (i / 10), 20 * (i / 10));
        beginImmediateDraw();
        EXPECT_EQ(quadBatchesDrawn() - before, c.calls);
        EXPECT_EQ(readPixel(10, 10), (Pixel { 250, 0, 0 }));
        EXPECT_EQ(readPixel(30, 10), (Pixel { 0, 0, 250 }));
    }
}

} // namespace
