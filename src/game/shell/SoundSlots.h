#ifndef PELLUMO_GAME_SHELL_SOUNDSLOTS_H
#define PELLUMO_GAME_SHELL_SOUNDSLOTS_H

// The host's sound slots as the game calls them: slots 0 to 30 hold the effects, slot 31 the
// music. The game reaches them only through GameCanvas::soundSlots, which a test may point at
// recorders of its own.
struct SoundSlots {
    int (*load)(const char* path, int slot);
    void (*play)(int slot, int loops);
    void (*stop)(int slot);
    void (*release)(int slot);
    void (*setVolume)(int slot, int volume);
};

// The host's own slot functions.
SoundSlots hostSoundSlots();

#endif
