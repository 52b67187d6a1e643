#ifndef PELLUMO_GAME_PHYSICS_PARTICLEARRAY_H
#define PELLUMO_GAME_PHYSICS_PARTICLEARRAY_H

#include <cstdint>

#include "lang/DArrays.h"

// An array of Particle references: a body's particles by shape cell while it is built.
class ParticleArray : public qcl::lang::DObjectArray {
public:
    explicit ParticleArray(std::int32_t count)
        : DObjectArray(count)
    {
    }
};
using ParticleArrayPtr = qcl::lang::DPtr<ParticleArray, qcl::lang::DObjectArrayPtr>;

#endif
