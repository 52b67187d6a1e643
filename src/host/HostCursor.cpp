#include "host/HostCursor.h"

#include <SDL/SDL.h>

#include "host/HostState.h"

namespace {

// SDL's own cursor, the system arrow; taken before the first transparent cursor is set.
SDL_Cursor* systemArrow = nullptr;
// Made once and kept: 16 by 8 pixels, all transparent.
SDL_Cursor* transparentCursor = nullptr;
bool arrowShown = false;

SDL_Cursor* makeTransparentCursor()
{
    static Uint8 data[16 * 8 / 8] = {};
    static Uint8 mask[16 * 8 / 8] = {};
    return SDL_CreateCursor(data, mask, 16, 8, 8, 0);
}

} // namespace

void useOwnCursor()
{
    arrowShown = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (systemArrow == nullptr)
        systemArrow = SDL_GetCursor();
    if (transparentCursor == nullptr)
        transparentCursor = makeTransparentCursor();
    if (transparentCursor != nullptr)
        SDL_SetCursor(transparentCursor);
}

void useSystemCursor()
{
    // The arrow needs a window to show in.
    if (SDL_GetVideoSurface() == nullptr)
        return;
    if (arrowShown || (ownCursorActive && !hostPaused))
        return;
    if (systemArrow != nullptr)
        SDL_SetCursor(systemArrow);
    arrowShown = true;
}

void forgetCursors()
{
    // Cursors of an ended SDL session belong to its closed display; they cannot be freed now.
    systemArrow = nullptr;
    transparentCursor = nullptr;
    arrowShown = false;
}

bool systemCursorShown()
{
    return arrowShown;
}
