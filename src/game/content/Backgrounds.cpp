#include "game/GameCanvas.h"

using namespace javax::microedition::lcdui;

namespace {

constexpr std::int32_t PLAY_FIELD_WIDTH = 320;
constexpr std::int32_t PLAY_FIELD_HEIGHT = 480;

} // namespace

bool GameCanvas::isPlayScreen(std::int32_t screen)
{
    return screen == STATE_PLAY || screen == STATE_LEVEL_INFO || screen == STATE_GAME_OVER
        || screen == STATE_PAUSED || screen == STATE_LEVEL_INTRO || screen == STATE_SLIDE_IN
        || screen == STATE_SLIDE_OUT;
}

// Stand-in until the backdrops are built: paints nothing, but sets the field outside the splash
// state as the backdrop painter does.
void GameCanvas::paintBackground(const GraphicsPtr&)
{
    if (state == STATE_SPLASH)
        return;
    fieldX = viewX;
    fieldY = viewY;
    fieldWidth = PLAY_FIELD_WIDTH;
    fieldHeight = PLAY_FIELD_HEIGHT;
}
