#include "game/GameCanvas.h"

bool GameCanvas::isPopupState(std::int32_t screen)
{
    // 11 is no state's value but counts as a window.
    return screen == STATE_PAUSED || (screen >= STATE_TEXT && screen <= STATE_LEVEL_INFO);
}
