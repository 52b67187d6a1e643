/*
 * Checks the parts of a physics step that move balls without contacts: free fall, constraints,
 * pushes by key or pointer, rotation and dragging. A ball's speed is not stored but is the
 * difference between its position and its previous one, so many tests look at both: a step that
 * moves the position alone adds motion, and one that sets both brings the ball to rest. The world
 * is static, and tables clear it before each case.
 */
#include <vector>

#include "PhysicsTest.h"
#include "game/physics/Constraint.h"
#include "game/physics/PhysicsPasses.h"

namespace {

using Integration = PhysicsTest;

TEST_F(Integration, AFreeParticleFallsByTheRoundedFormula)
{
    // With damping the second step gives (163 * 130417) >> 16 = 324, plus 163 for gravity, which
    // makes 487 instead of 489.
    const struct {
        std::int64_t damping;
        std::int64_t falls[3];
    } cases[] = {
        { 0, { 163, 489, 978 } }, // 163 n (n + 1) / 2
        { GameCanvas::DAMPING, { 163, 487, 970 } },
    };
    for (const auto& c : cases) {
        GameCanvas::clearWorld();
        const ParticlePtr p = ball(3 * ONE, 2 * ONE, 0, 1);
        for (int step = 0; step < 3; ++step) {
            const std::int64_t before = p->y;
            physics::integrateParticles(c.damping);
            EXPECT_EQ(p->y - 2 * ONE, c.falls[step]) << "damping " << c.damping << " step " << step;
            EXPECT_EQ(p->oldY, before);
            EXPECT_EQ(p->x, 3 * ONE);
        }
    }
}

TEST_F(Integration, MotionIsDampedAndNegativeProductsRoundDown)
{
    const ParticlePtr p = ball(0, 0, 0, 1);
    p->oldX = 1000; // moving by -1000 a step
    // The product divided by 65536 is -990.005, which a division toward zero would turn into -990.
    GameCanvas::integrateParticles();
    // (0 * 130417 - 1000 * 64881) >> 16 rounds toward minus infinity.
    EXPECT_EQ(p->x, -991);
    EXPECT_EQ(p->oldX, 0);
}

TEST_F(Integration, FixedParticlesStayAndTrailsRingOverTwentySteps)
{
    const ParticlePtr still = GameCanvas::addParticle(ONE, ONE, 0, 1, true);
    const ParticlePtr free = ball(0, 0, 0, 2);
    // One step more than the trail has slots, so the last write wraps round to slot 0 and leaves
    // the index at 1. The fixed ball is skipped and writes nothing.
    for (int step = 0; step < Particle::TRAIL_LENGTH + 1; ++step)
        GameCanvas::integrateParticles();
    EXPECT_EQ(still->y, ONE);
    EXPECT_EQ(still->trailIndex, 0);
    EXPECT_EQ(free->trailIndex, 1);
    // Slot 0 took the 21st position; slot 1, the oldest, the second.
    EXPECT_EQ(free->trailY->data[0], free->y);
    EXPECT_EQ(free->trailY->data[1], 487);
}

TEST_F(Integration, RelaxationTable)
{
    // The moves fit dx * (1/2 - L² / (L² + d²)) for rest length L and distance d: 2 * (1/2 - 1/5)
    // = 0.6, or 39322. Both ends move, so one pass overshoots, from 2.0 to 0.8. In the last case
    // the divisor L² + d² is 0 and must do no harm.
    const struct {
        std::int64_t restDx;
        std::int64_t dx;
        std::int64_t moveA; // a moves by -ox, b by +ox
    } cases[] = {
        { ONE, ONE, 0 }, // at rest: f = 0
        { ONE, 2 * ONE, 39322 }, // stretched to 2.0: pulled together
        { ONE, ONE / 2, -9830 }, // squeezed to 0.5: pushed apart
        { 0, 0, 0 }, // no length and no distance: nothing to correct
    };
    for (const auto& c : cases) {
        GameCanvas::clearWorld();
        const ParticlePtr a = ball(ONE, ONE, 0, 1);
        const ParticlePtr b = ball(ONE + c.restDx, ONE, 0, 1);
        const ParticlePtr third = ball(5 * ONE, 5 * ONE, 0, 1);
        // The rest length comes from the positions at this moment, so b may be moved only
        // afterwards.
        GameCanvas::addConstraint(a, b, third);
        b->x = ONE + c.dx;
        GameCanvas::relaxConstraints();
        EXPECT_EQ(a->x, ONE + c.moveA) << c.dx;
        EXPECT_EQ(b->x, ONE + c.dx - c.moveA) << c.dx;
        EXPECT_EQ(a->y, ONE);
        EXPECT_EQ(third->x, 5 * ONE);
        // Previous positions stay: the correction becomes motion.
        EXPECT_EQ(a->oldX, ONE);
    }
}

TEST_F(Integration, RelaxationMovesFixedEnds)
{
    const ParticlePtr a = GameCanvas::addParticle(ONE, ONE, 0, 1, true);
    const ParticlePtr b = ball(2 * ONE, ONE, 0, 1);
    GameCanvas::addConstraint(a, b);
    b->x = 3 * ONE;
    // Unlike integration and contacts, relaxation does not spare a fixed ball: it moves by the
    // same 39322 as a free one stretched to 2.0.
    GameCanvas::relaxConstraints();
    EXPECT_EQ(a->x, ONE + 39322);
    EXPECT_EQ(a->oldX, ONE);
}

TEST_F(Integration, PushTable)
{
    const struct {
        std::int32_t jx, jy;
        bool entered;
        std::int64_t dx, dy;
    } cases[] = {
        { 1, 0, false, 163, 0 },
        { -1, 0, false, -163, 0 },
        { 0, 1, false, 0, 326 },
        { 0, -1, true, 0, -326 },
        // Not upward while the body is still above the top line; sideways still.
        { -1, -1, false, -163, 0 },
    };
    for (const auto& c : cases) {
        GameCanvas::clearWorld();
        const ParticlePtr p = ball(2 * ONE, -ONE, 0, 3);
        const ParticlePtr q = ball(3 * ONE, -ONE, 0, 3);
        const ParticlePtr other = ball(5 * ONE, 5 * ONE, 0, 4);
        // Set after the balls are made, because a new particle clears the flag.
        GameCanvas::pieceEntered = c.entered;
        EXPECT_EQ(GameCanvas::pushGroup(3, c.jx, c.jy), 2);
        EXPECT_EQ(p->x, 2 * ONE + c.dx) << c.jx << ", " << c.jy;
        EXPECT_EQ(q->y, -ONE + c.dy) << c.jx << ", " << c.jy;
        EXPECT_EQ(other->x, 5 * ONE);
    }
}

TEST_F(Integration, PushTowardThePointerHasADeadZoneOfHalfACell)
{
    // The dead zone is judged on each axis by itself, and the push does not grow with the
    // distance: 40 pixels and 20 pixels both give 163. Down is twice as strong as sideways, as
    // with the keys.
    const struct {
        std::int32_t pointerX, pointerY;
        std::int64_t dx, dy;
    } cases[] = {
        { 100, 100, 0, 0 },
        { 119, 81, 0, 0 }, // within 20 pixels
        { 120, 100, 163, 0 },
        { 60, 160, -163, 326 },
    };
    GameCanvas::pieceEntered = true;
    GameCanvas::dragAnchorX = 100;
    GameCanvas::dragAnchorY = 100;
    for (const auto& c : cases) {
        GameCanvas::clearWorld();
        const ParticlePtr p = ball(2 * ONE, 2 * ONE, 0, 3);
        GameCanvas::pieceEntered = true;
        GameCanvas::pointerX = c.pointerX;
        GameCanvas::pointerY = c.pointerY;
        GameCanvas::pushGroupToPointer(3);
        EXPECT_EQ(p->x, 2 * ONE + c.dx) << c.pointerX << ", " << c.pointerY;
        EXPECT_EQ(p->y, 2 * ONE + c.dy) << c.pointerX << ", " << c.pointerY;
    }
}

TEST_F(Integration, TheRotationStepTurnsAboutTheCentroid)
{
    const ParticlePtr left = ball(ONE, 3 * ONE, 0, 2);
    const ParticlePtr right = ball(3 * ONE, 3 * ONE, 0, 2);
    EXPECT_EQ(GameCanvas::rotateGroupStep(2, 0), 0);
    EXPECT_EQ(left->y, 3 * ONE);
    // About the centroid at (2, 3) the left ball rises and the right one sinks by 512, as a sine
    // of 512 gives at radius 1. The cosine is still a full 65536, so x stays.
    EXPECT_EQ(GameCanvas::rotateGroupStep(2, 1), 2);
    EXPECT_EQ(left->x, ONE);
    EXPECT_EQ(left->y, 3 * ONE - 512);
    EXPECT_EQ(right->y, 3 * ONE + 512);
    EXPECT_EQ(right->oldY, 3 * ONE);
}

class Dragging : public PhysicsTest {
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        // -1 means that no ball is held yet. A choice outlasts a single pull, so one left from an
        // earlier test would be used again.
        GameCanvas::draggedParticle = -1;
        GameCanvas::currentGroup = 2;
        GameCanvas::options &= ~GameCanvas::OPT_DRAG_ANY;
    }

