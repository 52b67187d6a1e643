#ifndef PELLUMO_TESTS_GAME_CORE_STARTFIXTURE_H
#define PELLUMO_TESTS_GAME_CORE_STARTFIXTURE_H

#include <SDL/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/GameFolders.h"
#include "game/GameTestUnits.h"
#include "game/content/PackBytes.h"
#include "host/HostShared.h"
#include "host/HostSound.h"
#include "lang/DSystem.h"

// A pack whose every text is its language code and number, with the about template
// code + " %s.".
inline std::string numberedPack(const std::string& code)
{
    std::vector<std::u16string> texts;
    const std::u16string prefix(code.begin(), code.end());
    for (int k = 0; k < Lang::TEXT_COUNT; ++k) {
        const std::string number = std::to_string(k);
        texts.push_back(prefix + std::u16string(number.begin(), number.end()));
    }
    texts[Lang::TXT_ABOUT_TEMPLATE] = prefix + u" %s.";
    return packbytes::pack(texts);
}

// The game's statics as at start, a res/ folder and a data folder of the test's own, the
// library running (settings keys compare by content), the host asking for window mode and the
// system cursor and no quit, and no sound loaded; all of it put back afterwards.
class StartTest : public GameUnitsTest {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        closeSoundSlots();
        GameUnitsTest::SetUp();
        wasInitialized = qcl::lang::DSystem::initialized;
        qcl::lang::DSystem::initialized = true;
        savedDisplayMode = displayModeRequest;
        savedCursor = ownCursorWanted;
        savedQuit = quitRequested;
        displayModeRequest = 1;
        ownCursorWanted = 0;
        quitRequested = 0;
    }

    void TearDown() override
    {
        GameCanvas::canvas = nullptr;
        GameUnitsTest::TearDown();
        qcl::lang::DSystem::initialized = wasInitialized;
        displayModeRequest = savedDisplayMode;
        ownCursorWanted = savedCursor;
        quitRequested = savedQuit;
        closeSoundSlots();
        shutDownSdl();
    }

    virtual void shutDownSdl() { SDL_Quit(); }

    void settings(const std::string& lines) { folders.writeResource("settings.ini", lines); }

    // The application object makes the canvas.
    static void construct() { GameMIDletPtr application(new GameMIDlet()); }

    GameFolders folders;
    bool wasInitialized = false;
    int savedDisplayMode = 0;
    int savedCursor = 0;
    int savedQuit = 0;
};

#endif
