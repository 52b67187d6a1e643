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

Menu::~Menu() = default;

DClass* Menu::getClass()
{
    return classRecord.get();
}

void Menu::initStatics(int init, int)
{
    if (init == STATICS_BUILD)
        classRecord = new DClass("Menu", "qcl.lang.DObject", nullptr, true);
    else
        classRecord = nullptr;
}

// Stand-ins of the tree operations, the least the shell relies on.

void Menu::moveSelection(std::int32_t a, std::int32_t b)
{
    const std::int32_t step = b != 0 ? b : a;
    Menu* shown = current.operator->();
    std::int32_t i = shown->selectedIndex;
    for (std::int32_t tries = 0; tries <= shown->lastIndex; ++tries) {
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
        const MenuPtr found = child->findById(wanted);
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

void Menu::selectById(std::int32_t wanted)
{
    for (MenuPtr child = current->firstChild; child != nullptr; child = child->next) {
        if (child->id == wanted)
            current->selectedIndex = child->index;
    }
}

void Menu::selectIndex(std::int32_t childIndex)
{
    if (childAt(childIndex) != nullptr)
        current->selectedIndex = childIndex;
}

void Menu::applyOptionBits(std::int32_t word)
{
    if (isToggle()) {
        flags &= ~(MENU_FLAG_CHECKED | MENU_FLAG_UNCHECKED);
        flags |= (word & optionBit) != 0 ? MENU_FLAG_CHECKED : MENU_FLAG_UNCHECKED;
    }
    if (next != nullptr)
        next->applyOptionBits(word);
    if (firstChild != nullptr)
        firstChild->applyOptionBits(word);
    options = word;
}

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

void Menu::activateSelected()
{
    const MenuPtr item = getSelectedItem();
    if (item == nullptr)
        return;
    if (item->firstChild != nullptr)
        current = item;
    if (item->isToggle())
        item->flags ^= MENU_FLAG_CHECKED | MENU_FLAG_UNCHECKED;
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
    const MenuPtr item = getSelectedItem();
    return item != nullptr ? item->index : -1;
}

void Menu::scrollUp()
{
    selectIndex(firstShown - 1);
}

void Menu::scrollDown()
{
    selectIndex(lastShown + 1);
}

std::int32_t Menu::hitTest(const MenuPtr&, const javax::microedition::lcdui::GraphicsPtr&, std::int32_t,
    std::int32_t, std::int32_t, std::int32_t, std::int32_t px, std::int32_t py)
{
    hitIndex = -1;
    hitX = px;
    hitY = py;
    return hitIndex;
}

MenuPtr Menu::childAt(std::int32_t childIndex)
{
    for (MenuPtr child = current->firstChild; child != nullptr; child = child->next) {
        if (child->index == childIndex)
            return child;
    }
    return nullptr;
}
