#ifndef PELLUMO_DEMO_DEMOCANVAS_H
#define PELLUMO_DEMO_DEMOCANVAS_H

#include <cstdint>

#include "microedition/lcdui/Canvas.h"

// A small test canvas in place of the game: a 320 by 480 view in the middle of the screen with a
// gradient, a grid and a tinted sprite that the arrow keys move and the mouse drags. Enter
// changes the sprite's colour, Escape (the left soft key) quits.
class DemoCanvas : public javax::microedition::lcdui::Canvas {
public:
    static constexpr const char* CLASS_NAME = "DemoCanvas";
    static constexpr int VIEW_WIDTH = 320;
    static constexpr int VIEW_HEIGHT = 480;

    DemoCanvas();

    // The virtual screen's size, from the host.
    void setScreenSize(int width, int height);
    // Moves the sprite by the held arrow keys for the time since the previous tick.
    void tick(std::int64_t nowMillis);

    void keyPressed(std::int32_t keyCode) override;
    void keyReleased(std::int32_t keyCode) override;
    void pointerPressed(std::int32_t x, std::int32_t y) override;
    void pointerDragged(std::int32_t x, std::int32_t y) override;
    void paint(const javax::microedition::lcdui::GraphicsPtr& g) override;

    // The sprite's centre in view coordinates.
    int spriteX() const { return centreX; }
    int spriteY() const { return centreY; }
    int colourIndex() const { return colour; }

private:
    int viewLeft() const { return (screenWidth - VIEW_WIDTH) / 2; }
    int viewTop() const { return (screenHeight - VIEW_HEIGHT) / 2; }
    void moveSpriteTo(int x, int y);
    void paintGround(const javax::microedition::lcdui::GraphicsPtr& g, int left, int top);
    void paintPalette(const javax::microedition::lcdui::GraphicsPtr& g, int left, int top);

    int screenWidth;
    int screenHeight;
    int centreX;
    int centreY;
    int colour;
    int heldKeys;
    std::int64_t lastTick;
    bool spriteLoaded;
    javax::microedition::lcdui::ImagePtr sprite;
};
using DemoCanvasPtr = qcl::lang::DPtr<DemoCanvas, javax::microedition::lcdui::CanvasPtr>;

#endif
