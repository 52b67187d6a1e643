// The plain functions the host calls: each forwards to the one canvas.

#include <cstdlib>
#include <vector>

#include "game/GameCanvas.h"
#include "game/core/GameUnits.h"
#include "game/core/HostEntryPoints.h"
#include "host/HostShared.h"
#include "lang/DSystem.h"

using namespace qcl::lang;

namespace {

// The game's units, then the save of a game closed from the window, which is released first.
std::vector<DStaticUnit> programUnits()
{
    std::size_t count = 0;
    const DStaticUnit* units = gameUnits(&count);
    std::vector<DStaticUnit> list(units, units + count);
    list.push_back(DStaticUnit { "GameCloseSave", GameCanvas::saveOnClose });
    return list;
}

} // namespace

void gameStart(const DStringArrayPtr&)
{
    GameMIDletPtr application(new GameMIDlet());
    GameCanvas::instance = GameMIDlet::canvas;
    if (GameCanvas::runOnStart != 0)
        GameCanvas::instance->run();
}

int gameStartWithFlag()
{
    GameCanvas::runOnStart = 1;
    DSystem::consoleMain(0, nullptr, gameStart, 0);
    return 0;
}

void gameScreenSize(int width, int height)
{
    if (GameCanvas::instance == nullptr) {
        // A window opened before the game's units are built (the drawing tests) starts nothing.
        if (GameCanvas::classRecord == nullptr)
            return;
        // A start that fails has its reason reported on stderr, as the error box would show it,
        // and nothing else follows it.
        DSystem::consoleMain(0, nullptr, gameStart, DSystem::MESSAGE_BOX);
        if (GameCanvas::instance == nullptr)
            std::exit(EXIT_FAILURE);
    }
    GameCanvas::screenWidth = width;
    GameCanvas::screenHeight = height;
    GameCanvas::computeLayout(GameCanvas::viewWidth, GameCanvas::viewHeight);
}

void gameTick()
{
    GameCanvas::instance.operator->();
    GameCanvas::tick(static_cast<std::int64_t>(getGameTime()));
}

void gameRepaint()
{
    GameCanvas::instance->repaint();
    GameCanvas::instance->serviceRepaints();
}

void gameKeyPressed(int code)
{
    GameCanvas::instance->keyPressed(code);
}

void gameKeyReleased(int code)
{
    GameCanvas::instance->keyReleased(code);
}

void gamePointerPressed(int x, int y)
{
    GameCanvas::instance->pointerPressed(x, y);
}

void gamePointerReleased(int x, int y)
{
    GameCanvas::instance->pointerReleased(x, y);
}

void gamePointerDragged(int x, int y)
{
    GameCanvas::instance->pointerDragged(x, y);
}

const DStaticUnit* gameStaticUnits(std::size_t* count)
{
    static const std::vector<DStaticUnit> units = programUnits();
    *count = units.size();
    return units.data();
}
