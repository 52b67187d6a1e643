/*
 * Draws one frame for the current state and advances the slide and transition animations on the
 * way. render paints the splash or the play field, then the menu, steps the transition clock and
 * the slide, paints the dialogs, and ends with the frame rate and the drag control on top.
 * redrawBackground asks for a layout pass before drawing and screenSettled holds the slide back;
 * both are cleared when the frame ends. The menu window and the dialogs share one slide offset.
 */
#include "game/GameCanvas.h"

using namespace qcl::lang;
using namespace qcl::util;
using namespace javax::microedition::lcdui;

namespace {

constexpr std::int32_t TXT_PLAY_SELECT_SOFTKEY = 22;
constexpr std::int32_t TXT_PLAY_BACK_SOFTKEY = 41;
constexpr std::int32_t CURSOR_COMPACT_FRAME = 2;
// Below this cell size the floating texts are kept to the grid box's columns.
constexpr std::int32_t SMALL_CELL = 10;

void drawSplash(const GraphicsPtr& g)
{
    const DVectorPtr splashes = GameCanvas::getSettingList("splashes");
    if (splashes == nullptr || GameCanvas::splashIndex < 0 || GameCanvas::splashIndex >= splashes->size())
        return;
    const std::int32_t res
        = GameCanvas::getResource(ptrCast<DStringPtr>(splashes->elementAt(GameCanvas::splashIndex)));
    if (res == -1)
        return;
    g->setClip(GameCanvas::viewX, GameCanvas::viewY, GameCanvas::viewWidth, GameCanvas::viewHeight);
    GameCanvas::drawBox(
        g, res, GameCanvas::viewX, GameCanvas::viewY, GameCanvas::viewWidth, GameCanvas::viewHeight, nullptr);
}

void drawPlay(const GraphicsPtr& g)
{
    using GC = GameCanvas;
    GC::drawPanel(g, true);
    if (GC::redrawBackground) {
        GC::leftSoftkeyText = TXT_PLAY_SELECT_SOFTKEY;
        GC::rightSoftkeyText = TXT_PLAY_BACK_SOFTKEY;
    }
    // drawPanel ends with the clip on the whole view, so it is narrowed to the field again before
    // the effects are drawn.
    g->setClip(GC::fieldX, GC::fieldY, GC::fieldWidth, GC::fieldHeight);
    if ((GC::options & GC::OPT_SPECIAL_FX) != 0)
        GC::paintDebris(g, GC::fieldX, GC::fieldY, GC::fieldWidth, GC::fieldHeight, GC::framesPerSecond,
            GC::now, GC::popped, GC::debris);
    GC::drawRemovalEffects(g, GC::fieldX, GC::fieldY, GC::fieldWidth, GC::fieldHeight, GC::redrawBackground,
        GC::cellSize, GC::now, GC::removalEffects, GC::popped);
    if (GC::cellSize < SMALL_CELL)
        g->setClip(GC::gridX, GC::fieldY, GC::gridWidth, GC::fieldHeight);
    else
        g->setClip(GC::fieldX, GC::fieldY, GC::fieldWidth, GC::fieldHeight);
    GC::drawFloatingTexts(g, GC::floatingTexts, GC::gameTime);
    if (GC::compactLayout)
        GC::drawRes(g, GC::getResource("cursor"), CURSOR_COMPACT_FRAME, GC::viewX, GC::viewY, GC::viewWidth,
            GC::viewHeight, GC::ANCHOR_BOTTOM | GC::ANCHOR_LEFT);
}

// Gives the direction of d, with a dead zone around zero that leaves out the threshold itself: for
// a threshold of 8, 7 gives 0, 8 gives 1 and -8 gives -1.
std::int32_t signOutside(std::int32_t d, std::int32_t threshold)
{
    if (d > -threshold && d < threshold)
        return 0;
    return d < 0 ? -1 : 1;
}

// The drag control of the second game mode: the anchor, and the pointer with its direction.
void drawDragControl(const GraphicsPtr& g)
{
    using GC = GameCanvas;
    const std::int32_t control = GC::getResource("control");
    const std::int32_t half = GC::cellSize / 2;
    const std::int32_t sx = signOutside(GC::pointerX - GC::dragAnchorX, half);
    const std::int32_t sy = signOutside(GC::pointerY - GC::dragAnchorY, half);
    GC::drawMapFrame(g, control, 0, GC::dragAnchorX, GC::dragAnchorY);
    if (GC::pointerTarget >= 0)
        return;
    GC::drawMapFrame(g, control, 1, GC::pointerX, GC::pointerY);
    // Frames by (sx + 1) + 3 (sy + 1); 0 for the centre, which shows all four straight arrows.
    static constexpr std::int32_t DIRECTION_FRAMES[9] = { 6, 4, 7, 2, 0, 3, 8, 5, 9 };
    // With the pointer to the right of the anchor and level with it, sx is 1 and sy 0, so index 5
    // picks frame 3.
    const std::int32_t frame = DIRECTION_FRAMES[(sx + 1) + 3 * (sy + 1)];
    if (frame != 0) {
        GC::drawMapFrame(g, control, frame, GC::pointerX, GC::pointerY);
        return;
    }
    for (std::int32_t straight = 2; straight <= 5; ++straight)
        GC::drawMapFrame(g, control, straight, GC::pointerX, GC::pointerY);
}

// Where the menu window and the dialogs are drawn: at the slide offset, or in place while slides
// are off (the offset then keeps whatever it last was, 1000 at start-up).
std::int32_t windowOffsetX()
{
    return GameCanvas::slidesEnabled ? GameCanvas::slideX : 0;
}

std::int32_t windowOffsetY()
{
    return GameCanvas::slidesEnabled ? GameCanvas::slideY : 0;
}

} // namespace

