#ifndef PELLUMO_TESTS_GAME_UI_KEYBOARDWINDOW_H
#define PELLUMO_TESTS_GAME_UI_KEYBOARDWINDOW_H

// Window tests of the on-screen keyboard, its hit test and what the trace says of it.

#include <string>

#include "game/GameCanvas.h"
#include "game/content/ContentWindow.h"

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
        GameCanvas::texts = new qcl::lang::DStringArray(Lang::TEXT_COUNT);
        for (int i = 0; i < Lang::TEXT_COUNT; ++i)
            GameCanvas::texts->data[i] = qcl::lang::DStringPtr("t");
        GameCanvas::popupTextX = 10;
        GameCanvas::popupTextY = 20;
        GameCanvas::popupTextWidth = 300;
        GameCanvas::popupTextHeight = 300;
        GameCanvas::dialogButtonWidth = 80;
        GameCanvas::dialogButtonHeight = 40;
        GameCanvas::hoverItem = -1;
        GameCanvas::pressedItem = -1;
        GameCanvas::keyboardCursor = 5;
        GameCanvas::playerName = "ANNA";
    }

    static int hit(int x, int y)
    {
        return GameCanvas::drawKeyboard(nullptr, 0, 0, false, false, false, x, y);
    }
};

#endif
