#ifndef PELLUMO_GAME_PHYSICS_CONSTRAINT_H
#define PELLUMO_GAME_PHYSICS_CONSTRAINT_H

#include <cstdint>

#include "game/physics/Particle.h"
#include "lang/DClass.h"
#include "lang/DObject.h"

class Constraint;
using ConstraintPtr = qcl::lang::DPtr<Constraint, qcl::lang::DObjectPtr>;

// A distance constraint between two balls of one body; c is carried along and may be null.
class Constraint : public qcl::lang::DObject {
public:
    static constexpr const char* CLASS_NAME = "Constraint";

    // Between a and b (both set; c may be null), at rest at their present distance.
    Constraint(const ParticlePtr& a, const ParticlePtr& b, const ParticlePtr& c);
    ~Constraint() override;

    qcl::lang::DClass* getClass() override;
    static void initStatics(int init, int priority);
    static qcl::lang::DClassPtr classRecord;

    ParticlePtr a, b;
    ParticlePtr c;
    std::int64_t restLength;
    std::int64_t restSq;
    std::int64_t restSqRaw;
    std::int64_t baseAngle;
    ConstraintPtr next, prev;
};

#endif
