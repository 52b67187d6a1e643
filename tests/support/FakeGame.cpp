/*
 * Writes the host's calls into one global record that a test reads afterwards. Screen size keeps
 * only the latest values, while keys and pointer positions append in call order.
 */
#include "support/FakeGame.h"

#include "host/HostShared.h"

FakeGame fakeGame;

void resetFakeGame()
{
    // Also drops onRepaint, so a callback holding an earlier test's locals can't run later.
    fakeGame = FakeGame();
}

void gameScreenSize(int width, int height)
{
    ++fakeGame.screenSizeCalls;
    fakeGame.screenWidth = width;
    fakeGame.screenHeight = height;
}

void gameTick()
{
    ++fakeGame.ticks;
}

void gameRepaint()
{
    ++fakeGame.repaints;
    // An empty std::function throws when called.
    if (fakeGame.onRepaint)
        fakeGame.onRepaint();
}

void gameKeyPressed(int code)
{
    fakeGame.keysPressed.push_back(code);
}

void gameKeyReleased(int code)
{
    fakeGame.keysReleased.push_back(code);
}

void gamePointerPressed(int x, int y)
{
    fakeGame.pointerPresses.emplace_back(x, y);
}

void gamePointerReleased(int x, int y)
{
    fakeGame.pointerReleases.emplace_back(x, y);
}

void gamePointerDragged(int x, int y)
{
    fakeGame.pointerDrags.emplace_back(x, y);
}

const qcl::lang::DStaticUnit* gameStaticUnits(std::size_t* count)
{
    *count = 0;
    return nullptr;
}
