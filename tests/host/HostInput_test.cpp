#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include "host/HostInput.h"

namespace {

class KeyInput : public ::testing::Test {
protected:
    void SetUp() override { clearKeyMemory(); }
};

TEST_F(KeyInput, MappedKeys)
{
    const struct {
        int symbol;
        int code;
    } cases[] = {
        { SDLK_UP, 1 },
        { SDLK_DOWN, 6 },
        { SDLK_RIGHT, 5 },
        { SDLK_LEFT, 2 },
        { SDLK_RETURN, 8 },
        { SDLK_BACKSPACE, 60 },
        { SDLK_ESCAPE, -6 },
        { SDLK_F1, -6 },
        { SDLK_F2, -7 },
        { SDLK_SPACE, 0 },
        { SDLK_a, 0 },
        { SDLK_LSHIFT, 0 },
        { SDLK_F3, 0 },
        { SDLK_KP_ENTER, 0 },
        { -1, 0 },
        { SDLK_LAST, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapSdlKey(c.symbol), c.code) << c.symbol;
}

// Press and release of one key, each row on its own from an empty memory.
TEST_F(KeyInput, PressAndReleaseSendTheSameCode)
{
    const struct {
        int symbol;
        unsigned unicode;
        int code; // sent by the press and by the release
    } cases[] = {
        { SDLK_UP, 0, 1 },
        { SDLK_RETURN, '\r', 8 },
        { SDLK_BACKSPACE, '\b', 60 },
        { SDLK_ESCAPE, 27, -6 },
        { SDLK_F2, 0, -7 },
        // Space is a character key: the name entry types it, and its release agrees.
        { SDLK_SPACE, ' ', 32 },
        { SDLK_a, 'a', 97 },
        { SDLK_a, 'A', 65 },
        { SDLK_2, '2', '2' },
        { SDLK_8, '8', '8' },
        { SDLK_2, '@', '@' },
        { SDLK_KP5, '5', '5' },
        { SDLK_HASH, '#', '#' },
        { SDLK_BACKQUOTE, '~', '~' },
        // Nothing to send: no character, a control character, DEL, or beyond ASCII.
        { SDLK_LSHIFT, 0, 0 },
        { SDLK_a, 1, 0 },
        { SDLK_TAB, '\t', 0 },
        { SDLK_DELETE, 127, 0 },
        { SDLK_WORLD_73, 0xE9, 0 },
        { SDLK_e, 0x20AC, 0 },
    };
    for (const auto& c : cases) {
        clearKeyMemory();
        EXPECT_EQ(keyDownCode(c.symbol, c.unicode), c.code) << c.symbol << " " << c.unicode;
        EXPECT_EQ(keyUpCode(c.symbol), c.code) << c.symbol << " " << c.unicode;
    }
}

TEST_F(KeyInput, ReleasesFollowTheirOwnPresses)
{
    // Digit directions held together are released one by one, in any order.
    EXPECT_EQ(keyDownCode(SDLK_4, '4'), '4');
    EXPECT_EQ(keyDownCode(SDLK_6, '6'), '6');
    EXPECT_EQ(keyDownCode(SDLK_4, '4'), '4'); // key repeat
    EXPECT_EQ(keyUpCode(SDLK_6), '6');
    EXPECT_EQ(keyUpCode(SDLK_4), '4');
    // A release is sent once; the next one has no press to follow.
    EXPECT_EQ(keyUpCode(SDLK_4), 0);
    // The Shift state may change between press and release.
    EXPECT_EQ(keyDownCode(SDLK_3, '#'), '#');
    EXPECT_EQ(keyUpCode(SDLK_3), '#');
}

TEST_F(KeyInput, AReleaseWithoutAPressSendsOnlyAMappedCode)
{
    // For example a key held down while the window gained focus.
    EXPECT_EQ(keyUpCode(SDLK_LEFT), 2);
    EXPECT_EQ(keyUpCode(SDLK_a), 0);
    EXPECT_EQ(keyUpCode(SDLK_SPACE), 0);
    EXPECT_EQ(keyUpCode(-5), 0);
    EXPECT_EQ(keyDownCode(-5, 'x'), 'x');
    EXPECT_EQ(keyUpCode(-5), 0);
}

} // namespace
