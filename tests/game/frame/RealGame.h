#ifndef PELLUMO_TESTS_GAME_FRAME_REALGAME_H
#define PELLUMO_TESTS_GAME_FRAME_REALGAME_H

#include <SDL/SDL.h>

#include <cstdlib>
#include <string>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"
#include "host/HostSound.h"
#include "lang/DSystem.h"
#include "support/TempFolder.h"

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

// The real game started in the window with the shipped res/; its saved record goes to a folder of
// the test's own.
class RealGameTest : public GameUnitsTest {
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

#endif
