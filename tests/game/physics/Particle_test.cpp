/*
 * Creates particles and constraints directly, without adding them to the world, and checks the
 * values their constructors derive from the arguments. A constraint takes its lengths and base
 * angle from two particles, so the particles must be in place first. The last cases cover the null
 * pointer messages and class names.
 */
#include <string>

#include "PhysicsTest.h"
#include "game/physics/Constraint.h"
#include "game/physics/Particle.h"
#include "lang/DExceptions.h"

using namespace qcl::lang;

namespace {

using ParticleRecords = PhysicsTest;

// The third and fourth arguments are offsets, not positions: the old position is the position plus
// the offset, here 196608 + 100 for x. The body number starts equal to the group.
TEST_F(ParticleRecords, ANewParticleHasTheInitialValues)
{
    const ParticlePtr p = new Particle(3 * ONE, -ONE, 100, -200, 4, 7);
    EXPECT_EQ(p->x, 3 * ONE);
    EXPECT_EQ(p->y, -ONE);
    EXPECT_EQ(p->oldX, 3 * ONE + 100);
    EXPECT_EQ(p->oldY, -ONE - 200);
    EXPECT_EQ(p->startX, 3 * ONE);
    EXPECT_EQ(p->startY, -ONE);
    EXPECT_EQ(p->type, 4);
    EXPECT_EQ(p->group, 7);
    EXPECT_EQ(p->body, 7);
    EXPECT_EQ(p->popTime, -1);
    EXPECT_EQ(p->stateValue, -1);
    EXPECT_TRUE(p->active);
    EXPECT_FALSE(p->fixed || p->driven || p->touched);
    EXPECT_EQ(p->id, 0);
    EXPECT_EQ(p->trailIndex, 0);
    // A hard assertion, because the loop below reads that many elements. Each trail slot starts at
    // the particle's own position, not at zero.
    ASSERT_EQ(p->trailX->length, Particle::TRAIL_LENGTH);
    for (std::int32_t i = 0; i < Particle::TRAIL_LENGTH; ++i) {
        EXPECT_EQ(p->trailX->data[i], 3 * ONE);
        EXPECT_EQ(p->trailY->data[i], -ONE);
    }
    const ParticlePtr still = new Particle(ONE, ONE, 0, 0, 0, 0);
    EXPECT_EQ(still->oldX, still->x);
    EXPECT_EQ(still->oldY, still->y);
}

TEST_F(ParticleRecords, ConstraintRestValuesTable)
{
    // restSqRaw is the exact squared distance, restSq the same shifted down 16 bits, and
    // restLength a root cut to multiples of 256. For a distance of (1, 1) the root is 362.04 /
    // 256, cut to 362, so 362 * 256 = 92672. Angles are 16.16 radians with a small error, so
    // straight right gives -2 and not 0. Two particles at one place get the angle of straight
    // down.
    const struct {
        std::int64_t dx, dy;
        std::int64_t restLength, restSq, restSqRaw, baseAngle;
    } cases[] = {
        { ONE, 0, 65536, 65536, 4294967296LL, -2 },
        { 0, ONE, 65536, 65536, 4294967296LL, 102942 },
        { ONE, ONE, 92672, 131072, 8589934592LL, 51470 },
        { -2 * ONE, 0, 131072, 262144, 17179869184LL, 205882 },
        { 0, 0, 0, 0, 0, 102942 },
        // Lengths keep 8 fraction bits: 1.5 is exact, 1/3 is cut.
        { ONE + ONE / 2, 0, 98304, 147456, 9663676416LL, -2 },
        { ONE / 3, 0, 21760, 7281, 477204025LL, -1 },
    };
    for (const auto& c : cases) {
        // The first particle is away from the origin, so the expected values hold only if the
        // constructor works with differences.
        const ParticlePtr a = new Particle(2 * ONE, 3 * ONE, 0, 0, 0, 1);
        const ParticlePtr b = new Particle(2 * ONE + c.dx, 3 * ONE + c.dy, 0, 0, 0, 1);
        const ConstraintPtr k = new Constraint(a, b, nullptr);
        EXPECT_EQ(k->restLength, c.restLength) << c.dx << ", " << c.dy;
        EXPECT_EQ(k->restSq, c.restSq) << c.dx << ", " << c.dy;
        EXPECT_EQ(k->restSqRaw, c.restSqRaw) << c.dx << ", " << c.dy;
        EXPECT_EQ(k->baseAngle, c.baseAngle) << c.dx << ", " << c.dy;
        // A third particle changes none of them.
        const ConstraintPtr withThird = new Constraint(a, b, a);
        EXPECT_EQ(withThird->restLength, k->restLength);
        EXPECT_EQ(withThird->restSqRaw, k->restSqRaw);
        EXPECT_EQ(withThird->c, a);
    }
}

TEST_F(ParticleRecords, TheBaseAngleComesFromTheStartPositions)
{
    const ParticlePtr a = new Particle(0, 0, 0, 0, 0, 1);
    const ParticlePtr b = new Particle(ONE, 0, 0, 0, 0, 1);
    // Moves b before the constraint is made. From the current positions the angle would be 102942,
    // as for straight down; the expected -2 is that of the start position to the right. The
    // distance is one cell either way.
    b->x = 0;
    b->y = ONE;
    const ConstraintPtr k = new Constraint(a, b, nullptr);
    EXPECT_EQ(k->baseAngle, -2);
    EXPECT_EQ(k->restLength, ONE);
}

TEST_F(ParticleRecords, NullPointersNameTheirClass)
{
    // Lambdas without captures convert to plain function pointers, so each row can carry its own
    // dereference. The read must throw; if it returns, the failure after the call is recorded.
    const struct {
        std::string expected;
        void (*dereference)();
    } cases[] = {
        { "null Particle pointer", [] { (void)ParticlePtr()->x; } },
        { "null Constraint pointer", [] { (void)ConstraintPtr()->restLength; } },
    };
    for (const auto& c : cases) {
        try {
            c.dereference();
            ADD_FAILURE() << c.expected;
        } catch (const DNullPointerExceptionPtr& e) {
            EXPECT_TRUE(e->getMessage()->equals(c.expected.c_str())) << c.expected;
        }
    }
}

TEST_F(ParticleRecords, ClassRecordsAreNamedAndReleased)
{
    const ParticlePtr p = new Particle(0, 0, 0, 0, 0, 0);
    // One particle serves as both ends, which is allowed: the rest length is then 0.
    const ConstraintPtr k = new Constraint(p, p, nullptr);
    EXPECT_TRUE(p->getClass()->getName()->equals("Particle"));
    EXPECT_TRUE(k->getClass()->getName()->equals("Constraint"));
}

} // namespace
