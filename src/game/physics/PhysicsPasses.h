#ifndef PELLUMO_GAME_PHYSICS_PHYSICSPASSES_H
#define PELLUMO_GAME_PHYSICS_PHYSICSPASSES_H

#include <cstdint>

// Passes of the physics step in forms the step itself does not take, for checking it.
namespace physics {

// GameCanvas::integrateParticles with another damping than GameCanvas::DAMPING.
void integrateParticles(std::int64_t damping);

// GameCanvas::collideBalls walking the particle list pair by pair, without its scratch arrays.
void collideBallsPlain();

// GameCanvas::collideBalls over cells filled afresh, as it runs when there are too many particles
// for the pairs it keeps from pass to pass.
void collideBallsInCells();

} // namespace physics

#endif
