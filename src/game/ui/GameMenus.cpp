#include "game/GameCanvas.h"
#include "game/core/PendingCalls.h"

// Stand-in of the game's menus.
void GameCanvas::createMenus()
{
    pending::createMenus();
}
