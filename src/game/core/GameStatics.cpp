#include "game/GameCanvas.h"

using namespace qcl::lang;

// Builds the game's statics at start and releases them at exit, in reverse order.
void GameCanvas::initStatics(int init, int)
{
    if (init == STATICS_BUILD) {
        classRecord = new DClass("GameCanvas", "javax.microedition.lcdui.Canvas", nullptr, true);
    } else {
        classRecord = nullptr;
    }
}
