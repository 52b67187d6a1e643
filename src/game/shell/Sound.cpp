#include "game/GameCanvas.h"
#include "host/HostSound.h"
#include "lang/DInteger.h"

using namespace qcl::lang;

SoundSlots hostSoundSlots()
{
    return SoundSlots { loadSoundSlot, playSoundSlot, stopSoundSlot, freeSoundSlot, setSoundSlotVolume };
}

SoundSlots GameCanvas::soundSlots = hostSoundSlots();

void GameCanvas::playSoundEffect(std::int32_t effect, std::int32_t loops)
{
    if ((options & OPT_SOUND) != 0 && !muted && hasSound)
        soundSlots.play(effect, loops);
}

void GameCanvas::playMusic()
{
    if (musicTrack != loadedMusicTrack || musicPending) {
        // The host loads the Ogg Vorbis file of the same name.
        const DStringPtr name = "res/music/" + DInteger::toString(musicTrack) + ".m4a";
        soundSlots.load(name->toCString(), MUSIC_SOUND_SLOT);
        soundSlots.setVolume(MUSIC_SOUND_SLOT, musicVolume);
        soundSlots.play(MUSIC_SOUND_SLOT, LOOP_FOREVER);
    }
    loadedMusicTrack = musicTrack;
}

void GameCanvas::stopMusic()
{
    if (loadedMusicTrack == -1)
        return;
    soundSlots.stop(MUSIC_SOUND_SLOT);
    soundSlots.release(MUSIC_SOUND_SLOT);
}

void GameCanvas::applyVolumes()
{
    if (!hasSound || currentMenu == nullptr)
        return;
    // A tree without the sliders (the language list of the first start) keeps the volumes.
    const MenuPtr musicSlider = currentMenu->findById(CMD_MUSIC_VOLUME);
    if (musicSlider != nullptr)
        musicVolume = musicSlider->sliderValue;
    const MenuPtr sfxSlider = currentMenu->findById(CMD_SFX_VOLUME);
    if (sfxSlider != nullptr)
        sfxVolume = sfxSlider->sliderValue;
    if (musicVolume != appliedMusicVolume)
        soundSlots.setVolume(MUSIC_SOUND_SLOT, musicVolume);
    if (sfxVolume != appliedSfxVolume) {
        for (std::int32_t slot = 0; slot < VOLUME_EFFECT_SLOTS; ++slot)
            soundSlots.setVolume(slot, sfxVolume);
    }
    appliedMusicVolume = musicVolume;
    appliedSfxVolume = sfxVolume;
}

void GameCanvas::startPendingMusic()
{
    if (musicTrack != 1)
        musicPending = true;
    if (musicPending && musicPendingSince == 0)
        musicPendingSince = now;
    if (!(isPopupState(state) || state == STATE_MENU) || !musicPending
        || now - musicPendingSince <= MUSIC_DELAY)
        return;
    musicTrack = 1;
    stopMusic();
    const bool quietState = state == STATE_LOADING || state == STATE_SPLASH || state == STATE_PAUSED;
    if ((options & OPT_MUSIC) != 0 && !muted && !quietState && pendingState != STATE_PAUSED)
        playMusic();
    musicPending = false;
    musicPendingSince = 0;
}
