#include "game/GameCanvas.h"

using namespace javax::microedition::lcdui;
using namespace qcl::lang;

// Stand-in until boxes are built: draws nothing.
void GameCanvas::drawBox(const GraphicsPtr&, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
    std::int32_t, const DStringPtr&)
{
}
