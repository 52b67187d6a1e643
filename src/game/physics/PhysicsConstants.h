#ifndef PELLUMO_GAME_PHYSICS_PHYSICSCONSTANTS_H
#define PELLUMO_GAME_PHYSICS_PHYSICSCONSTANTS_H

#include <cstdint>

#include "game/GameCanvas.h"

// Values derived from the physics constants, each product truncated as the step forms it.
namespace physics {

constexpr int SHIFT = GameCanvas::FP_SHIFT;
// DT squared: 163.
constexpr std::int64_t DT_SQUARED = (GameCanvas::DT * GameCanvas::DT) >> SHIFT;
// Gravity gained per step per step: (0, 163).
constexpr std::int64_t GRAVITY_STEP_X = (DT_SQUARED * GameCanvas::GRAVITY_X) >> SHIFT;
constexpr std::int64_t GRAVITY_STEP_Y = (DT_SQUARED * GameCanvas::GRAVITY_Y) >> SHIFT;
// The square of the contact distance 1.0, with 32 fraction bits.
constexpr std::int64_t CONTACT_SQUARED = GameCanvas::ONE * GameCanvas::ONE;

} // namespace physics

#endif
