#include "game/GameCanvas.h"

// Stand-in of the on-screen keyboard: nothing drawn, no key hit.
std::int32_t GameCanvas::drawKeyboard(const javax::microedition::lcdui::GraphicsPtr&, std::int32_t,
    std::int32_t, bool, bool, bool, std::int32_t, std::int32_t)
{
    return -1;
}
