#include "host/HostSound.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/HostFileSource.h"
#include "host/HostPaths.h"
#include "host/HostStandardError.h"
#include "host/HostState.h"
#include "io/FileSystem.h"

Mix_Chunk* soundChunks[SOUND_SLOT_COUNT];
int soundChannels[SOUND_SLOT_COUNT] = { -1 };
Mix_Music* musicTrack = nullptr;
int audioOpen = 0;
int mixerFrequency = 44100;
Uint16 mixerFormat = AUDIO_S16LSB;
int mixerChannels = 2;

namespace {

constexpr int MAX_VOLUME = 255;
// The first load has tried the device: a device that failed is not tried again on every load.
bool audioTried = false;

bool isSlot(int slot)
{
    return slot >= 0 && slot < SOUND_SLOT_COUNT;
}

bool isEffectSlot(int slot)
{
    return slot >= 0 && slot < MUSIC_SLOT;
}

// Copies path into name with its last three characters replaced by "ogg"; false, with name
// untouched, when the path is too short to have them or too long for the buffer.
bool makeOggName(char (&name)[MAX_SOUND_PATH + 1], const char* path)
{
    const std::size_t length = std::strlen(path);
    if (length < 3 || length > MAX_SOUND_PATH)
        return false;
    std::memcpy(name, path, length - 3);
    std::memcpy(name + length - 3, "ogg", 4);
    return true;
}

// Sound names come from the settings file: a relative one must stay under the program's folder.
bool leavesItsFolder(const char* name)
{
    for (const char* part = name; *part != '\0';) {
        const std::size_t length = std::strcspn(part, "/");
        if (length == 2 && part[0] == '.' && part[1] == '.')
            return true;
        part += length;
        while (*part == '/')
            ++part;
    }
    return false;
}

// One line for the whole run, however often the device is tried.
void reportNoSound(const char* reason)
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    std::fprintf(stderr, "No sound device (%s): the game plays without sound.\n", reason);
}

void openAudio()
{
    audioTried = true;
    // Without a device the mixer stays closed: after an earlier close its channels are freed,
    // and no call may reach them.
    if (quietly([] { return Mix_OpenAudio(mixerFrequency, mixerFormat, mixerChannels, MIXER_CHUNK_SIZE); })
        < 0) {
        reportNoSound(Mix_GetError());
        return;
    }
    Mix_QuerySpec(&mixerFrequency, &mixerFormat, &mixerChannels);
    audioOpen = 1;
}

// One line on stderr for music that did not load, "name: what is wrong"; the same name is told
// once, however often the game asks for it again.
void reportMusicFault(const char* name, const std::string& fault)
{
    static std::string reported;
    if (reported == name)
        return;
    reported = name;
    tellFileFault(name, fault + "; the game plays without music");
}

int loadMusic(const char* name)
{
    if (musicTrack != nullptr) {
        Mix_FreeMusic(musicTrack);
        musicTrack = nullptr;
    }
    int code = 0;
    const std::string path = programFilePath(name);
    SDL_RWops* source = openFileSource(path.c_str(), &code);
    if (source == nullptr) {
        // Any other file the words name is shown as the name shows this one.
        reportMusicFault(name, qcl::io::openFaultText(path, code, path.size() - std::strlen(name)));
        return -1;
    }
    // The music reads its file while it plays: it owns the stream, which Mix_FreeMusic closes
    // (and a failed load at once). The name ends in "ogg", as Mix_LoadMUS would guess from it.
    musicTrack = Mix_LoadMUSType_RW(source, MUS_OGG, 1);
    if (musicTrack == nullptr) {
        reportMusicFault(name, "the file cannot be played as music");
        return -1;
    }
    return 0;
}

int loadEffect(const char* name, int slot)
{
    if (soundChunks[slot] != nullptr) {
        Mix_FreeChunk(soundChunks[slot]);
        soundChunks[slot] = nullptr;
    }
    int code = 0;
    SDL_RWops* source = openFileSource(programFilePath(name).c_str(), &code);
    if (source == nullptr)
        return -1;
    soundChunks[slot] = Mix_LoadWAV_RW(source, 1);
    return soundChunks[slot] != nullptr ? 0 : -1;
}

} // namespace

void startAudio()
{
    if (quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) < 0)
        reportNoSound(SDL_GetError());
}

int loadSoundSlot(const char* path, int slot)
{
    char name[MAX_SOUND_PATH + 1];
    if (!isSlot(slot) || path == nullptr || !makeOggName(name, path) || leavesItsFolder(name))
        return -1;
    if (!audioTried)
        openAudio();
    return slot == MUSIC_SLOT ? loadMusic(name) : loadEffect(name, slot);
}

void playSoundSlot(int slot, int loops)
{
    if (audioOpen == 0 || !isSlot(slot))
        return;
    if (slot == MUSIC_SLOT) {
        if (musicTrack != nullptr)
            Mix_PlayMusic(musicTrack, loops);
        return;
    }
    soundChannels[slot]
        = soundChunks[slot] != nullptr ? Mix_PlayChannelTimed(-1, soundChunks[slot], loops, -1) : -1;
}

void stopSoundSlot(int slot)
{
    if (audioOpen == 0 || !isSlot(slot))
        return;
    if (slot == MUSIC_SLOT)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(soundChannels[slot]);
}

void freeSoundSlot(int slot)
{
    if (audioOpen == 0 || !isEffectSlot(slot) || soundChunks[slot] == nullptr)
        return;
    Mix_FreeChunk(soundChunks[slot]);
    soundChunks[slot] = nullptr;
}

void setSoundSlotVolume(int slot, int volume)
{
    if (audioOpen == 0 || !isSlot(slot))
        return;
    const int mixerVolume = volume * MIX_MAX_VOLUME / MAX_VOLUME;
    if (slot == MUSIC_SLOT)
        Mix_VolumeMusic(mixerVolume);
    else if (soundChunks[slot] != nullptr)
        // The chunk's own volume reaches every channel that plays it, now and later, where a
        // channel's volume would reach only the one channel the slot used last.
        Mix_VolumeChunk(soundChunks[slot], mixerVolume);
}

void pauseAudio()
{
    if (audioOpen == 0)
        return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void resumeAudio()
{
    if (audioOpen == 0)
        return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

void closeSoundSlots()
{
    // Music loads without a device as well; only an open mixer has channels to halt.
    if (audioOpen != 0) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (int slot = 0; slot < MUSIC_SLOT; ++slot) {
        if (soundChunks[slot] != nullptr)
            Mix_FreeChunk(soundChunks[slot]);
        soundChunks[slot] = nullptr;
        soundChannels[slot] = slot == 0 ? -1 : 0;
    }
    if (musicTrack != nullptr)
        Mix_FreeMusic(musicTrack);
    musicTrack = nullptr;
    if (audioOpen != 0)
        Mix_CloseAudio();
    audioOpen = 0;
    audioTried = false;
}
