/*
 * Stands in for the game: each entry point the host calls is added to one shared record, with
 * zeros where it takes no arguments. Screen size, tick and repaint then run the hook a test has
 * set, if there is one. The record outlives a single test, so reset has to clear it, hooks
 * included.
 */
#include "FakeGame.h"

#include "host/HostState.h"
#include "host/HostVideo.h"
#include "lang/DStaticUnits.h"

FakeGame fakeGame;

std::vector<GameCall> FakeGame::callsNamed(const std::string& name) const
{
    std::vector<GameCall> found;
    for (const GameCall& call : calls) {
        if (call.name == name)
            found.push_back(call);
    }
    return found;
}

void FakeGame::reset()
{
    calls.clear();
    tickTimes.clear();
    onTick = nullptr;
    onScreenSize = nullptr;
    onRepaint = nullptr;
    repaintOpensWindow = false;
}

void gameScreenSize(int width, int height)
{
    fakeGame.calls.push_back({ "screenSize", width, height });
    if (fakeGame.onScreenSize)
        fakeGame.onScreenSize();
}

void gameTick()
{
    fakeGame.calls.push_back({ "tick", 0, 0 });
    // Stored before the hook runs, so a hook that throws still leaves its tick recorded.
    fakeGame.tickTimes.push_back(getGameTime());
    if (fakeGame.onTick)
        fakeGame.onTick();
}

void gameRepaint()
{
    fakeGame.calls.push_back({ "repaint", 0, 0 });
    // Comes before the hook, so onRepaint runs with the window already requested.
    if (fakeGame.repaintOpensWindow && screenSurface == nullptr)
        createScreenSurface();
    if (fakeGame.onRepaint)
        fakeGame.onRepaint();
}

void gameKeyPressed(int code)
{
    fakeGame.calls.push_back({ "keyPressed", code, 0 });
}

void gameKeyReleased(int code)
{
    fakeGame.calls.push_back({ "keyReleased", code, 0 });
}

void gamePointerPressed(int x, int y)
{
    fakeGame.calls.push_back({ "pointerPressed", x, y });
}

void gamePointerReleased(int x, int y)
{
    fakeGame.calls.push_back({ "pointerReleased", x, y });
}

void gamePointerDragged(int x, int y)
{
    fakeGame.calls.push_back({ "pointerDragged", x, y });
}

const qcl::lang::DStaticUnit* gameStaticUnits(std::size_t* count)
{
    *count = 0;
    return nullptr;
}