    // The pointer over the centre of cell (column, row) of a field at (10, 20).
    static void pull(std::int32_t column, std::int32_t row)
    {
        // A cell is 40 pixels wide and its centre lies 20 in. The field's origin is added here and
        // also passed on, so it cancels out.
        GameCanvas::pullToPointer(
            GameCanvas::currentGroup, 10 + column * 40 + 20, 20 + row * 40 + 20, 10, 20);
    }
};

TEST_F(Dragging, TheNearestParticleOfTheFallingGroupIsChosenAndPulled)
{
    const ParticlePtr pile = ball(4 * ONE, 6 * ONE, 0, 1);
    const ParticlePtr far = ball(ONE, ONE, 0, 2);
    const ParticlePtr near = ball(3 * ONE, 4 * ONE, 0, 2);
    // The pile's ball lies right at the target but belongs to another group, so the nearer of the
    // two balls of group 2 is taken.
    pull(4, 6);
    EXPECT_EQ(GameCanvas::draggedParticle, near->id);
    EXPECT_FALSE(GameCanvas::dragSnapped);
    EXPECT_EQ(near->x, 3 * ONE + 1304);
    EXPECT_EQ(near->y, 4 * ONE + 1467);
    EXPECT_EQ(pile->x, 4 * ONE);
    EXPECT_EQ(far->x, ONE);
    // The choice holds for the whole drag, even when another comes closer.
    far->x = 4 * ONE;
    far->y = 6 * ONE;
    pull(4, 6);
    EXPECT_EQ(GameCanvas::draggedParticle, near->id);
}

