#ifndef PELLUMO_GAME_CORE_PENDINGCALLS_H
#define PELLUMO_GAME_CORE_PENDINGCALLS_H

#include <cstdint>

#include "game/ui/Menu.h"

// Calls from loading, the saved record and the backdrop into the menu tree, the physics world
// and the levels, which are not built yet. Each does the least its callers rely on; each becomes
// a plain call of the owner's operation once that exists.
namespace pending {

// Builds the sound question, the main menu and the language menu, and makes the main menu
// current.
void createMenus();
// Applies the options word to the current menu.
void updateMenuCommands();
// Selects the child with that id in the menu's current submenu.
void selectById(const MenuPtr& menu, std::int32_t id);
// Sets every toggle of the tree from the options word.
void applyOptionBits(const MenuPtr& menu, std::int32_t word);
// Makes node the current submenu of menu.
void setCurrentMenu(const MenuPtr& menu, const MenuPtr& node);
// Empties the world.
void clearWorld();
// Sets the physics world's size for the current field.
void setWorld(std::int32_t cols, std::int32_t rows, std::int32_t linkRange, std::int32_t scale,
    std::int32_t typeCount, std::int32_t rotationFrames);
// Sets up a level: its progress counters, then saves the record.
void loadLevel(std::int32_t number);

} // namespace pending

#endif
