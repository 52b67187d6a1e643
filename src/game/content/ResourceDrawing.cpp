#include "game/GameCanvas.h"

using namespace javax::microedition::lcdui;

// Stand-ins until resource drawing is built: they draw nothing.
void GameCanvas::drawResAt(const GraphicsPtr&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { }

void GameCanvas::drawMapFrame(const GraphicsPtr&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { }

void GameCanvas::drawMapFrameAlt(
    const GraphicsPtr&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
}