TEST_F(Dragging, AnyParticleWithDragAnyTakesItsGroup)
{
    // Now the pile's ball may be taken, and the current group changes from 2 to 1 with it.
    GameCanvas::options |= GameCanvas::OPT_DRAG_ANY;
    const ParticlePtr pile = ball(4 * ONE, 6 * ONE, 0, 1);
    ball(3 * ONE, 4 * ONE, 0, 2);
    pull(4, 6);
    EXPECT_EQ(GameCanvas::draggedParticle, pile->id);
    EXPECT_EQ(GameCanvas::currentGroup, 1);
}

TEST_F(Dragging, OnTheTargetTheParticleSnapsThereAtRestAwayFromTheWalls)
{
    // The world position under the centre of cell (3, 4): ((140 << 16) - 0.5) / 40 - 0.5, and
    // likewise for y.
    constexpr std::int64_t TARGET_X = 195788;
    // In 16-bit fixed point: (180 * 65536 - 32768) / 40 - 32768 = 261324.8, rounded down.
    constexpr std::int64_t TARGET_Y = 261324;
    const ParticlePtr p = ball(TARGET_X, TARGET_Y, 0, 2);
    // The second pull must find the ball already held and leave it exactly where it is, without
    // drift or speed.
    for (int i = 0; i < 2; ++i) {
        pull(3, 4);
        EXPECT_TRUE(GameCanvas::dragSnapped);
        EXPECT_EQ(p->x, TARGET_X);
        EXPECT_EQ(p->oldX, TARGET_X);
        EXPECT_EQ(p->y, TARGET_Y);
        EXPECT_EQ(p->oldY, TARGET_Y);
    }
}

TEST_F(Dragging, AtAWallTheSnapIsSkippedOnThatAxis)
{
    // Column 0's centre lies at x = -820, inside the wall's margin.
    const ParticlePtr p = ball(-820, 261324, 0, 2);
    // The ball starts on its target on both axes, so it is the wall's margin alone that keeps x
    // from snapping.
    pull(0, 4);
    // Pulled one snapped step toward negative x (0 counts as negative); y snaps.
    EXPECT_EQ(p->x, -820 - 1956);
    EXPECT_EQ(p->y, 261324);
}

TEST_F(Dragging, ParticlesBeyondReachAreNeverChosen)
{
    // In the pointer's column but some 300 units below it.
    ball(0, 300 * ONE, 0, 2);
    pull(0, 0);
    EXPECT_EQ(GameCanvas::draggedParticle, -1);
    // Without a scale the pointer names no place.
    GameCanvas::setWorld(8, 11, 1, 0, 4);
    // This ball lies almost under the pointer, so distance cannot be the reason that it is not
    // chosen.
    ball(0, 0, 0, 2);
    pull(0, 0);
    EXPECT_EQ(GameCanvas::draggedParticle, -1);
}

} // namespace
