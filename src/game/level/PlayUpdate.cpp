#include "game/GameCanvas.h"

// Stand-in of the play update.
void GameCanvas::updatePlay() { }
