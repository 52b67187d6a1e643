#ifndef PELLUMO_TESTS_GAME_LEVEL_LEVELTEST_H
#define PELLUMO_TESTS_GAME_LEVEL_LEVELTEST_H

#include <cstdint>
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/GameDataBytes.h"
#include "game/GameFolders.h"
#include "game/GameTestUnits.h"
#include "game/ShippedGameData.h"
#include "lang/DSystem.h"
#include "support/LibraryState.h"

// The game's statics around each test with a field of 8 by 11 cells of 40 pixels, special
// effects off and a fixed random seed, a bare main menu and folders of the test's own (a level
// saves the progress); the world is emptied afterwards.
class LevelTest : public GameUnitsTest {
protected:
    static constexpr std::int64_t ONE = GameCanvas::ONE;
    static constexpr std::int64_t SEED = 7;

    void SetUp() override
    {
        GameUnitsTest::SetUp();
        GameCanvas::rand = new qcl::util::DRandom(SEED);
        GameCanvas::gridCols = 8;
        GameCanvas::fieldCols = 8;
        GameCanvas::fieldRows = 11;
        GameCanvas::setWorld(8, 11, 1, 40, 4);
        GameCanvas::options &= ~GameCanvas::OPT_SPECIAL_FX;
        GameCanvas::fieldX = 0;
        GameCanvas::fieldY = 0;
        GameCanvas::fieldWidth = 320;
        GameCanvas::fieldHeight = 440;
        GameCanvas::cellSize = 40;
        GameCanvas::nextPieceTypes = new qcl::lang::DintArray(12);
        GameCanvas::mainMenu = new Menu(0, GameCanvas::MENU_MAIN, 0, "");
        GameCanvas::mainMenu->setCurrent(GameCanvas::mainMenu);
        GameCanvas::currentMenu = GameCanvas::mainMenu;
    }
    void TearDown() override
    {
        GameCanvas::clearWorld();
        GameUnitsTest::TearDown();
    }

    static qcl::lang::DbyteArrayPtr dataOf(const std::vector<std::uint8_t>& bytes)
    {
        return gameDataOf(bytes);
    }
    static std::vector<std::uint8_t> hex(const std::string& text) { return bytesOfHex(text); }

    // The shipped res/game.dat, read as the game reads it in the grid of the shipped settings.
    void loadShippedData()
    {
        folders.writeResource("game.dat", shippedGameData());
        GameCanvas::ownClass = GameCanvas::classRecord;
        // Settings keys compare by content in the started library only.
        const LibraryMarkedStarted started;
        GameCanvas::settings->put(qcl::lang::DStringPtr("gridsize"), qcl::lang::DStringPtr("8,11"));
        GameCanvas::readGameData();
    }

    // The first level of the first mode whose record, once loaded, passes the test, which sees it
    // loaded; 0 for none.
    template <typename Test> static std::int32_t firstLevelWhere(Test test)
    {
        for (std::int32_t n = 1; n <= GameCanvas::levelRecordCount(); ++n) {
            GameCanvas::clearWorld();
            GameCanvas::loadLevel(n);
            if (test())
                return n;
        }
        return 0;
    }

    // The particles of a group.
    static std::vector<Particle*> groupOf(std::int32_t group)
    {
        std::vector<Particle*> all;
        for (Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
            if (p->group == group)
                all.push_back(p);
        }
        return all;
    }

    static std::int32_t text(const qcl::lang::DStringPtr& s, std::string* out)
    {
        const char* c = s ? s->toCString() : nullptr;
        *out = c != nullptr ? c : "";
        return static_cast<std::int32_t>(out->size());
    }

    static std::string str(const qcl::lang::DStringPtr& s)
    {
        std::string out;
        text(s, &out);
        return out;
    }

    GameFolders folders;
};

// The worked fixture of the data format: four shapes and one level, 151 bytes.
inline const char* const FIXTURE_HEX
    = "00 00 00 4c "
      "00 00 00 05 01 01 00 01 00 "
      "00 00 00 09 02 01 00 01 01 03 00 01 ff "
      "00 00 00 10 03 01 00 01 01 01 09 00 01 ff 01 02 ff 00 02 01 "
      "00 00 00 1a 02 02 00 01 01 01 01 12 00 01 ff 02 03 ff 00 02 ff 01 03 ff "
      "00 03 ff 01 02 ff "
      "00 00 00 47 "
      "04 08 00 00 14 05 00 ff ff ff ff 00 "
      "0c 01 00 04 02 00 03 03 00 02 00 03 02 "
      "00 02 "
      "00 00 03 00 06 05 07 d0 00 00 02 00 00 04 00 00 01 01 02 01 00 00 00 00 00 "
      "ff ff "
      "00 00 00 00 00 00 00 00 02 00 02 00 00 00 00 ff ff";

#endif
