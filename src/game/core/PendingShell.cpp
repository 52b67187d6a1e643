#include "game/GameCanvas.h"

// Steps of the state machine, the keys and the layout that the tick and the screen-size entry
// point call before those are built: each does nothing until its owner's operation replaces it.

void GameCanvas::updateState() { }

void GameCanvas::processKeys() { }
