/*
 * Draws a test view and moves a sprite in it by keys, pointer and clock. Key events change the
 * held-key bits, the colour index or the quit flag; tick turns the held bits into movement, and
 * paint draws what the fields then hold. The sprite's centre is kept in view coordinates, so
 * pointer input subtracts the view's corner and painting adds it. Keys and pointer both move the
 * sprite through moveSpriteTo, which keeps it inside the view.
 */
#include "demo/DemoCanvas.h"

#include "host/HostShared.h"
#include "lang/DString.h"
#include "microedition/lcdui/Graphics.h"

using javax::microedition::lcdui::GraphicsPtr;
using javax::microedition::lcdui::Image;

namespace {

// The arrow and fire values equal MIDP's game actions, but are compared with the incoming key
// codes directly.
constexpr int KEY_UP = 1;
constexpr int KEY_LEFT = 2;
constexpr int KEY_RIGHT = 5;
constexpr int KEY_DOWN = 6;
constexpr int KEY_FIRE = 8;
constexpr int KEY_SOFT_LEFT = -6;

// Pixels per second of a held arrow key.
constexpr int SPEED = 240;
constexpr int GRID = 40;
constexpr int SPRITE_HALF = 16;

const std::int32_t PALETTE[] = { 0xFFD060, 0x60E0FF, 0xFF6080, 0x80FF90, 0xC090FF, 0xFFFFFF };
constexpr int PALETTE_SIZE = sizeof(PALETTE) / sizeof(PALETTE[0]);

// One bit per arrow, so several can be held at once; the 0 of other keys leaves heldKeys unchanged
// on press and release.
int keyBit(int keyCode)
{
    switch (keyCode) {
    case KEY_UP:
        return 1;
    case KEY_DOWN:
        return 2;
    case KEY_LEFT:
        return 4;
    case KEY_RIGHT:
        return 8;
    default:
        return 0;
    }
}

int clampTo(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

// The colour a fraction step / steps of the way from one 0xRRGGBB colour to another.
std::int32_t blend(std::int32_t from, std::int32_t to, int step, int steps)
{
    // Each channel is mixed alone, so a falling one cannot borrow from its neighbour: red 0x1C to
    // 0x07 at step 240 of 479 gives 28 - 10 = 18. steps must not be 0.
    std::int32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = (from >> shift) & 0xFF;
        const int b = (to >> shift) & 0xFF;
        result |= (a + (b - a) * step / steps) << shift;
    }
    return result;
}

} // namespace

DemoCanvas::DemoCanvas()
    : screenWidth(800)
    , screenHeight(600)
    , centreX(VIEW_WIDTH / 2)
    , centreY(VIEW_HEIGHT / 2)
    , colour(0)
    , heldKeys(0)
    , lastTick(-1)
    , spriteLoaded(false)
{
}

void DemoCanvas::setScreenSize(int width, int height)
{
    screenWidth = width;
    screenHeight = height;
}

void DemoCanvas::tick(std::int64_t nowMillis)
{
    // The first tick has no predecessor; without the -1 case the whole clock value would become a
    // jump.
    const std::int64_t elapsed = lastTick < 0 ? 0 : nowMillis - lastTick;
    lastTick = nowMillis;
    // Whole pixels: 16 ms gives 3840 / 1000 = 3.
    const int step = static_cast<int>(elapsed * SPEED / 1000);
    // Opposite arrows held together cancel out.
    const int dx = ((heldKeys & 8) != 0 ? step : 0) - ((heldKeys & 4) != 0 ? step : 0);
    const int dy = ((heldKeys & 2) != 0 ? step : 0) - ((heldKeys & 1) != 0 ? step : 0);
    moveSpriteTo(centreX + dx, centreY + dy);
}

void DemoCanvas::keyPressed(std::int32_t keyCode)
{
    heldKeys |= keyBit(keyCode);
    if (keyCode == KEY_FIRE)
        colour = (colour + 1) % PALETTE_SIZE;
    if (keyCode == KEY_SOFT_LEFT)
        quitRequested = 1;
}

