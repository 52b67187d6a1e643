#include "game/GameCanvas.h"

// Stand-in until the on-screen keyboard is built: draws nothing and hits nothing.
std::int32_t GameCanvas::drawKeyboard(const javax::microedition::lcdui::GraphicsPtr&, std::int32_t,
    std::int32_t, bool, bool, bool, std::int32_t, std::int32_t)
{
    return -1;
}
