/*
 * Advances the world in steps of fixed length, however unevenly the play clock is read. Time short
 * of a whole step stays in the accumulator for the next call, and a long gap runs several steps at
 * once. Key input is applied before each step, pointer input within it.
 */
#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"
#include "game/physics/StepOrder.h"

void GameCanvas::updatePhysics(std::int64_t now)
{
    const float t = static_cast<float>(fixed::low32(now)) / MILLIS_PER_SECOND;
    // The play clock went back, as when a level restarts it.
    if (t < physicsClock)
        physicsClock = 0.0f;
    physicsAccumulator += t - physicsClock;
    physicsClock = t;
    while (physicsAccumulator >= PHYSICS_STEP) {
        pushGroup(currentGroup, joyX, joyY);
        if (!secondMode)
            rotateGroupStep(currentGroup, keyFire);
        physicsStep(dropCount);
        updateDebris();
        physicsAccumulator -= PHYSICS_STEP;
    }
}

void GameCanvas::physicsStep(std::int32_t fallingGroup)
{
    // Must live until the last pass returns: its destructor ends the use of the step's arrays.
    const physics::StepOrder order;
    integrateParticles();
    relaxConstraints();
    if (dragging) {
        if (secondMode)
            pushGroupToPointer(currentGroup);
        else
            pullToPointer(currentGroup, pointerX, pointerY, fieldX, fieldY);
    }
    linkSameColour();
    constrainToField(fallingGroup);
}
