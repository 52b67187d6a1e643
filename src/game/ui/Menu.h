#ifndef PELLUMO_GAME_UI_MENU_H
#define PELLUMO_GAME_UI_MENU_H

#include <cstddef>
#include <cstdint>

#include "lang/DClass.h"
#include "lang/DObject.h"
#include "lang/DString.h"
#include "microedition/lcdui/Graphics.h"

class Menu;
using MenuPtr = qcl::lang::DPtr<Menu, qcl::lang::DObjectPtr>;

// A back reference inside the menus (a parent, or the node a root shows): it counts nothing, so
// a tree is freed with the field that holds its root. Dereferencing a null link throws the
// null-pointer exception naming "Menu", as MenuPtr does.
class MenuLink {
public:
    MenuLink() = default;
    MenuLink(std::nullptr_t) { }
    MenuLink(const MenuPtr& node)
        : node(node.get())
    {
    }
    MenuLink(Menu* node)
        : node(node)
    {
    }
    operator MenuPtr() const { return MenuPtr(node); }
    Menu* operator->() const;
    Menu* get() const { return node; }
    bool operator==(std::nullptr_t) const { return node == nullptr; }
    bool operator!=(std::nullptr_t) const { return node != nullptr; }
    bool operator==(const MenuPtr& other) const { return node == other.get(); }
    bool operator!=(const MenuPtr& other) const { return node != other.get(); }
    bool operator==(const MenuLink& other) const { return node == other.node; }
    bool operator!=(const MenuLink& other) const { return node != other.node; }

private:
    Menu* node = nullptr;
};

// One node of a menu tree: a menu, a submenu or an item. A node's children are its items; the
// operations that navigate act on the children of the root's current node.
class Menu : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "Menu";

    static constexpr std::int32_t MENU_FLAG_MESSAGE = 2;
    static constexpr std::int32_t MENU_FLAG_CHECKED = 4;
    static constexpr std::int32_t MENU_FLAG_UNCHECKED = 8;
    static constexpr std::int32_t MENU_FLAG_BACK = 32;
    static constexpr std::int32_t MENU_FLAG_SKIP = 64;
    static constexpr std::int32_t MENU_FLAG_SLIDER = 128;
    static constexpr std::int32_t MENU_FLAGS_TOGGLE = MENU_FLAG_CHECKED | MENU_FLAG_UNCHECKED;

    static constexpr std::int32_t ROW_HEIGHT = 35;
    static constexpr std::int32_t SCROLL_UP_INDEX = 1001;
    static constexpr std::int32_t SCROLL_DOWN_INDEX = 1002;
    static constexpr std::int32_t SLIDER_MAX = 255;

    Menu();
    // A slider (flags exactly MENU_FLAG_SLIDER) takes value as its slider value; every other
    // node takes it as its option bit.
    Menu(std::int32_t flags, std::int32_t id, std::int32_t value, const qcl::lang::DStringPtr& label);
    ~Menu() override;

    qcl::lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;

    // add, then the child's text replaced by text.
    virtual MenuPtr addItem(std::int32_t flags, std::int32_t id, std::int32_t value,
        const qcl::lang::DStringPtr& label, const qcl::lang::DStringPtr& text);
    // Appends a new last child and returns it.
    virtual MenuPtr add(
        std::int32_t flags, std::int32_t id, std::int32_t value, const qcl::lang::DStringPtr& label);
    // Moves the selection among the current node's children by b, or by a when b is 0, passing
    // over skipped children and wrapping at both ends. Stops after one round when every child
    // is skipped.
    virtual void moveSelection(std::int32_t a, std::int32_t b);
    // This node or the first match depth first; null when none.
    virtual MenuPtr findById(std::int32_t id);
    // Selects the current node's child with the id (the last of several); none changes nothing.
    virtual void selectById(std::int32_t id);
    // Selects the current node's child with the index; none changes nothing.
    virtual void selectIndex(std::int32_t index);
    // Replaces the flags of the node with the id in the current node's subtree.
    virtual void setFlagsById(std::int32_t id, std::int32_t newFlags);
    // Sets every toggle of the siblings and subtree from the word.
    virtual void applyOptionBits(std::int32_t word);
    // The word with every toggle's bit set or cleared by its state.
    virtual std::int32_t collectOptionBits(std::int32_t word);
    virtual void setCurrent(const MenuPtr& node);
    // The root of node's tree; this node plays no part.
    virtual MenuPtr getRoot(const MenuPtr& node);
    // Opens a submenu, flips a toggle, goes back: in that order, on the selected child.
    virtual void activateSelected();
    // The current node's selected child, null when none; its id and index, -1 when none.
    virtual MenuPtr getSelectedItem();
    virtual std::int32_t getSelectedId();
    virtual std::int32_t getSelectedIndex();

    // One row: a button (or slider with its knob) and its label; records a hit of (hitX, hitY).
    virtual void paintItem(const javax::microedition::lcdui::GraphicsPtr& g, const MenuPtr& item,
        std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t itemIndex,
        const qcl::lang::DStringPtr& text, bool selected, bool pressed, std::int64_t time, bool draw);
    // Lays out (and with draw, draws) the current node's children in the box; true when the
    // layout changed since the last pass without draw.
    virtual bool paintItems(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t x, std::int32_t y,
        std::int32_t w, std::int32_t h, std::int64_t time, bool flagA, bool flagB, bool draw);
    virtual bool paintItemsOnly(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t x,
        std::int32_t y, std::int32_t w, std::int32_t h, std::int64_t time);
    virtual void setToggleTexts(const qcl::lang::DStringPtr& on, const qcl::lang::DStringPtr& off,
        std::int32_t width, std::int32_t height);
    // paintItems in the font "font".
    virtual void draw(const javax::microedition::lcdui::GraphicsPtr& g, std::int32_t x, std::int32_t y,
        std::int32_t w, std::int32_t h, std::int64_t time, bool flagA, bool flagB, bool drawItems);
    void scrollUp();
    void scrollDown();
    // The child index under (px, py), SCROLL_UP_INDEX or SCROLL_DOWN_INDEX, or -1.
    static std::int32_t hitTest(const MenuPtr& menu, const javax::microedition::lcdui::GraphicsPtr& g,
        std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t px, std::int32_t py);
    static bool containsHitPoint(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

    bool isToggle() const { return (flags & MENU_FLAGS_TOGGLE) != 0; }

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
    MenuLink parent;
    MenuPtr next;
    MenuPtr firstChild;
    std::int32_t optionBit = 0;
    std::int32_t sliderValue = SLIDER_MAX;
    MenuLink current;
    MenuLink shownCurrent;
    std::int32_t options = 0;
    std::int32_t shownOptions = 0;

private:
    // The current node's child with that index, null when none.
    MenuPtr childAt(std::int32_t childIndex);
};

inline Menu* MenuLink::operator->() const
{
    if (node == nullptr)
        qcl::lang::DObjectPtr::throwNullPointer(Menu::CLASS_NAME);
    return node;
}

#endif
