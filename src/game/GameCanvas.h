#ifndef PELLUMO_GAME_GAMECANVAS_H
#define PELLUMO_GAME_GAMECANVAS_H

#include <cstdint>

#include "lang/DClass.h"
#include "lang/DObject.h"
#include "lang/DString.h"
#include "microedition/lcdui/Canvas.h"
#include "microedition/lcdui/Graphics.h"
#include "microedition/lcdui/Image.h"

// The game's canvas. Every operation of the game reads and writes the static fields below; the
// one object holds nothing but its Canvas part. The header lists the constants, then the state,
// then the members, each in the same groups by concern; the members' code lives in the folder
// named beside each group.
class GameCanvas : public javax::microedition::lcdui::Canvas {
public:
    static constexpr const char* CLASS_NAME = "GameCanvas";

    // ===== Constants =====

    // --- Start-up, states and options (core/)

    // --- Settings and utilities (config/)

    // --- Resources, fonts, text blocks, boxes, backgrounds, language packs (content/)

    // --- Saved record and high scores (save/)

    // --- Physics (physics/)

    // --- Game data, levels, pieces, goals and runs (level/)

    // --- States, keys, pointer, commands, sound, floating texts (shell/)

    // --- Layout, painting, HUD, menus, dialogs, keyboard, renderer (ui/)

    // ===== State =====

    // --- Start-up, states and options (core/)

    // --- Settings and utilities (config/)

    // --- Resources, fonts, text blocks, boxes, backgrounds, language packs (content/)

    // --- Saved record and high scores (save/)

    // --- Physics (physics/)

    // --- Game data, levels, pieces, goals and runs (level/)

    // --- States, keys, pointer, commands, sound, floating texts (shell/)

    // --- Layout, painting, HUD, menus, dialogs, keyboard, renderer (ui/)

    // ===== Members =====

    // --- Start-up, construction and the tick (core/)
    GameCanvas();
    ~GameCanvas() override;
    qcl::lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;

    // --- Settings and utilities (config/)

    // --- Resources, fonts, text blocks, boxes, backgrounds, language packs (content/)

    // --- Saved record and high scores (save/)

    // --- Physics (physics/)

    // --- Game data, levels, pieces, goals and runs (level/)

    // --- States, keys, pointer, commands, sound, floating texts (shell/)

    // --- Layout, painting, HUD, menus, dialogs, keyboard, renderer (ui/)
};
using GameCanvasPtr = qcl::lang::DPtr<GameCanvas, javax::microedition::lcdui::CanvasPtr>;

#endif
