#include <gtest/gtest.h>

#include <string>

#include "game/GameCanvas.h"
#include "game/ui/KeyboardWindow.h"

using namespace qcl::lang;
using G = GameCanvas;

namespace {

// Row 0 starts at T + 8 and y 38, row 1 at T + 22 one key lower, row 2 again at T + 8 with the
// wide layout and delete keys at its ends, row 3 the space key alone, then the OK button at
// the bottom centre. Shared edges go to the later key.
TEST_F(KeyboardWindow, PointsHitTheKeysOfEachRowLeftToRight)
{
    struct Case {
        int x, y, key;
    };
    const Case cases[] = {
        { 18, 38, 1 },
        { 46, 50, 2 },
        { 298, 50, 10 },
        { 299, 50, -1 },
        { 17, 50, -1 },
        { 32, 68, 11 },
        { 31, 80, -1 },
        { 32, 80, 11 },
        { 284, 80, 19 },
        { 18, 100, 20 },
        { 60, 100, 21 },
        { 256, 110, 28 },
        { 298, 128, 29 - 1 },
        { 88, 140, 29 },
        { 230, 158, 29 },
        { 231, 140, -1 },
        { 120, 280, G::ID_OK },
        { 200, 320, G::ID_OK },
        { 119, 300, -1 },
        { 5, 5, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(hit(c.x, c.y), c.key) << "(" << c.x << ", " << c.y << ")";
}

TEST_F(KeyboardWindow, EachLayoutGivesItsRowAndNoKeyIsTheClosingMark)
{
    const char* rows[] = { G::KEYBOARD_UPPER, G::KEYBOARD_LOWER, G::KEYBOARD_SYMBOLS };
    for (int layout = 0; layout < G::KEYBOARD_LAYOUTS; ++layout) {
        G::keyboardLayout = layout;
        hit(0, 0);
        EXPECT_STREQ(G::keyboardText->toCString(), rows[layout]);
        EXPECT_EQ(G::keyboardText->charAt(19), u'^');
        EXPECT_EQ(G::keyboardText->charAt(27), u'<');
        EXPECT_EQ(G::keyboardText->charAt(28), u' ');
    }
}

TEST_F(KeyboardWindow, AKeyHeldByThePointerTakesTheFocus)
{
    struct Case {
        int hover, pressed, cursor;
    };
    const Case cases[] = { { 7, 7, 7 }, { 7, 8, 5 }, { G::ID_OK, G::ID_OK, G::ID_OK }, { -1, -1, 5 } };
    for (const Case& c : cases) {
        G::keyboardCursor = 5;
        G::hoverItem = c.hover;
        G::pressedItem = c.pressed;
        hit(-100, -100);
        EXPECT_EQ(G::keyboardCursor, c.cursor) << c.hover << " " << c.pressed;
    }
}

} // namespace
