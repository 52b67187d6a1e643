#include "host/HostInput.h"

#include <SDL/SDL.h>

#include "host/HostState.h"

namespace {

// The code each key's press sent, by SDL key symbol; 0 when none is held.
int pressedCodes[SDLK_LAST];
// Marks a key whose press went to the host itself: its release sends nothing.
constexpr int KEY_CODE_SWALLOWED = -1000;

bool isKeySymbol(int symbol)
{
    return symbol >= 0 && symbol < SDLK_LAST;
}

// Only printable ASCII reaches the game as a character: control characters would collide with
// the game-action codes (Ctrl+A gives 1, which is "up"), and cutting wider characters to seven
// bits would type a different letter (U+00E9 would become 'i').
int characterCode(unsigned unicode)
{
    return unicode >= 0x20 && unicode <= 0x7E ? static_cast<int>(unicode) : KEY_CODE_NONE;
}

} // namespace

int mapSdlKey(int symbol)
{
    switch (symbol) {
    case SDLK_UP:
        return KEY_CODE_UP;
    case SDLK_DOWN:
        return KEY_CODE_DOWN;
    case SDLK_RIGHT:
        return KEY_CODE_RIGHT;
    case SDLK_LEFT:
        return KEY_CODE_LEFT;
    case SDLK_RETURN:
        return KEY_CODE_FIRE;
    case SDLK_BACKSPACE:
        return KEY_CODE_DELETE;
    case SDLK_ESCAPE:
    case SDLK_F1:
        return KEY_CODE_SOFT_LEFT;
    case SDLK_F2:
        return KEY_CODE_SOFT_RIGHT;
    default:
        return KEY_CODE_NONE;
    }
}

int keyDownCode(int symbol, unsigned unicode)
{
    int code = mapSdlKey(symbol);
    if (code == KEY_CODE_NONE)
        code = characterCode(unicode);
    if (isKeySymbol(symbol))
        pressedCodes[symbol] = code;
    return code;
}

int keyUpCode(int symbol)
{
    if (!isKeySymbol(symbol))
        return mapSdlKey(symbol);
    const int code = pressedCodes[symbol];
    pressedCodes[symbol] = KEY_CODE_NONE;
    if (code == KEY_CODE_SWALLOWED)
        return KEY_CODE_NONE;
    return code != KEY_CODE_NONE ? code : mapSdlKey(symbol);
}

void swallowKeyRelease(int symbol)
{
    if (isKeySymbol(symbol))
        pressedCodes[symbol] = KEY_CODE_SWALLOWED;
}

void releaseHeldKeys()
{
    for (int& code : pressedCodes) {
        const int held = code;
        code = KEY_CODE_NONE;
        if (held != KEY_CODE_NONE && held != KEY_CODE_SWALLOWED)
            gameKeyReleased(held);
    }
}

void clearKeyMemory()
{
    for (int& code : pressedCodes)
        code = KEY_CODE_NONE;
}
