/*
 * Gives the menu tree, the world and the level progress the small behaviour their callers need. A
 * menu's items form a linked list: firstChild leads to the first and next to each following one.
 * The results stay in GameCanvas's statics and in the menu nodes, so createMenus must run before
 * updateMenuCommands, which reads currentMenu.
 */
#include "game/core/PendingCalls.h"

#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace pending {

namespace {

// Counted references only point down the tree here: a root that is its own current submenu
// keeps a null current, and items keep no link to their parent, so no cycle holds a tree.
MenuPtr currentOf(const MenuPtr& menu)
{
    return menu->current != nullptr ? MenuPtr(menu->current) : menu;
}

void appendItem(const MenuPtr& parent, std::int32_t id)
{
    MenuPtr item(new Menu());
    item->id = id;
    if (parent->firstChild == nullptr) {
        parent->firstChild = item;
        return;
    }
    MenuPtr last = parent->firstChild;
    while (last->next != nullptr)
        last = last->next;
    last->next = item;
    // A first item returns early with the index a new Menu has; each later one takes the raised
    // lastIndex. If that counter stands at 0, the second item gets 1 and the third 2.
    item->index = ++parent->lastIndex;
}

bool isToggle(const MenuPtr& node)
{
    return (node->flags & (Menu::MENU_FLAG_CHECKED | Menu::MENU_FLAG_UNCHECKED)) != 0;
}

} // namespace

void createMenus()
{
    GameCanvas::soundMenu = new Menu();
    appendItem(GameCanvas::soundMenu, GameCanvas::CMD_SOUND_ON);
    appendItem(GameCanvas::soundMenu, GameCanvas::CMD_SOUND_OFF);
    GameCanvas::mainMenu = new Menu();
    GameCanvas::languageMenu = new Menu();
    // The id carries the position in languageCodes: the entry at k = 1 gets CMD_LANGUAGE_BASE + 1.
    for (int k = 0; k < GameCanvas::languageCodes->size(); ++k)
        appendItem(GameCanvas::languageMenu, GameCanvas::CMD_LANGUAGE_BASE + k);
    GameCanvas::currentMenu = GameCanvas::mainMenu;
}

void updateMenuCommands()
{
    applyOptionBits(GameCanvas::currentMenu, GameCanvas::features | GameCanvas::options);
}

// Stores the child's index, not its id. Without a match the selection stays as it was, and with
// duplicate ids the last one wins, since the loop runs on.
void selectById(const MenuPtr& menu, std::int32_t id)
{
    const MenuPtr current = currentOf(menu);
    for (MenuPtr child = current->firstChild; child != nullptr; child = child->next) {
        if (child->id == id)
            current->selectedIndex = child->index;
    }
}

void applyOptionBits(const MenuPtr& menu, std::int32_t word)
{
    if (isToggle(menu)) {
        // With word 6, an optionBit of 2 gives checked and an optionBit of 1 gives unchecked. Both
        // flags are cleared first, so exactly one is set and the node still counts as a toggle
        // next time.
        const bool on = (word & menu->optionBit) != 0;
        menu->flags &= ~(Menu::MENU_FLAG_CHECKED | Menu::MENU_FLAG_UNCHECKED);
        menu->flags |= on ? Menu::MENU_FLAG_CHECKED : Menu::MENU_FLAG_UNCHECKED;
    }
    // The recursion covers later siblings as well as children, so starting at a node also changes
    // those that follow it in its list.
    if (menu->next != nullptr)
        applyOptionBits(menu->next, word);
    if (menu->firstChild != nullptr)
        applyOptionBits(menu->firstChild, word);
    menu->options = word;
}

void setCurrentMenu(const MenuPtr& menu, const MenuPtr& node)
{
    menu->current = node == menu ? MenuPtr() : node;
}

void clearWorld()
{
    GameCanvas::particles = nullptr;
    GameCanvas::constraints = nullptr;
    GameCanvas::pileTop = 0;
}

// Only the scale and the rotation frames are kept; the other four arguments are ignored.
void setWorld(
    std::int32_t, std::int32_t, std::int32_t, std::int32_t scale, std::int32_t, std::int32_t rotationFrames)
{
    GameCanvas::rotationFrames = rotationFrames;
    GameCanvas::worldScale = scale;
}

void loadLevel(std::int32_t number)
{
    // Progress never goes down here: with highestLevel at 5, loading level 3 leaves it at 5.
    // LEVEL_LIMIT + 1 is still accepted, and a number outside the range skips the update but not
    // the save.
    if (number > 0 && number >= GameCanvas::highestLevel && number <= GameCanvas::LEVEL_LIMIT + 1) {
        GameCanvas::highestLevel = number;
        if (GameCanvas::secondMode)
            GameCanvas::highestLevelSecond = number;
        else
            GameCanvas::highestLevelFirst = number;
    }
    // Both modes are raised to at least level 1 before savePrefs runs.
    if (GameCanvas::highestLevelFirst < 1)
        GameCanvas::highestLevelFirst = 1;
    if (GameCanvas::highestLevelSecond < 1)
        GameCanvas::highestLevelSecond = 1;
    GameCanvas::savePrefs();
}

} // namespace pending
