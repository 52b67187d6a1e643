#ifndef PELLUMO_TOOLS_LEVELS_PLANNER_H
#define PELLUMO_TOOLS_LEVELS_PLANNER_H

#include <cstdint>
#include <vector>

// A ball of the field as the players see it, in world units (one cell each, y downward).
struct Ball {
    double x = 0, y = 0, oldX = 0, oldY = 0;
    std::int32_t type = 0;
    std::int32_t id = 0;
    bool touched = false;
};

// Where to bring a piece: its centre's column and the quarter turns, clockwise, to make first.
struct Plan {
    double x = 0;
    std::int32_t turns = 0;
};

// The balls of the group, and the rest of the field: the balls inside it not about to pop.
void readField(std::int32_t group, std::vector<Ball>* piece, std::vector<Ball>* pile);

// The best place for the group's piece: where, tried in the game's own physics, it pops the most
// balls (those the goal asks for above all) or lies beside its own colours, low in the pile, also
// counting the best place of the next piece on what it leaves.
Plan choosePlan(std::int32_t group, std::int32_t maxTurns);

#endif
