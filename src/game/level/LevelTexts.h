#ifndef PELLUMO_GAME_LEVEL_LEVELTEXTS_H
#define PELLUMO_GAME_LEVEL_LEVELTEXTS_H

#include <cstdint>

#include "game/GameCanvas.h"

// Text n of the current language, or "" while no language is loaded or it has no such text.
inline qcl::lang::DStringPtr languageText(std::int32_t n)
{
    const qcl::lang::DStringPtr t = GameCanvas::text(n);
    return t ? t : qcl::lang::DStringPtr("");
}

#endif
