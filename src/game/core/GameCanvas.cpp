/*
 * Holds the canvas's class record and returns it as a plain pointer.
 */
#include "game/GameCanvas.h"

using namespace qcl::lang;

DClassPtr GameCanvas::classRecord;

GameCanvas::~GameCanvas() = default;

DClass* GameCanvas::getClass()
{
    return classRecord.get();
}
