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

// A margin list: left, top, right, bottom.
inline qcl::lang::DintArrayPtr margins(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    qcl::lang::DintArrayPtr m = new qcl::lang::DintArray(4);
    m->data[0] = l;
    m->data[1] = t;
    m->data[2] = r;
    m->data[3] = b;
    return m;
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
