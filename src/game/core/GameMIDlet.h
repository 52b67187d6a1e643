#ifndef PELLUMO_GAME_CORE_GAMEMIDLET_H
#define PELLUMO_GAME_CORE_GAMEMIDLET_H

#include "lang/DClass.h"
#include "lang/DObject.h"
#include "microedition/lcdui/Canvas.h"
#include "microedition/midlet/MIDlet.h"

class GameCanvas;
using GameCanvasPtr = qcl::lang::DPtr<GameCanvas, javax::microedition::lcdui::CanvasPtr>;

// The game's application object: its constructor makes the one canvas. The host never runs
// the MIDP life cycle; the canvas's own loop ends with destroyApp and exit.
class GameMIDlet : public javax::microedition::midlet::MIDlet {
public:
    static constexpr const char* CLASS_NAME = "GameMIDlet";

    GameMIDlet();
    ~GameMIDlet() override;

    qcl::lang::DClass* getClass() override;
    // Shows the canvas on the application's display and resumes the game. This host has no
    // display, so it throws the null-pointer exception naming "Display".
    virtual void startApp();
    virtual void pauseApp();
    // The unconditional flag is not looked at.
    virtual void destroyApp(bool unconditional);
    virtual void exit();

    static qcl::lang::DObject* newInstance();
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;

    static GameCanvasPtr canvas;
};
using GameMIDletPtr = qcl::lang::DPtr<GameMIDlet, javax::microedition::midlet::MIDletPtr>;

#endif
