/*
 * Paints the game screen in layers and draws the skin around the grid from named box pictures.
 * drawPanel goes from background to field to panel box to HUD, so later layers cover earlier ones;
 * outside the play screens it paints the background alone.
 */
#include "game/GameCanvas.h"

using namespace javax::microedition::lcdui;

namespace {

void drawNamedBox(
    const GraphicsPtr& g, const char* name, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    GameCanvas::drawBox(g, GameCanvas::getResource(name), x, y, w, h, nullptr);
}

} // namespace

void GameCanvas::clipToView(const GraphicsPtr& g)
{
    g->setClip(viewX, viewY, viewWidth, viewHeight);
}

void GameCanvas::drawPanel(const GraphicsPtr& g, bool full)
{
    clipToView(g);
    paintBackground(g);
    if (isPlayScreen(state)) {
        // The selected level slides out over the background alone.
        if (!(state == STATE_SLIDE_OUT && showSelectedLevel)) {
            paintField(g);
            paintHandHints(g, fieldX + shakeX, fieldY + shakeY, animators);
        }
        drawNamedBox(g, "panel", viewX, viewY, viewWidth, viewHeight);
        drawHud(g, full);
    }
    clipToView(g);
}

void GameCanvas::drawFrameBars(const GraphicsPtr& g, std::int32_t inset)
{
    const std::int32_t topHeight = gridY - innerY;
    const std::int32_t bottomY = gridY + gridHeight;
    const std::int32_t bottomHeight = innerY + innerHeight - bottomY;
    drawNamedBox(g, "topbg", innerX, innerY, innerWidth, topHeight);
    drawNamedBox(g, "bottombg", innerX, bottomY, innerWidth, bottomHeight);
    drawNamedBox(g, "top", gridX + inset, innerY, gridWidth - 2 * inset, topHeight);
    drawNamedBox(g, "bottom", gridX + inset, bottomY, gridWidth - 2 * inset, bottomHeight);
}

// The side pieces reach over the grid by inset, and the top and bottom pieces are shorter by as
// much at each end, so their edges still meet. With innerX 0, gridX 20, gridWidth 100 and inset 5,
// left ends at 25, top runs from 25 to 115 and right starts at 115.
void GameCanvas::drawSkinFrame(const GraphicsPtr& g, std::int32_t inset)
{
    drawFrameBars(g, inset);
    drawNamedBox(g, "left", innerX, gridY, gridX - innerX + inset, gridHeight);
    const std::int32_t rightX = gridX + gridWidth - inset;
    drawNamedBox(g, "right", rightX, gridY, innerX + innerWidth - rightX, gridHeight);
}
