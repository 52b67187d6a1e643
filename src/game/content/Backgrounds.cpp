/*
 * Paints the picture behind every screen but the splash and cross-fades when it changes. Each
 * paint resets the clip and the field geometry, picks the menu or a level backdrop, brings the
 * fade up to date, and only then draws. The play backdrop's height on screen follows the slide
 * transitions and a short bounce, while the menu backdrop stays at the view's top.
 */
#include "game/GameCanvas.h"

using namespace qcl::lang;
using javax::microedition::lcdui::GraphicsPtr;

namespace {

constexpr int WORLD_LINK_RANGE = 1;
// The play backdrops are laid out for an image this high; they rest with their bottom on the
// view's bottom and slide down to LOW_OFFSET below the view's top.
constexpr int PLAY_BACKDROP_HEIGHT = 512;
constexpr int LOW_OFFSET = 34;
constexpr int PLAY_BACKDROPS = 3;
constexpr std::int64_t BOUNCE_TIME = 1000;
// The bounce drops the backdrop by a quarter of the slide range.
constexpr std::int64_t BOUNCE_DIVISOR = 4;
constexpr std::int64_t FADE_TIME = 500;

} // namespace

bool GameCanvas::isPlayScreen(std::int32_t screen)
{
    switch (screen) {
    case STATE_PLAY:
    case STATE_LEVEL_INFO:
    case STATE_GAME_OVER:
    case STATE_PAUSED:
    case STATE_LEVEL_INTRO:
    case STATE_SLIDE_IN:
    case STATE_SLIDE_OUT:
        return true;
    default:
        return false;
    }
}

void GameCanvas::paintBackground(const GraphicsPtr& g)
{
    if (state == STATE_SPLASH)
        return;
    g->setClip(viewX, viewY, viewWidth, viewHeight);
    fieldWidth = FIELD_WIDTH;
    fieldX = viewX;
    fieldHeight = FIELD_HEIGHT;
    fieldY = viewY;
    setWorld(fieldCols, fieldRows, WORLD_LINK_RANGE, cellSize, BLOCK_TYPE_COUNT, blockRotationFrames);
    const int menuBackdrop = getResource("bg0");
    const bool play = isPlayScreen(state);
    // Outside the play screens backgroundY keeps its last value, so a play backdrop that is fading
    // out stays where it was.
    if (play)
        backgroundY = playBackdropY();
    // Levels take the backdrops in turn, so levels 1 to 4 use offsets 0, 1, 2 and 0. The pictures
    // must therefore have consecutive indices starting at "bg1".
    backgroundIndex = play ? getResource("bg1") + (selectedLevel - 1) % PLAY_BACKDROPS : menuBackdrop;
    updateBackgroundFade();
    drawBackdrop(g, backgroundIndex, menuBackdrop, OPAQUE);
    // The old picture lies over the new one and thins out: with 250 ms left it has half of OPAQUE.
    if (previousBackgroundIndex != backgroundIndex) {
        const int alpha = static_cast<int>((backgroundFadeEnd - now) * OPAQUE / FADE_TIME);
        drawBackdrop(g, previousBackgroundIndex, menuBackdrop, alpha);
        g->setAlpha(OPAQUE);
    }
}

std::int32_t GameCanvas::playBackdropY()
{
    const std::int64_t low = viewY + LOW_OFFSET;
    const std::int64_t rest = viewY + viewHeight - PLAY_BACKDROP_HEIGHT;
    const std::int64_t range = low - rest;
    // A slide of no length counts as done rather than dividing by 0.
    const std::int64_t slid = transitionTime > 0 ? range * transitionElapsed / transitionTime : range;
    if (state == STATE_SLIDE_IN)
        return static_cast<std::int32_t>(low - slid);
    if (state == STATE_SLIDE_OUT)
        return static_cast<std::int32_t>(showSelectedLevel ? low : rest + slid);
    // A bumpEndTime of -1 asks for a bounce, which starts at the first paint outside a slide.
    if (bumpEndTime == -1)
        bumpEndTime = static_cast<std::int32_t>(static_cast<std::uint32_t>(gameTime + BOUNCE_TIME));
    const std::int64_t end = bumpEndTime;
    // An end outside the next BOUNCE_TIME is not a running bounce. With a range of 66, the
    // backdrop starts 16 pixels below its rest and is 8 below it halfway through.
    if (end != 0 && gameTime <= end && end <= gameTime + BOUNCE_TIME)
        return static_cast<std::int32_t>(rest + range * (end - gameTime) / BOUNCE_TIME / BOUNCE_DIVISOR);
    bumpStrength = 0;
    return static_cast<std::int32_t>(rest);
}

void GameCanvas::updateBackgroundFade()
{
    if (backgroundIndex != previousBackgroundIndex && backgroundFadeEnd == 0)
        backgroundFadeEnd = now + FADE_TIME;
    // An end of 0 means that no fade runs. One further ahead than FADE_TIME cannot belong to this
    // clock reading, so it is dropped like an expired one.
    if (backgroundFadeEnd == 0 || backgroundFadeEnd < now || backgroundFadeEnd > now + FADE_TIME) {
        backgroundFadeEnd = 0;
        previousBackgroundIndex = backgroundIndex;
    }
}

void GameCanvas::drawBackdrop(const GraphicsPtr& g, int index, int menuBackdrop, int alpha)
{
    g->setAlpha(alpha);
    const int y = index == menuBackdrop ? viewY : backgroundY;
    drawResAt(g, index, 0, viewX, y);
}
