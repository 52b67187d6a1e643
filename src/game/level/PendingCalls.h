#ifndef PELLUMO_GAME_LEVEL_PENDINGCALLS_H
#define PELLUMO_GAME_LEVEL_PENDINGCALLS_H

#include <cstdint>

// Calls from the levels into the high scores, which are not built yet. Each does the least the
// levels rely on; each becomes a plain call of the owner's operation once that exists.
namespace levelPending {

// Whether the score enters the first high-score list.
bool checkHighScore(std::int32_t score);

} // namespace levelPending

#endif
