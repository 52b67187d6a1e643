#include "game/GameCanvas.h"

// Stand-in of the dialog's button row: nothing drawn, no button hit.
std::int32_t GameCanvas::drawDialogButtonRow(const javax::microedition::lcdui::GraphicsPtr&, std::int32_t,
    std::int32_t, std::int32_t, bool, std::int32_t, std::int32_t)
{
    return -1;
}
