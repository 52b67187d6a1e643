#ifndef PELLUMO_GAME_GAMECANVAS_H
#define PELLUMO_GAME_GAMECANVAS_H

#include <cstdint>

#include "lang/DArrays.h"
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
    // Integer square root, close to the nearest integer; 0 for n <= 0.
    static std::int64_t isqrt(std::int64_t n);
    // Direction of (x, y) in 16.16 radians, -PI to PI, by a two-term polynomial.
    static std::int64_t atan2(std::int64_t y, std::int64_t x);
    // {sine, cosine} in 16.16 of an angle in binary turns (65536 a turn; the low 16 bits count).
    static qcl::lang::DlongArrayPtr angleToVector(std::int64_t angle);

    // --- Game data, levels, pieces, goals and runs (level/)

    // --- States, keys, pointer, commands, sound, floating texts (shell/)

    // --- Layout, painting, HUD, menus, dialogs, keyboard, renderer (ui/)
};
using GameCanvasPtr = qcl::lang::DPtr<GameCanvas, javax::microedition::lcdui::CanvasPtr>;

#endif
