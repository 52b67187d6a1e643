// The trace's line of the on-screen keys' centres, which the end-to-end test clicks.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/GameCanvas.h"
#include "game/ui/KeyboardWindow.h"
#include "support/Allocations.h"
#include "support/OutputCapture.h"

using G = GameCanvas;

namespace {

class StateTraceWindow : public KeyboardWindow {
protected:
    // What traceKeyboard writes.
    static std::string keysLine()
    {
        OutputCapture error(2);
        G::traceKeyboard();
        return error.text();
    }

    // The line as the pointer finds the keys: the mean of the points of even coordinates on the
    // screen that the hit test gives each key, the OK button first.
    static std::string keysLineByEveryPoint()
    {
        std::int64_t sumX[G::KEYBOARD_BOXES] = {}, sumY[G::KEYBOARD_BOXES] = {}, hits[G::KEYBOARD_BOXES] = {};
        for (int y = 0; y < G::screenHeight; y += 2) {
            for (int x = 0; x < G::screenWidth; x += 2) {
                const int key = hit(x, y);
                if (key < 0)
                    continue;
                sumX[key] += x;
                sumY[key] += y;
                hits[key] += 1;
            }
        }
        std::string line = "trace keys";
        for (int key = 0; key < G::KEYBOARD_BOXES; ++key) {
            if (hits[key] == 0)
                continue;
            const char c = key == G::ID_OK ? '>' : G::KEYBOARD_UPPER[key - 1];
            line += " " + (c == ' ' ? std::string("space") : std::string(1, c)) + "="
                + std::to_string(sumX[key] / hits[key]) + "," + std::to_string(sumY[key] / hits[key]);
        }
        return line + "\n";
    }
};

// The keyboard whole on the screen, at odd coordinates, and cut by the screen's edges: the OK
// button off the screen is left out, keys half off it are centred on what is left.
TEST_F(StateTraceWindow, TheKeysLineGivesEachKeyTheMeanOfTheEvenPointsThatHitIt)
{
    struct Case {
        int left, top, screenWidth, screenHeight;
    };
    const Case cases[] = {
        { 10, 20, 320, 340 },
        { 11, 21, 321, 341 },
        { -15, 20, 200, 150 },
        { 10, -40, 320, 200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + ", " + std::to_string(c.top));
        G::popupTextX = c.left;
        G::popupTextY = c.top;
        G::screenWidth = c.screenWidth;
        G::screenHeight = c.screenHeight;
        EXPECT_EQ(keysLine(), keysLineByEveryPoint());
    }
    // The whole line for the first case, keys that share an edge with a later one (Q with W on
    // its right and A below) centred a little before their middle.
    G::popupTextX = 10;
    G::popupTextY = 20;
    G::screenWidth = 320;
    G::screenHeight = 340;
    EXPECT_EQ(keysLine(),
        "trace keys >=160,300 Q=30,52 W=59,52 E=87,52 R=115,52 T=143,52 Y=171,52 U=199,52 I=227,52 "
        "O=255,52 P=284,52 A=45,82 S=73,82 D=101,82 F=129,82 G=157,82 H=185,82 J=213,82 K=241,82 L=270,82 "
        "^=38,113 Z=73,113 X=101,112 C=129,112 V=157,112 B=185,112 N=213,112 M=241,112 <=277,113 "
        "space=159,143\n");
}

// The line is written once a name entry, on its first still tick: it costs that tick a few
// objects a key, where a hit test a point made millions.
TEST_F(StateTraceWindow, TheKeysLineMakesAFewObjectsAKeyNotAHitTestAPoint)
{
    constexpr std::uint64_t OBJECTS_A_KEY = 8;
    G::screenWidth = 800;
    G::screenHeight = 600;
    // The buttons' picture is loaded by the first hit test, as by the first frame of the entry.
    hit(0, 0);
    OutputCapture error(2);
    const std::uint64_t before = allocationsMade();
    G::traceKeyboard();
    const std::uint64_t made = allocationsMade() - before;
    EXPECT_LE(made, OBJECTS_A_KEY * G::KEYBOARD_BOXES);

    EXPECT_NE(error.text().find(" space="), std::string::npos);
}

} // namespace