void DemoCanvas::keyReleased(std::int32_t keyCode)
{
    heldKeys &= ~keyBit(keyCode);
}

void DemoCanvas::pointerPressed(std::int32_t x, std::int32_t y)
{
    moveSpriteTo(x - viewLeft(), y - viewTop());
}

void DemoCanvas::pointerDragged(std::int32_t x, std::int32_t y)
{
    moveSpriteTo(x - viewLeft(), y - viewTop());
}

void DemoCanvas::moveSpriteTo(int x, int y)
{
    // The centre stays within 16 to 304 across and 16 to 464 down, so the 32-pixel square around
    // it never leaves the view.
    centreX = clampTo(x, SPRITE_HALF, VIEW_WIDTH - SPRITE_HALF);
    centreY = clampTo(y, SPRITE_HALF, VIEW_HEIGHT - SPRITE_HALF);
}

void DemoCanvas::paintGround(const GraphicsPtr& g, int left, int top)
{
    // A vertical gradient, one line a row.
    for (int row = 0; row < VIEW_HEIGHT; ++row) {
        // Dividing by 479 lets the last row reach the end colour exactly.
        g->setColor(blend(0x1C3A6E, 0x070E22, row, VIEW_HEIGHT - 1));
        g->drawLine(left, top + row, left + VIEW_WIDTH - 1, top + row);
    }
    g->setColor(0x284C88);
    for (int x = GRID; x < VIEW_WIDTH; x += GRID)
        g->drawLine(left + x, top, left + x, top + VIEW_HEIGHT - 1);
    for (int y = GRID; y < VIEW_HEIGHT; y += GRID)
        g->drawLine(left, top + y, left + VIEW_WIDTH - 1, top + y);
    // A diagonal from the sprite to the view's top-left corner.
    g->setColor(0x5A8AD0);
    g->drawLine(left, top, left + centreX, top + centreY);
}

void DemoCanvas::paintPalette(const GraphicsPtr& g, int left, int top)
{
    const int size = 28;
    const int gap = 12;
    // Six swatches and five gaps take 6 * 28 + 5 * 12 = 228 pixels, which leaves 46 on either
    // side.
    const int width = PALETTE_SIZE * size + (PALETTE_SIZE - 1) * gap;
    const int x0 = left + (VIEW_WIDTH - width) / 2;
    const int y0 = top + VIEW_HEIGHT - size - 20;
    // A translucent strip under the swatches.
    g->setAlpha(128);
    g->setColor(0x000000);
    g->fillRect(left, y0 - 10, VIEW_WIDTH, size + 20);
    g->setAlpha(255);
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        const int x = x0 + i * (size + gap);
        if (i == colour) {
            g->setColor(0xFFFFFF);
            // The swatch drawn next covers the middle and leaves a 3-pixel white border.
            g->fillRect(x - 3, y0 - 3, size + 6, size + 6);
        }
        g->setColor(PALETTE[i]);
        g->fillRect(x, y0, size, size);
    }
}

void DemoCanvas::paint(const GraphicsPtr& g)
{
    if (!spriteLoaded) {
        sprite = Image::createImage(qcl::lang::DStringPtr("/res/pc/icon.png"));
        // Set after the load, so a load that throws is tried again at the next paint.
        spriteLoaded = true;
    }
    const int left = viewLeft();
    const int top = viewTop();
    g->setClip(left, top, VIEW_WIDTH, VIEW_HEIGHT);
    paintGround(g, left, top);
    paintPalette(g, left, top);
    // The colour tints the sprite drawn after it.
    g->setColor(PALETTE[colour]);
    g->drawImage(sprite, left + centreX - SPRITE_HALF, top + centreY - SPRITE_HALF, 0);
    g->setAlpha(255);
}
