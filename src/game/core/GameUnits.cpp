#include "game/core/GameUnits.h"

#include "game/GameCanvas.h"

namespace {

// Built after the library's and the MIDP units, before the host's defaults.
const qcl::lang::DStaticUnit GAME_UNITS[] = {
    { "GameCanvas", GameCanvas::initStatics },
};

} // namespace

const qcl::lang::DStaticUnit* gameUnits(std::size_t* count)
{
    *count = sizeof(GAME_UNITS) / sizeof(GAME_UNITS[0]);
    return GAME_UNITS;
}
