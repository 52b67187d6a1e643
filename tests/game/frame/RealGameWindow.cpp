/*
 * Runs the real game inside a test and turns what it draws into data that can be compared. SetUp
 * redirects the sound driver and the data folder before the base fixture starts, and TearDown
 * takes the game down before it puts the data folder back. A test reads a composed frame before it
 * is presented, hashes it, and can keep the pixels as a picture.
 */
#include "RealGameWindow.h"

#include <SDL/SDL.h>
#include <SDL/SDL_opengl.h>

#include <cstdlib>
#include <cstring>

#include "game/GameCanvas.h"
#include "host/HostDrawOrder.h"
#include "host/HostSound.h"
#include "lang/DSystem.h"
#include "support/PngWriter.h"

namespace {

constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;

} // namespace

std::vector<std::uint8_t> readFrame(int width, int height)
{
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 3);
    beginImmediateDraw();
    glReadBuffer(GL_BACK);
    // Rows are packed without padding: at the default alignment of 4, a row of 5 pixels would take
    // 16 bytes, not 15, and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    std::vector<std::uint8_t> top(rows.size());
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    // OpenGL delivers the bottom row first, so at height 600 row 0 is copied from row 599.
    for (int y = 0; y < height; ++y)
        std::memcpy(&top[static_cast<std::size_t>(y) * stride],
            &rows[static_cast<std::size_t>(height - 1 - y) * stride], stride);
    return top;
}

std::uint64_t frameHash(const std::vector<std::uint8_t>& bytes)
{
    std::uint64_t hash = FNV_OFFSET;
    for (std::uint8_t b : bytes) {
        // The xor comes before the multiplication, which wraps modulo 2^64; no bytes give the
        // offset itself.
        hash ^= b;
        hash *= FNV_PRIME;
    }
    return hash;
}

std::string keepFrame(const std::vector<std::uint8_t>& rgb, int width, int height, const std::string& name)
{
    std::vector<Rgba> pixels;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        pixels.push_back(Rgba { rgb[i], rgb[i + 1], rgb[i + 2], 255 });
    const std::string path = tempfolder::base() + "/pellumo-" + name + ".png";
    return writePng(path, width, height, pixels) ? path : "(not written)";
}

void RealGameWindow::SetUp()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        GTEST_SKIP() << "no DISPLAY: the window tests need an X server (Xvfb)";
    // No audio device: the game plays silent, and no sound decoder is loaded and dropped again
    // with allocations that the leak check would count.
    setenv("SDL_AUDIODRIVER", "none", 1);
    closeSoundSlots();
    const char* data = std::getenv("XDG_DATA_HOME");
    // An unset variable is told apart from an empty one, so that TearDown can restore either.
    hadData = data != nullptr;
    if (hadData)
        previousData = data;
    setenv("XDG_DATA_HOME", dataFolder.path.c_str(), 1);
    GameUnitsTest::SetUp();
    wasInitialized = qcl::lang::DSystem::initialized;
    qcl::lang::DSystem::initialized = true;
    started = true;
}

void RealGameWindow::TearDown()
{
    // GoogleTest calls TearDown even after a skip in SetUp, when nothing was changed.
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

void RealGameWindow::skipUnlessReferenceRenderer()
{
    // Needs a current GL context, so the window must be open. The skip returns from this function
    // alone; the caller has to check IsSkipped().
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer.find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "the reference frames are Mesa llvmpipe's; this is " << renderer;
}
