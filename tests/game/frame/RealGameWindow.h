#ifndef PELLUMO_TESTS_GAME_FRAME_REALGAMEWINDOW_H
#define PELLUMO_TESTS_GAME_FRAME_REALGAMEWINDOW_H

#include <cstdint>
#include <string>
#include <vector>

#include "game/GameTestUnits.h"
#include "support/TempFolder.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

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
std::vector<std::uint8_t> readFrame(int width, int height);

// FNV-1a of the bytes.
std::uint64_t frameHash(const std::vector<std::uint8_t>& bytes);

// Keeps a frame that differs as TMPDIR/pellumo-<name>.png, for a look at what changed; the
// path, for the message.
std::string keepFrame(const std::vector<std::uint8_t>& rgb, int width, int height, const std::string& name);

// The real game started in the window with the shipped res/; its saved record goes to a folder
// of the test's own. Skipped without a display.
class RealGameWindow : public GameUnitsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Skips the test unless the renderer is the one the reference frames were made with.
    void skipUnlessReferenceRenderer();

    TempFolder dataFolder;
    std::string previousData;
    bool hadData = false;
    bool wasInitialized = false;
    bool started = false;
};

#endif
