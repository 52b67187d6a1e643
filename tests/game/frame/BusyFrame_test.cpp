#include <SDL/SDL.h>
#include <SDL/SDL_opengl.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BusyPlay.h"
#include "RealGame.h"
#include "game/GameCanvas.h"
#include "host/HostState.h"
#include "support/PngWriter.h"

namespace {

constexpr std::int32_t START_TIME = 200000;
constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;

// The frames of the scene as the drawing code painted them before its speed-ups, under Mesa's
// llvmpipe: after 20 passes (the first pops fading, their debris flying, score texts rising) and
// after 60 (most pops done, the falling piece lower). A drawing change that moves one channel of
// one pixel changes them; a Mesa whose rasteriser rounds otherwise may need them made again.
struct ReferenceFrame {
    std::int32_t passes;
    std::uint64_t hash;
};
constexpr ReferenceFrame REFERENCES[] = {
    { 20, 0x11bdc5f047e37493ull },
    { 60, 0x620f57ecdfe3a537ull },
};

// The back buffer's RGB bytes, rows from the top.
std::vector<std::uint8_t> readFrame(int width, int height)
{
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    std::vector<std::uint8_t> top(rows.size());
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::memcpy(&top[static_cast<std::size_t>(y) * stride],
            &rows[static_cast<std::size_t>(height - 1 - y) * stride], stride);
    return top;
}

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes)
{
    std::uint64_t hash = FNV_OFFSET;
    for (std::uint8_t b : bytes) {
        hash ^= b;
        hash *= FNV_PRIME;
    }
    return hash;
}

// Keeps a frame that differs, for a look at what changed; the path goes into the message.
std::string keepFrame(const std::vector<std::uint8_t>& rgb, int width, int height, std::int32_t passes)
{
    std::vector<Rgba> pixels;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        pixels.push_back(Rgba { rgb[i], rgb[i + 1], rgb[i + 2], 255 });
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp != nullptr ? tmp : "/tmp") + "/pellumo-busy-frame-"
        + std::to_string(passes) + ".png";
    return writePng(path, width, height, pixels) ? path : "(not written)";
}

class BusyFrame : public RealGameTest { };

TEST_F(BusyFrame, BusyPlayScreenIsDrawnPixelForPixelAsBefore)
{
    {
        // Opening the real window leaves two small blocks of a display library that is gone by
        // the leak check at exit, so that no suppression can name it.
        [[maybe_unused]] LeakCheckPause pause;
        busy::startGame();
    }
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer.find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "the reference frames are Mesa llvmpipe's; this is " << renderer;
    busy::buildScene(START_TIME);
    // The scene is as busy as its description says.
    EXPECT_GT(GameCanvas::countParticles(), 50);
    std::int32_t passes = 0;
    for (const ReferenceFrame& reference : REFERENCES) {
        for (; passes < reference.passes; ++passes)
            busy::tickAndCompose(START_TIME + (passes + 1) * busy::PASS_MILLIS);
        if (reference.passes == REFERENCES[0].passes) {
            EXPECT_GT(GameCanvas::debris->size(), 0);
            EXPECT_GT(GameCanvas::floatingTexts->size(), 0);
        }
        EXPECT_EQ(GameCanvas::state, GameCanvas::STATE_PLAY);
        const std::vector<std::uint8_t> frame = readFrame(windowWidth, windowHeight);
        const std::uint64_t hash = fnv1a(frame);
        EXPECT_EQ(hash, reference.hash)
            << std::hex << "0x" << hash << std::dec << " after " << reference.passes
            << " passes; frame kept in " << keepFrame(frame, windowWidth, windowHeight, reference.passes);
    }
}

} // namespace
