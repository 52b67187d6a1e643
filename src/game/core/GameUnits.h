#ifndef PELLUMO_GAME_CORE_GAMEUNITS_H
#define PELLUMO_GAME_CORE_GAMEUNITS_H

#include <cstddef>

#include "lang/DStaticUnits.h"

// The game's units in start-up order; released in reverse.
const qcl::lang::DStaticUnit* gameUnits(std::size_t* count);

#endif
