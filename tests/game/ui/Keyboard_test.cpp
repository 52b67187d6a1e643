#include <gtest/gtest.h>

#include <string>

#include "game/GameCanvas.h"
#include "game/content/ContentWindow.h"

using namespace qcl::lang;
using G = GameCanvas;

namespace {

// Buttons whose layout and delete keys are 40 wide and whose space key is 140, so the rows
// fill 280 and 140; the content rectangle is 300 x 300 at (10, 20), no font selected.
class KeyboardWindow : public ContentWindowTest {
protected:
    void SetUp() override
    {
        ContentWindowTest::SetUp();
        if (IsSkipped())
            return;
        files.writeImage("sheet.png", 160, 48, coded);
        std::string frames;
        for (int f = 0; f <= 14; ++f) {
            const int width = f == 9 || f == 10 ? 40 : f == 11 || f == 12 ? 140 : 28;
            frames += (f == 0 ? "" : ",") + std::string("0,0,") + std::to_string(width) + ",30";
        }
        ResourceFiles::useSettings("[buttons]\nimage=sheet.png\nimagemap=" + frames + "\n");
        G::texts = new DStringArray(Lang::TEXT_COUNT);
        for (int i = 0; i < Lang::TEXT_COUNT; ++i)
            G::texts->data[i] = DStringPtr("t");
        G::popupTextX = 10;
        G::popupTextY = 20;
        G::popupTextWidth = 300;
        G::popupTextHeight = 300;
        G::dialogButtonWidth = 80;
        G::dialogButtonHeight = 40;
        G::hoverItem = -1;
        G::pressedItem = -1;
        G::keyboardCursor = 5;
        G::playerName = "ANNA";
    }

    static int hit(int x, int y) { return G::drawKeyboard(nullptr, 0, 0, false, false, false, x, y); }
};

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
