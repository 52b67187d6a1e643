/*
 * Runs one kind of drawing after another through the host and, after each, compares the host's own
 * record of the OpenGL state with what OpenGL itself reports. Nothing is reset between the steps,
 * so each starts from the clip, colour and texture its predecessor left, and their order is part
 * of what is tested. A mismatch is reported with the name of the step it followed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/FakeGame.h"
#include "host/HostDraw.h"
#include "host/HostDrawOrder.h"
#include "host/HostFrame.h"
#include "host/HostGlState.h"
#include "support/VideoWindow.h"

namespace {

class HostGlStateWindow : public VideoWindowTest {
protected:
    void SetUp() override
    {
        VideoWindowTest::SetUp();
        // A skip in the base class ends only the base's SetUp, so it has to be asked for again
        // here.
        if (IsSkipped())
            return;
        // With every picture null, the composed frame below gets just the frame picture its step
        // sets and what the repaint draws.
        backgroundImage = tileImage = frameImage = cursorImage = smallCircleImage = bigCircleImage = nullptr;
        fakeGame.reset();
    }

    // The host never reads OpenGL back: what it recorded must be what OpenGL holds.
    static void expectRecordHeld(const std::string& after)
    {
        beginImmediateDraw();
        const GlState& record = currentGlState();
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE, record.scissorEnabled) << after;
        GLint box[4] = {};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(box[i], record.scissorBox[i]) << after << ", scissor box " << i;
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<unsigned int>(bound), record.texture) << after;
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, record.texturing) << after;
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, record.blending) << after;
        GLfloat colour[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, colour);
        // Compared without a tolerance: the record has to hold the very floats OpenGL returns.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(colour[i], record.colour[i]) << after << ", colour " << i;
    }
};

TEST_F(HostGlStateWindow, WhatTheHostRecordedIsWhatOpenGlHoldsAfterEveryKindOfDrawing)
{
    HostSurface* opaque = makeSolidImage(16, 16, { 10, 20, 30, 255 });
    HostSurface* framed = makeImage(32, 32, [](int x, int y) {
        // A border 4 pixels wide around a clear middle from 4 to 27. The region step below takes
        // 20 pixels from 2 on, so it spans both border and middle.
        const bool border = x < 4 || y < 4 || x >= 28 || y >= 28;
        return border ? Rgba { 200, 100, 50, 255 } : Rgba { 0, 0, 0, 0 };
    });
    HostSurface* half = createOffscreenSurface(1, 1);
    half->alpha = 128;
    ASSERT_NE(opaque, nullptr);
    ASSERT_NE(framed, nullptr);
    const struct {
        const char* what;
        std::function<void()> draw;
    } steps[] = {
        { "a clip", [] { setClipRect(10, 20, 300, 200); } },
        { "a translucent fill", [&] { fillSurfaceRect(half, 0, 0, 50, 50, 0x336699); } },
        { "an opaque picture", [&] { drawTexture(opaque, 20, 30); } },
        { "a framed picture, cut in pieces", [&] { drawTexture(framed, 40, 30); } },
        { "a region at half opacity",
            [&] {
                setSurfaceAlpha(half, 128);
                drawTextureRegion(screenSurface, framed, 60, 30, 2, 2, 20, 20);
            } },
        { "a tinted picture",
            [&] {
                setDrawColor(screenSurface, 0x804020);
                drawTexture(opaque, 80, 30);
            } },
        { "a turned picture", [&] { drawTextureRotated(framed, 100, 100, 0.7f); } },
        { "a sloped line", [] { drawSurfaceLine(screenSurface, 5, 5, 60, 30, 0x00FF00); } },
        { "a new picture",
            [&] {
                makeSolidImage(8, 8, { 1, 2, 3, 255 });
            } },
        { "a composed frame",
            [&] {
                frameImage = framed;
                // The clip is set in the middle of composing, so the record must also follow what
                // the game changes within a frame.
                fakeGame.onRepaint = [&] {
                    setClipRect(100, 100, 50, 50);
                    drawTexture(opaque, 100, 100);
                };
                composeFrame();
            } },
        { "a stretched present", [] { presentStretched(); } },
        { "a new render texture",
            [] {
                // The width goes to 1024 and back, which leaves the window's size for the step
                // that follows.
                setViewportSize(1024, 600, true);
                setViewportSize(windowWidth, windowHeight, true);
            } },
        { "the bound texture deleted",
            [&] {
                // Drawn first so that its texture is the bound one: OpenGL falls back to texture 0
                // when a bound texture is deleted, and the record must too. This step stays last
                // because the picture has no texture afterwards.
                drawTexture(opaque, 20, 30);
                deleteTexture(opaque->textureName);
            } },
    };
    for (const auto& step : steps) {
        step.draw();
        expectRecordHeld(step.what);
    }
}

} // namespace
