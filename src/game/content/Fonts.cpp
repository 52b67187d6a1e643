#include "game/GameCanvas.h"

using namespace javax::microedition::lcdui;
using namespace qcl::lang;

// Stand-ins until the bitmap fonts are built.
std::int32_t GameCanvas::selectFont(std::int32_t index)
{
    currentFont = index;
    return index;
}

void GameCanvas::drawText(const GraphicsPtr&, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
    const DStringPtr&, std::int32_t)
{
}
