#ifndef PELLUMO_GAME_LEVEL_LEVELTEXTS_H
#define PELLUMO_GAME_LEVEL_LEVELTEXTS_H

#include <cstdint>

#include "game/GameCanvas.h"

// Text n of the current language, or "" while no language is loaded or it has no such text.
inline qcl::lang::DStringPtr languageText(std::int32_t n)
{
    const qcl::lang::DStringArrayPtr& texts = GameCanvas::texts;
    if (!texts || n < 0 || n >= texts->length || !texts->data[n])
        return "";
    return qcl::lang::ptrCast<qcl::lang::DStringPtr>(texts->data[n]);
}

#endif
