#ifndef PELLUMO_GAME_LEVEL_PENDINGCALLS_H
#define PELLUMO_GAME_LEVEL_PENDINGCALLS_H

#include <cstdint>

#include "game/ui/Menu.h"
#include "lang/DArrays.h"
#include "lang/DString.h"

// Calls from the levels into the resources, the saved record, high scores and the menu tree,
// which are not built yet. Each does the least the levels rely on; each becomes a plain call of
// the owner's operation once that exists.
namespace levelPending {

// {x, y, anchor bits} of a position pair whose values from 8192 up are alignment symbols.
qcl::lang::DintArrayPtr resolvePosition(std::int32_t x0, std::int32_t y0, std::int32_t x, std::int32_t y);
// The registry index of a resource, or -1.
std::int32_t getResource(const char* name);
// Writes the saved record.
void savePrefs();
// Whether the score enters the first high-score list.
bool checkHighScore(std::int32_t score);
// Makes a font current.
void selectFont(const char* name);
// Menu tree: select by id, show the main menu, apply progress to the items.
void selectById(const MenuPtr& menu, std::int32_t id);
void setCurrentMenu(const MenuPtr& menu, const MenuPtr& node);
void updateMenuCommands();

} // namespace levelPending

#endif
