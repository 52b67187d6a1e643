#include "game/core/GameMIDlet.h"

#include "game/GameCanvas.h"

using namespace qcl::lang;

DClassPtr GameMIDlet::classRecord;
GameCanvasPtr GameMIDlet::canvas;

GameMIDlet::GameMIDlet() = default;

GameMIDlet::~GameMIDlet() = default;

DClass* GameMIDlet::getClass()
{
    return classRecord.get();
}

DObject* GameMIDlet::newInstance()
{
    return new GameMIDlet();
}

void GameMIDlet::initStatics(int init, int)
{
    if (init == STATICS_BUILD) {
        classRecord = new DClass("GameMIDlet", "javax.microedition.midlet.MIDlet", newInstance, true);
        canvas = nullptr;
    } else {
        canvas = nullptr;
        classRecord = nullptr;
    }
}
