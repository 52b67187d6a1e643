#ifndef PELLUMO_MICROEDITION_LCDUI_CANVAS_H
#define PELLUMO_MICROEDITION_LCDUI_CANVAS_H

#include <cstdint>

#include "microedition/lcdui/Graphics.h"
#include "microedition/lcdui/Image.h"

namespace javax {
namespace microedition {
namespace lcdui {

// The base of a game's canvas: paints on demand into the window and receives key and pointer
// events. The event and paint operations do nothing here.
class Canvas : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "Canvas";

    Canvas();
    ~Canvas() override;

    qcl::lang::DClass* getClass() override;
    virtual bool isShown();
    // The screen image's size (the screen surface's at creation); 0 before the first repaint.
    virtual std::int32_t getWidth();
    virtual std::int32_t getHeight();
    virtual void addCommand(const qcl::lang::DObjectPtr& command);
    virtual void removeCommand(const qcl::lang::DObjectPtr& command);
    // The host delivers game actions as key codes, so a key code is its own game action.
    virtual std::int32_t getGameAction(std::int32_t keyCode);
    virtual void setFullScreenMode(bool mode);
    virtual void keyPressed(std::int32_t keyCode);
    virtual void keyRepeated(std::int32_t keyCode);
    virtual void keyReleased(std::int32_t keyCode);
    virtual void pointerPressed(std::int32_t x, std::int32_t y);
    virtual void pointerReleased(std::int32_t x, std::int32_t y);
    virtual void pointerDragged(std::int32_t x, std::int32_t y);
    virtual void paint(const GraphicsPtr& g);
    virtual void showNotify();
    virtual void hideNotify();

    // Paints the whole canvas now (the rectangle is not used). The first call opens the window.
    void repaint(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void repaint();
    // Every repaint is complete when it returns; nothing to wait for.
    void serviceRepaints();

    static qcl::lang::DObject* newInstance();
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;

    ImagePtr screenImage;
};
using CanvasPtr = qcl::lang::DPtr<Canvas, qcl::lang::DObjectPtr>;

} // namespace lcdui
} // namespace microedition
} // namespace javax

#endif
