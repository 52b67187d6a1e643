/*
 * Builds a tree of menu nodes, moves the selection through it and carries option bits between its
 * toggles and one word. add links children under a node; setCurrent then chooses the node shown,
 * which the selection calls reach through current. activateSelected moves current down into a
 * submenu or back up to the parent. A root's current starts null, and using a null link throws, so
 * setCurrent must come before any navigation on the root.
 */
#include "game/ui/Menu.h"

using namespace qcl::lang;

DClassPtr Menu::classRecord;
std::int32_t Menu::hitIndex = -1;
std::int32_t Menu::hitX = 0;
std::int32_t Menu::hitY = 0;
std::int32_t Menu::pressedIndex = -1;
std::int32_t Menu::hoverIndex = -1;
std::int32_t Menu::contentHeight = 0;

Menu::Menu() = default;

Menu::Menu(std::int32_t flags, std::int32_t id, std::int32_t value, const DStringPtr& label)
    : flags(flags)
    , label(label)
    , text(label)
    , id(id)
    , onText("On")
    , offText("Off")
{
    if (flags == MENU_FLAG_SLIDER) {
        sliderValue = value;
    } else {
        optionBit = value;
        sliderValue = SLIDER_MAX;
    }
}

Menu::~Menu() = default;

DClass* Menu::getClass()
{
    return classRecord.get();
}

void Menu::initStatics(int init, int)
{
    if (init == STATICS_BUILD) {
        classRecord = new DClass("Menu", "qcl.lang.DObject", nullptr, true);
        hitIndex = -1;
        hitX = 0;
        hitY = 0;
        pressedIndex = -1;
        hoverIndex = -1;
        contentHeight = 0;
    } else {
        classRecord = nullptr;
    }
}

MenuPtr Menu::addItem(
    std::int32_t flags, std::int32_t id, std::int32_t value, const DStringPtr& label, const DStringPtr& text)
{
    MenuPtr child = add(flags, id, value, label);
    child->text = text;
    return child;
}

MenuPtr Menu::add(std::int32_t flags, std::int32_t id, std::int32_t value, const DStringPtr& label)
{
    MenuPtr child(new Menu(flags, id, value, label));
    child->parent = this;
    child->current = this;
    // The first child keeps index 0 and lastIndex stays 0; later ones take 1, 2 and so on, so
    // lastIndex 0 means one child or none.
    if (firstChild == nullptr) {
        firstChild = child;
        return child;
    }
    MenuPtr last = firstChild;
    while (last->next != nullptr)
        last = last->next;
    last->next = child;
    child->index = ++lastIndex;
    return child;
}

void Menu::moveSelection(std::int32_t a, std::int32_t b)
{
    const std::int32_t step = b != 0 ? b : a;
    Menu* shown = current.operator->();
    std::int32_t i = shown->selectedIndex;
    // Every child is tried at most once; with all of them skipped the last one tried stays.
    for (std::int32_t tries = 0; tries <= shown->lastIndex; ++tries) {
        // Wrapping lands on an end, not on a remainder: with lastIndex 2, a step of 1 from 2 gives
        // 0 and a step of -1 from 0 gives 2.
        i += step;
        if (i < 0)
            i = shown->lastIndex;
        if (i > shown->lastIndex)
            i = 0;
        shown->selectedIndex = i;
        const MenuPtr selected = childAt(i);
        if (selected == nullptr || (selected->flags & MENU_FLAG_SKIP) == 0)
            return;
    }
}

MenuPtr Menu::findById(std::int32_t wanted)
{
    if (id == wanted)
        return MenuPtr(this);
    for (MenuPtr child = firstChild; child != nullptr; child = child->next) {
        MenuPtr found = child->findById(wanted);
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

void Menu::selectById(std::int32_t wanted)
{
    Menu* shown = current.operator->();
    for (MenuPtr child = shown->firstChild; child != nullptr; child = child->next) {
        if (child->id == wanted)
            shown->selectedIndex = child->index;
    }
}

void Menu::selectIndex(std::int32_t childIndex)
{
    if (childAt(childIndex) != nullptr)
        current->selectedIndex = childIndex;
}

void Menu::setFlagsById(std::int32_t wanted, std::int32_t newFlags)
{
    MenuPtr found = current->findById(wanted);
    if (found != nullptr)
        found->flags = newFlags;
}

void Menu::applyOptionBits(std::int32_t word)
{
    if (isToggle()) {
        // Both state bits are cleared before one is set, so a toggle leaves here with exactly one.
        // For word 5, option bit 4 gives checked and option bit 2 unchecked.
        flags &= ~MENU_FLAGS_TOGGLE;
        flags |= (word & optionBit) != 0 ? MENU_FLAG_CHECKED : MENU_FLAG_UNCHECKED;
    }
    if (next != nullptr)
        next->applyOptionBits(word);
    if (firstChild != nullptr)
        firstChild->applyOptionBits(word);
    options = word;
}

// The word passes through this node, its later siblings, then its children, so of two toggles
// sharing a bit the last visited decides. From word 5, an unchecked bit 4 and a checked bit 2 give
// 3.
std::int32_t Menu::collectOptionBits(std::int32_t word)
{
    if ((flags & MENU_FLAG_CHECKED) != 0)
        word |= optionBit;
    if ((flags & MENU_FLAG_UNCHECKED) != 0)
        word &= ~optionBit;
    if (next != nullptr)
        word = next->collectOptionBits(word);
    if (firstChild != nullptr)
        word = firstChild->collectOptionBits(word);
    options = word;
    return word;
}

void Menu::setCurrent(const MenuPtr& node)
{
    current = node;
}

MenuPtr Menu::getRoot(const MenuPtr& node)
{
    MenuPtr root = node;
    while (root->parent != nullptr)
        root = root->parent;
    return root;
}

void Menu::activateSelected()
{
    const MenuPtr item = getSelectedItem();
    // The submenu keeps its own selectedIndex, so it reopens where it was left.
    if (item->firstChild != nullptr)
        current = item;
    // With one state bit set, the XOR swaps the two: 4 ^ 12 = 8 and 8 ^ 12 = 4.
    if (item->isToggle())
        item->flags ^= MENU_FLAGS_TOGGLE;
    // A back item belongs below the root, whose parent is null.
    if ((item->flags & MENU_FLAG_BACK) != 0)
        current = current->parent;
}

MenuPtr Menu::getSelectedItem()
{
    return childAt(current->selectedIndex);
}

std::int32_t Menu::getSelectedId()
{
    const MenuPtr item = getSelectedItem();
    return item != nullptr ? item->id : -1;
}

std::int32_t Menu::getSelectedIndex()
{
    // Looked up rather than read from selectedIndex, so an empty menu, whose selectedIndex starts
    // at 0, gives -1.
    const MenuPtr item = getSelectedItem();
    return item != nullptr ? item->index : -1;
}

MenuPtr Menu::childAt(std::int32_t childIndex)
{
    for (MenuPtr child = current->firstChild; child != nullptr; child = child->next) {
        if (child->index == childIndex)
            return child;
    }
    return nullptr;
}
