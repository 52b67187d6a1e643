#ifndef PELLUMO_GAME_PHYSICS_PHYSICSCONSTANTS_H
#define PELLUMO_GAME_PHYSICS_PHYSICSCONSTANTS_H

#include <cstdint>

#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"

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

// CONTACT_SQUARED / divisor as fixed::div forms it. A contact's divisor lies between
// 1.0 and 2.0, where 2^32 / divisor is (2^32 - 1) / divisor, plus one when divisor is a power of
// two, and a 32-bit division serves.
inline std::int64_t contactQuotient(std::int64_t divisor)
{
    if (divisor <= 0 || divisor > std::int64_t(0xFFFFFFFF))
        return fixed::div(CONTACT_SQUARED, divisor);
    const std::uint32_t d = static_cast<std::uint32_t>(divisor);
    return static_cast<std::int64_t>(0xFFFFFFFFu / d) + ((d & (d - 1)) == 0 ? 1 : 0);
}

} // namespace physics

#endif
