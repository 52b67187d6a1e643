/*
 * Sets up the canvas at the first paint and moves windows and the field between screens. Two
 * motions are kept apart: stepSlide shifts the menu or dialog window sideways through slideX and
 * slideY, timed by now, while the transition clock, timed by the game time, drives shakeY. The
 * clock has to be stepped before drawTransition, which scales shakeY by the elapsed share.
 */
#include "game/GameCanvas.h"
#include "host/HostShared.h"
#include "microedition/lcdui/Image.h"

using namespace qcl::lang;
using namespace javax::microedition::lcdui;

namespace {

constexpr std::int32_t SOUND_SLIDE_OUT = 1;
constexpr std::int32_t SOUND_SLIDE_IN = 12;

} // namespace

void GameCanvas::paint(const GraphicsPtr& g)
{
    screenGraphics = g;
    // Runs while there is no buffer image, so the layout is known before render needs it; a canvas
    // size of -1 takes the screen's size.
    if (bufferImage == nullptr) {
        screenHeight = getHeight();
        screenWidth = getWidth();
        if (canvasWidth == -1)
            canvasWidth = screenWidth;
        if (canvasHeight == -1)
            canvasHeight = screenHeight;
        computeLayout(canvasWidth, canvasHeight);
        slidesEnabled = true;
        screenSettled = true;
        bufferImage = Image::createImage(screenWidth, screenHeight);
        backImage = bufferImage;
        graphics = screenGraphics;
        bufferGraphics = screenGraphics;
        preloadResources();
    }
    render(g);
}

void GameCanvas::stepSlide()
{
    const std::int64_t t = now;
    if (redrawBackground) {
        if (slideTime > 1)
            playSoundEffect(slideOutPending ? SOUND_SLIDE_OUT : SOUND_SLIDE_IN, 0);
        slideOutDone = false;
        slideRunning = true;
        slideStartTime = t;
        // These offsets put the popup just outside the view: with viewX 0, viewWidth 240, popupX
        // 20 and popupWidth 200, 220 sets its left edge on 240 and -220 its right edge on 0.
        const std::int32_t outRight = viewX + viewWidth - popupX;
        const std::int32_t outLeft = viewX - popupX - popupWidth;
        if (!slideOutPending) {
            setSlideTargetA(slideBackward ? outLeft : outRight, 0);
            setSlideTargetB(0, 0);
        } else {
            setSlideTargetA(0, 0);
            setSlideTargetB(state == STATE_LEVEL_INFO || slideBackward ? outRight : outLeft, 0);
        }
    }
    const std::int64_t elapsed = t - slideStartTime;
    std::int32_t px = slideEndX;
    std::int32_t py = slideEndY;
    if (elapsed >= slideTime) {
        if (slideOutPending) {
            slideOutDone = true;
            redrawBackground = true;
            updateMenuCommands();
        }
        slideOutPending = false;
    } else {
        const DintArrayPtr position = slideOffset(elapsed, slideTime);
        px = position->data[0];
        py = position->data[1];
        slideRunning = true;
    }
    if (slideRunning) {
        slideX = px;
        slideY = py;
    }
    if (px == slideEndX && py == slideEndY) {
        slideRunning = false;
        if (redrawBackground)
            slideArrived = true;
    }
}

void GameCanvas::stepTransitionClock()
{
    if (transitionStart == -1) {
        transitionStart = getGameTime();
        transitionTime = TRANSITION_TIME;
    }
    if (!transitionDone) {
        transitionElapsed = getGameTime() - transitionStart;
        if (transitionElapsed >= transitionTime) {
            // Capped so that the elapsed share ends at exactly one and the motion stops on its end
            // point, however late the last frame comes.
            transitionElapsed = transitionTime;
            transitionDone = true;
        }
    }
}

void GameCanvas::drawTransition(const GraphicsPtr& g)
{
    if (state == STATE_SLIDE_OUT) {
        shakeX = 0;
        shakeY
            = static_cast<std::int32_t>((fieldHeight - (pileTop >> 16)) * transitionElapsed / transitionTime);
        drawPanel(g, true);
    } else if (state == STATE_SLIDE_IN) {
        gameTime = 0;
        drawPanel(g, redrawBackground);
        if (transitionElapsed > 0) {
            shakeX = 0;
            const std::int64_t pile = (fieldY + static_cast<std::int64_t>(worldScale) * pileTop) >> 16;
            const std::int64_t h = fieldHeight - pile;
            // Falls from h to 0 as the field arrives: with h at 200, half of TRANSITION_TIME gives
            // 200 - 100 = 100.
            shakeY = static_cast<std::int32_t>(h + (-h * transitionElapsed) / TRANSITION_TIME);
        }
        if (transitionDone) {
            startFieldCols = fieldCols;
            paintBackground(g);
        }
        drawPanel(g, true);
    } else if (state == STATE_GAME_END) {
        shakeX = 0;
        shakeY = static_cast<std::int32_t>(fieldHeight * transitionElapsed / transitionTime);
        // Leaves the window offset two screen widths to the right, so a window drawn with it stays
        // out of view until a slide sets a new offset.
        slideY = 0;
        slideX = 2 * screenWidth;
        drawPanel(g, true);
    }
}
