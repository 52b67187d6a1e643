/*
 * Holds the state behind the step's arrays. The destructor drops only the flags, so the vectors
 * keep their storage for the next step.
 */
#include "game/physics/StepOrder.h"

bool physics::StepOrder::held = false;
physics::StepOrder::Order<Particle> physics::StepOrder::particles;
physics::StepOrder::Order<Constraint> physics::StepOrder::constraints;

physics::StepOrder::StepOrder()
{
    held = true;
}

physics::StepOrder::~StepOrder()
{
    held = false;
    particles.filled = false;
    particles.filling = false;
    constraints.filled = false;
    constraints.filling = false;
}
