/*
 * Plays an effect only when sound is enabled, unmuted and available.
 */
#include "game/GameCanvas.h"
#include "host/HostSound.h"

void GameCanvas::playSoundEffect(std::int32_t effect, std::int32_t loops)
{
    if ((options & OPT_SOUND) != 0 && !muted && hasSound)
        playSoundSlot(effect, loops);
}
