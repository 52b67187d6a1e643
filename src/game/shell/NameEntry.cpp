#include "game/GameCanvas.h"

// Stand-ins of the high-score check and the name entry: no result enters the list.

bool GameCanvas::checkHighScore()
{
    return false;
}

void GameCanvas::updateNameEntry() { }

void GameCanvas::typeNameKey(std::int32_t) { }

void GameCanvas::typeKeyboardKey(std::int32_t) { }
