#ifndef PELLUMO_HOST_HOSTINPUT_H
#define PELLUMO_HOST_HOSTINPUT_H

// Keyboard input as the game receives it: MIDP key codes from SDL 1.2 key symbols.

// MIDP key codes the host sends. The game actions double as key codes because the canvas
// answers a key code's game action with the code itself.
enum HostKeyCode {
    KEY_CODE_NONE = 0,
    KEY_CODE_UP = 1,
    KEY_CODE_LEFT = 2,
    KEY_CODE_RIGHT = 5,
    KEY_CODE_DOWN = 6,
    KEY_CODE_FIRE = 8,
    // The less-than sign: delete in name entry.
    KEY_CODE_DELETE = 60,
    KEY_CODE_SOFT_LEFT = -6,
    KEY_CODE_SOFT_RIGHT = -7,
};

// The code of a mapped key (arrows, Enter, Backspace, Escape, F1, F2); 0 for any other symbol.
int mapSdlKey(int symbol);

// The code a key-down sends: the mapped code, else the key's character when it is printable
// ASCII, else 0. The code is remembered for the key so that its release sends the same one.
int keyDownCode(int symbol, unsigned unicode);

// The code a key-up sends: the code its press sent; for a key whose press was not seen, the
// mapped code. SDL 1.2 key-ups carry no character, hence the memory.
int keyUpCode(int symbol);

// Forgets every remembered press.
void clearKeyMemory();

// The key's press went to the host (Alt+Enter): its release sends nothing.
void swallowKeyRelease(int symbol);

// Sends the release of every key whose press the game got, and forgets them all.
void releaseHeldKeys();

#endif
