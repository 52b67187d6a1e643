#include "game/core/GameMIDlet.h"

#include "game/GameCanvas.h"
#include "microedition/lcdui/Display.h"

using namespace javax::microedition::lcdui;
using namespace qcl::lang;

DClassPtr GameMIDlet::classRecord;
GameCanvasPtr GameMIDlet::canvas;

GameMIDlet::GameMIDlet()
{
    // The canvas takes this object as a counted reference while it is still uncounted; a
    // reference of its own keeps the count from reaching 0 meanwhile.
    addReference();
    try {
        canvas = new GameCanvas(GameMIDletPtr(this));
    } catch (...) {
        // The failed object is freed by the new expression: no field may keep it.
        if (GameCanvas::midlet.get() == this)
            GameCanvas::midlet = nullptr;
        --refCount;
        throw;
    }
    --refCount;
}

GameMIDlet::~GameMIDlet() = default;

DClass* GameMIDlet::getClass()
{
    return classRecord.get();
}

void GameMIDlet::startApp()
{
    DisplayPtr display = Display::getDisplay(GameMIDletPtr(this));
    display->setCurrent(canvas);
    GameCanvas::resume();
}

void GameMIDlet::pauseApp()
{
    GameCanvas::pause();
}

void GameMIDlet::destroyApp(bool)
{
    GameCanvas::pause();
}

void GameMIDlet::exit()
{
    destroyApp(false);
    notifyDestroyed();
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
