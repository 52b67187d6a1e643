#include "game/physics/Constraint.h"

#include "game/GameCanvas.h"
#include "game/physics/FixedMath.h"

using namespace qcl::lang;

namespace {

// The rest length is measured with 8 fraction bits, so that its square fits the root.
constexpr int LENGTH_SHIFT = 8;

} // namespace

DClassPtr Constraint::classRecord;

Constraint::Constraint(const ParticlePtr& a, const ParticlePtr& b, const ParticlePtr& c)
    : a(a)
    , b(b)
    , c(c)
{
    const std::int64_t dx = fixed::sub(b->x, a->x);
    const std::int64_t dy = fixed::sub(b->y, a->y);
    const std::int64_t coarseX = dx >> LENGTH_SHIFT;
    const std::int64_t coarseY = dy >> LENGTH_SHIFT;
    const std::int64_t root
        = GameCanvas::isqrt(fixed::add(fixed::mul(coarseX, coarseX), fixed::mul(coarseY, coarseY)));
    // The low 32 bits of the root, shifted as a 32-bit value.
    restLength = static_cast<std::int32_t>(static_cast<std::uint32_t>(fixed::low32(root)) << LENGTH_SHIFT);
    restSqRaw = fixed::add(fixed::mul(dx, dx), fixed::mul(dy, dy));
    restSq = restSqRaw >> GameCanvas::FP_SHIFT;
    baseAngle = GameCanvas::atan2(fixed::sub(b->startY, a->startY), fixed::sub(b->startX, a->startX));
}

// Releases the list neighbours, then the three particles.
Constraint::~Constraint()
{
    prev = nullptr;
    next = nullptr;
    c = nullptr;
    b = nullptr;
    a = nullptr;
}

DClass* Constraint::getClass()
{
    return classRecord.get();
}

void Constraint::initStatics(int init, int)
{
    buildClassRecord(classRecord, init, "Constraint", "qcl.lang.DObject", nullptr, true);
}
