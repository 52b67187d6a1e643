#ifndef PELLUMO_TESTS_GAME_UI_UITEST_H
#define PELLUMO_TESTS_GAME_UI_UITEST_H

#include <string>

#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"
#include "io/DByteArrayInputStream.h"
#include "io/DDataInputStream.h"
#include "lang/DSystem.h"

// Reads the settings from the test's own text.
inline void useSettings(const std::string& text)
{
    qcl::lang::DbyteArrayPtr bytes = new qcl::lang::DbyteArray(static_cast<std::int32_t>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes->data[i] = static_cast<std::int8_t>(text[i]);
    GameCanvas::loadSettings(new qcl::io::DDataInputStream(new qcl::io::DByteArrayInputStream(bytes)));
}

// The game's statics around each test and the library started (settings keys match by text).
class UiTest : public GameUnitsTest {
protected:
    void SetUp() override
    {
        GameUnitsTest::SetUp();
        if (!qcl::lang::DSystem::initialized)
            qcl::lang::DSystem::initialize(0);
    }
};

#endif
