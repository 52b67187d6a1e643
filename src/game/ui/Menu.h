#ifndef PELLUMO_GAME_UI_MENU_H
#define PELLUMO_GAME_UI_MENU_H

#include <cstdint>

#include "lang/DClass.h"
#include "lang/DObject.h"
#include "lang/DString.h"
#include "microedition/lcdui/Graphics.h"

class Menu;
using MenuPtr = qcl::lang::DPtr<Menu, qcl::lang::DObjectPtr>;

// One node of a menu tree: a menu, a submenu or an item. A node's children are its items.
class Menu : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "Menu";

    static constexpr std::int32_t MENU_FLAG_MESSAGE = 2;
    static constexpr std::int32_t MENU_FLAG_CHECKED = 4;
    static constexpr std::int32_t MENU_FLAG_UNCHECKED = 8;
    static constexpr std::int32_t MENU_FLAG_BACK = 32;
    static constexpr std::int32_t MENU_FLAG_SKIP = 64;
    static constexpr std::int32_t MENU_FLAG_SLIDER = 128;

    static constexpr std::int32_t ROW_HEIGHT = 35;
    static constexpr std::int32_t SCROLL_UP_INDEX = 1001;
    static constexpr std::int32_t SCROLL_DOWN_INDEX = 1002;

    Menu();
    ~Menu() override;

    qcl::lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;

    // Navigation acts on the children of the root's current node.
    // Moves the selection by b (or a when b is 0), passing over skipped children, wrapping.
    virtual void moveSelection(std::int32_t a, std::int32_t b);
    virtual MenuPtr findById(std::int32_t id);
    virtual void selectById(std::int32_t id);
    virtual void selectIndex(std::int32_t index);
    virtual void applyOptionBits(std::int32_t word);
    virtual std::int32_t collectOptionBits(std::int32_t word);
    virtual void setCurrent(const MenuPtr& node);
    // Opens a submenu, flips a toggle, goes back: in that order, on the selected child.
    virtual void activateSelected();
    virtual MenuPtr getSelectedItem();
    virtual std::int32_t getSelectedId();
    virtual std::int32_t getSelectedIndex();
    void scrollUp();
    void scrollDown();
    // The child index, arrow index or -1 under the point, for the menu laid out in the box.
    static std::int32_t hitTest(const MenuPtr& menu, const javax::microedition::lcdui::GraphicsPtr& g,
        std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t px, std::int32_t py);
    bool isToggle() const { return (flags & (MENU_FLAG_CHECKED | MENU_FLAG_UNCHECKED)) != 0; }

    // Shared by every tree: the last hit test and the pressed and hovered rows.
    static std::int32_t hitIndex;
    static std::int32_t hitX, hitY;
    static std::int32_t pressedIndex;
    static std::int32_t hoverIndex;
    static std::int32_t contentHeight;

    std::int32_t flags = 0;
    qcl::lang::DStringPtr label;
    qcl::lang::DStringPtr text;
    std::int32_t id = 0;
    std::int32_t selectedIndex = 0;
    std::int32_t firstShown = 0;
    std::int32_t lastShown = 0;
    std::int32_t index = 0;
    std::int32_t lastIndex = 0;
    std::int32_t dragX = 0, dragY = 0;
    qcl::lang::DStringPtr onText, offText;
    std::int32_t wrapWidth = 0, wrapHeight = 0;
    MenuPtr parent;
    MenuPtr next;
    MenuPtr firstChild;
    std::int32_t optionBit = 0;
    std::int32_t sliderValue = 255;
    MenuPtr current;
    MenuPtr shownCurrent;
    std::int32_t options = 0;
    std::int32_t shownOptions = 0;

private:
    MenuPtr childAt(std::int32_t childIndex);
};

#endif
