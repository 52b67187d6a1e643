#ifndef PELLUMO_TESTS_GAME_UI_UIWINDOW_H
#define PELLUMO_TESTS_GAME_UI_UIWINDOW_H

// Window tests of the painted screens: the content window with a digit font of the test's own,
// each digit in its own colour so that the text drawn can be read back from the screen.

#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/content/ContentWindow.h"
#include "game/ui/UiTest.h"

inline Rgba digitColour(int d)
{
    return Rgba { static_cast<std::uint8_t>(20 * d + 10), static_cast<std::uint8_t>(255 - 20 * d), 77, 255 };
}

inline Pixel pixelOf(Rgba c)
{
    return Pixel { c.r, c.g, c.b };
}

class UiWindowTest : public ContentWindowTest {
protected:
    // The settings of the play view: 320 by 480, cells of 40 in a field of 8 by 11.
    static constexpr const char* PLAY_VIEW_SETTINGS
        = "psize=40\ngridsize=8,11\nbasesize=320,480\niframe=0,0,0,40\nfieldpos=0,0\n";

    // The play view laid out on the 800 by 600 screen (view at 240, 60) with its world.
    static void layOutPlayView()
    {
        GameCanvas::screenWidth = 800;
        GameCanvas::screenHeight = 600;
        GameCanvas::computeLayout(320, 480);
        GameCanvas::setWorld(8, 11, 1, 40, 8);
    }

    // The settings of a digit font under each name: glyphs 6 by 8 in a 10-wide cell, the cell
    // 6 by 10 with the baseline at 5.
    static std::string digitFontSettings(const std::vector<std::string>& names)
    {
        std::string settings;
        for (const std::string& name : names)
            settings += "[" + name
                + "]\nimage=digits.png\nmap=digits.map\ncharset=0123456789\nfontwidth=6\nfontheight=10\n"
                  "baseline=5\n";
        return settings;
    }

    void writeDigitFont() const
    {
        std::vector<MapRect> glyphs;
        for (int d = 0; d < 10; ++d)
            glyphs.push_back({ d * 10, 0, 6, 8 });
        files.writeMap("digits.map", fontMapValues(glyphs, {}), 4096);
        files.writeImage("digits.png", 100, 8, [](int x, int) { return digitColour(x / 10); });
    }

    // The digit colours along the row from x to x + width, each run once.
    static std::vector<int> digitRuns(int x, int y, int width)
    {
        std::vector<int> runs;
        for (int i = x; i < x + width; ++i) {
            const Pixel p = readPixel(i, y);
            for (int d = 0; d < 10; ++d) {
                if (near(p, pixelOf(digitColour(d)), 2) && (runs.empty() || runs.back() != d))
                    runs.push_back(d);
            }
        }
        return runs;
    }

    // The digits shown anywhere in the rectangle, row by row, each run once per row.
    static std::vector<int> digitsIn(int x, int y, int width, int height)
    {
        std::vector<int> all;
        for (int row = y; row < y + height; ++row) {
            const std::vector<int> runs = digitRuns(x, row, width);
            if (runs.size() > all.size())
                all = runs;
        }
        return all;
    }
};

#endif
