#include "game/GameCanvas.h"

using namespace javax::microedition::lcdui;

// Stand-ins until animations are built: no animation has a frame.
std::int32_t GameCanvas::getAnimFrame(std::int32_t, std::int64_t, bool)
{
    return -1;
}

std::int32_t GameCanvas::drawMapAnimation(const GraphicsPtr&, std::int32_t, std::int32_t, std::int32_t,
    std::int32_t, std::int64_t, std::int32_t, std::int32_t, bool)
{
    return -1;
}
