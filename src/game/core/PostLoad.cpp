#include "game/GameCanvas.h"

// Stand-in of the second loading phase: the menus, then done.
void GameCanvas::postLoad()
{
    createMenus();
    loaded = true;
}
