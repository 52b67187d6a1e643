#include <SDL/SDL.h>
#include <SDL/SDL_opengl.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "BusyPlay.h"
#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"
#include "host/HostSound.h"
#include "host/HostState.h"
#include "lang/DSystem.h"
#include "support/PngWriter.h"
#include "support/TempFolder.h"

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

// Allocations made while it lives are not counted as leaks (in the sanitizer build).
struct LeakCheckPause {
#ifdef __SANITIZE_ADDRESS__
    LeakCheckPause()
    {
        __lsan_disable();
    }
    ~LeakCheckPause()
    {
        __lsan_enable();
    }
#endif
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

// The real game started in the window with the shipped res/; its saved record goes to a folder of
// the test's own.
class BusyFrame : public GameUnitsTest {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            GTEST_SKIP() << "no DISPLAY: the window tests need an X server (Xvfb)";
        // No audio device: the game plays silent, and no sound decoder is loaded and dropped again
        // with allocations that the leak check would count.
        setenv("SDL_AUDIODRIVER", "none", 1);
        closeSoundSlots();
        const char* data = std::getenv("XDG_DATA_HOME");
        hadData = data != nullptr;
        if (hadData)
            previousData = data;
        setenv("XDG_DATA_HOME", dataFolder.path.c_str(), 1);
        GameUnitsTest::SetUp();
        wasInitialized = qcl::lang::DSystem::initialized;
        qcl::lang::DSystem::initialized = true;
        started = true;
    }

    void TearDown() override
    {
        if (!started)
            return;
        GameCanvas::clearWorld();
        GameCanvas::instance = nullptr;
        GameCanvas::canvas = nullptr;
        GameCanvas::midlet = nullptr;
        GameUnitsTest::TearDown();
        qcl::lang::DSystem::initialized = wasInitialized;
        closeSoundSlots();
        SDL_Quit();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (hadData)
            setenv("XDG_DATA_HOME", previousData.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    TempFolder dataFolder;
    std::string previousData;
    bool hadData = false;
    bool wasInitialized = false;
    bool started = false;
};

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
