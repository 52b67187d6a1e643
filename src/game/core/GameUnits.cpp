/*
 * Holds the fixed table that pairs each game unit with its initializer and hands it out as a
 * pointer and a length. programUnits copies the rows in order and appends one more, so moving a
 * row changes both start-up and release.
 */
#include "game/core/GameUnits.h"

#include "game/GameCanvas.h"
#include "game/content/Lang.h"
#include "game/content/Res.h"
#include "game/core/GameMIDlet.h"
#include "game/physics/Constraint.h"
#include "game/physics/Particle.h"
#include "game/ui/Button.h"
#include "game/ui/Menu.h"

namespace {

// Built after the library's and the MIDP units, before the host's defaults.
const qcl::lang::DStaticUnit GAME_UNITS[] = {
    { "Res", Res::initStatics },
    { "Particle", Particle::initStatics },
    { "Menu", Menu::initStatics },
    { "Lang", Lang::initStatics },
    { "GameMIDlet", GameMIDlet::initStatics },
    { "GameCanvas", GameCanvas::initStatics },
    { "Constraint", Constraint::initStatics },
    { "Button", Button::initStatics },
};

} // namespace

const qcl::lang::DStaticUnit* gameUnits(std::size_t* count)
{
    *count = sizeof(GAME_UNITS) / sizeof(GAME_UNITS[0]);
    // The table has static storage: the pointer stays valid for the whole run and the caller must
    // not free it.
    return GAME_UNITS;
}