void GameCanvas::render(const GraphicsPtr& g)
{
    g->setClip(viewX, viewY, viewWidth, viewHeight);
    if (state == STATE_SPLASH || state == STATE_LOADING)
        drawSplash(g);
    if (state == STATE_PLAY)
        drawPlay(g);
    // A settled screen cancels a pending slide-out, and the slide step below is passed over for
    // this frame, so the window stays at the offset it has.
    if (screenSettled)
        slideOutPending = false;
    if (state == STATE_MENU && currentMenu != nullptr) {
        if (slideOutPending)
            slideFromMenu = currentMenu->current;
        else
            slideToMenu = currentMenu->current;
        // The menu is laid out before the slide step because stepSlide derives its off-view
        // targets from popupX and popupWidth.
        if (redrawBackground)
            drawMenuWindow(g, 0, 0, false, false, false, true);
        drawPanel(g, true);
        drawMenuWindow(g, windowOffsetX(), windowOffsetY(), true, true, true, false);
        slideToMenu = currentMenu->current;
        if (slideOutDone)
            slideFromMenu = slideToMenu;
    }
    // The clock goes first because drawTransition reads transitionElapsed and divides by
    // transitionTime, which are set there.
    stepTransitionClock();
    drawTransition(g);
    if (!screenSettled && (isPopupState(state) || state == STATE_MENU))
        stepSlide();
    if (isPopupState(state)) {
        // While the old page slides out, previousPage is shown. When stepSlide ends that slide it
        // clears slideOutPending and sets redrawBackground, so this same frame picks targetPage
        // and lays it out.
        pageIndex = slideOutPending ? previousPage : targetPage;
        if (redrawBackground)
            drawMessageDialog(g, 0, 0, true);
        drawPanel(g, true);
        drawMessageDialog(g, windowOffsetX(), windowOffsetY(), false);
        // With the old page gone, the target becomes the page that the next slide-out will show.
        if (slideOutDone)
            previousPage = targetPage;
    }
    if (fpsVisible) {
        selectFont(getResource("font"));
        drawTextAt(g, viewX, viewY, DString::valueOf(framesPerSecond), 0);
    }
    if (state == STATE_PLAY && secondMode && dragging)
        drawDragControl(g);
    screenSettled = false;
    redrawBackground = false;
}
