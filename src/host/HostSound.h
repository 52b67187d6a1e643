#ifndef PELLUMO_HOST_HOSTSOUND_H
#define PELLUMO_HOST_HOSTSOUND_H

// Sound slots over SDL_mixer: the game addresses effects by slots 0 to 30 and its one music
// track by slot 31. The first load opens the audio device; until then every other slot
// function does nothing.

#include <SDL/SDL_mixer.h>

constexpr int SOUND_SLOT_COUNT = 32;
constexpr int MUSIC_SLOT = 31;
// Longest file name a slot accepts, without the terminating NUL.
constexpr int MAX_SOUND_PATH = 1023;

// The effect loaded into each slot (entries 0 to 30 used).
extern Mix_Chunk* soundChunks[SOUND_SLOT_COUNT];
// The mixer channel each slot was last started on; -1 (every channel) for slot 0 before its
// first play.
extern int soundChannels[SOUND_SLOT_COUNT];
// The music of slot 31.
extern Mix_Music* musicTrack;
// The first load has opened the audio device. A device that could not be opened is not tried
// again until closeSoundSlots; the slots then stay closed.
extern int audioOpen;
// Requested mixer format, replaced by what the device gave.
extern int mixerFrequency;
extern Uint16 mixerFormat;
extern int mixerChannels;
constexpr int MIXER_CHUNK_SIZE = 1024;

// Loads the Ogg Vorbis file of path into the slot: the last three characters of the name are
// replaced by "ogg" (res/sfx/pop.wav loads res/sfx/pop.ogg), and a relative name is taken
// under the resource root beside the program. Music that cannot be loaded is told once on
// stderr, "res/music/1.ogg: the file is missing; the game plays without music", and the slot
// stays empty. Returns 0 when the sound was loaded, -1 when it was
// not or when the slot or the name was refused (outside 0 to 31; shorter than three
// characters, longer than MAX_SOUND_PATH, or with a ".." part).
int loadSoundSlot(const char* path, int slot);
// Starts the slot; loops is SDL_mixer's loop count (0 once, -1 for ever).
void playSoundSlot(int slot, int loops);
// Halts the slot's music, or the channel that the slot's effect was last started on.
void stopSoundSlot(int slot);
// Releases an effect slot's sound; the music is never released this way.
void freeSoundSlot(int slot);
// volume 0 (silent) to 255 (full). An effect's volume applies to every channel that plays it.
void setSoundSlotVolume(int slot, int volume);

// Frees every loaded sound and closes the audio device; the slots are closed again.
void closeSoundSlots();

// Starts SDL's audio; without a device one line on stderr says so, in place of the audio
// libraries' own messages.
void startAudio();

#endif
