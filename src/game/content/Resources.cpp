#include "game/GameCanvas.h"

using namespace qcl::lang;

// Stand-ins until the resource registry is built: no resource exists.
std::int32_t GameCanvas::getResource(const DStringPtr&)
{
    return -1;
}

std::int32_t GameCanvas::getResWidth(std::int32_t, std::int32_t)
{
    return 0;
}

std::int32_t GameCanvas::getResHeight(std::int32_t, std::int32_t)
{
    return 0;
}
