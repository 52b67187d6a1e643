#include "PhysicsTest.h"

namespace {

class Step : public PhysicsTest {
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        GameCanvas::physicsClock = 0.0f;
        GameCanvas::physicsAccumulator = 0.0f;
        GameCanvas::joyX = 0;
        GameCanvas::joyY = 0;
        GameCanvas::keyFire = 0;
        GameCanvas::dragging = false;
        GameCanvas::secondMode = false;
        falling = ball(3 * ONE, ONE, 0, 1);
        GameCanvas::currentGroup = 1;
        GameCanvas::dropCount = 1;
    }

    // Steps run so far: the free ball's trail slot moves on by one each.
    std::int32_t steps() const { return falling->trailIndex; }

    ParticlePtr falling;
};

TEST_F(Step, TheAccumulatorCarriesPartStepsOver)
{
    const struct {
        std::int64_t now;
        std::int32_t steps;
    } calls[] = {
        { 8, 0 }, // 8 ms is less than one step
        { 16, 1 }, // 16 ms: one step, 7.67 ms left
        { 16, 1 }, // no time passed
        { 25, 2 }, // 8.3333319 ms left, a hair short of a step
        { 75, 9 },
    };
    for (const auto& call : calls) {
        GameCanvas::updatePhysics(call.now);
        EXPECT_EQ(steps(), call.steps) << call.now;
        EXPECT_EQ(GameCanvas::physicsClock, static_cast<float>(call.now) / 1000.0f);
        EXPECT_GE(GameCanvas::physicsAccumulator, 0.0f);
        EXPECT_LT(GameCanvas::physicsAccumulator, GameCanvas::PHYSICS_STEP);
    }
}

TEST_F(Step, EightMillisecondsTwiceRunOneStep)
{
    GameCanvas::updatePhysics(8);
    EXPECT_EQ(falling->y, ONE);
    GameCanvas::updatePhysics(16);
    EXPECT_EQ(falling->y, ONE + 163);
    EXPECT_NEAR(GameCanvas::physicsAccumulator, 0.00767f, 1e-5f);
}

TEST_F(Step, AClockThatStartsAgainRunsNoBurstOfSteps)
{
    GameCanvas::updatePhysics(100);
    const std::int32_t before = steps();
    GameCanvas::updatePhysics(5);
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(GameCanvas::physicsClock, 0.005f);
}

TEST_F(Step, KeysSteerInEveryStep)
{
    GameCanvas::pieceEntered = true;
    GameCanvas::joyX = 1;
    const ParticlePtr partner = ball(4 * ONE, ONE, 0, 1);
    GameCanvas::keyFire = 1;
    GameCanvas::updatePhysics(17); // two steps
    EXPECT_EQ(steps(), 2);
    EXPECT_GT(falling->x, 3 * ONE + 2 * 163);
    EXPECT_NE(falling->y, partner->y); // turned
    // In the second game mode the fire key does not turn the body.
    GameCanvas::clearWorld();
    GameCanvas::secondMode = true;
    const ParticlePtr left = ball(3 * ONE, ONE, 0, 1);
    const ParticlePtr right = ball(4 * ONE, ONE, 0, 1);
    GameCanvas::joyX = 0;
    GameCanvas::updatePhysics(34);
    EXPECT_EQ(left->y, right->y);
}

TEST_F(Step, ThePointerActsOnlyWhileDragging)
{
    GameCanvas::draggedParticle = -1;
    GameCanvas::pointerX = 300;
    GameCanvas::pointerY = 300;
    GameCanvas::updatePhysics(9);
    EXPECT_EQ(falling->x, 3 * ONE);
    EXPECT_EQ(GameCanvas::draggedParticle, -1);
    GameCanvas::dragging = true;
    GameCanvas::updatePhysics(18);
    EXPECT_EQ(GameCanvas::draggedParticle, falling->id);
    EXPECT_GT(falling->x, 3 * ONE);
    // In the second game mode the drag pushes the group instead.
    GameCanvas::secondMode = true;
    GameCanvas::dragAnchorX = 0;
    GameCanvas::dragAnchorY = 300;
    const std::int64_t x = falling->x;
    const std::int64_t oldX = falling->oldX;
    GameCanvas::updatePhysics(27);
    EXPECT_GT(falling->x - x, x - oldX);
}

// With drag-any, a drag next to a level object or an extra ball that has not entered takes the
// nearest piece: held Up then cannot push the others out through the top line.
TEST_F(Step, DragAnySteersOnlyPieces)
{
    GameCanvas::options |= GameCanvas::OPT_DRAG_ANY;
    GameCanvas::pieceEntered = true;
    const struct {
        std::int32_t group;
        std::int64_t y;
    } others[] = { { -1, ONE / 2 }, { -16384 - 1, -ONE / 2 } };
    for (const auto& o : others) {
        const std::int32_t group = o.group;
        GameCanvas::clearWorld();
        const ParticlePtr other = ball(3 * ONE, o.y, 0, group);
        const ParticlePtr piece = ball(6 * ONE, 9 * ONE, 0, 4);
        GameCanvas::currentGroup = 4;
        GameCanvas::dropCount = 4;
        GameCanvas::draggedParticle = -1;
        GameCanvas::physicsClock = 0.0f;
        GameCanvas::physicsAccumulator = 0.0f;
        // Pressed on the other ball, then Up held for two seconds.
        GameCanvas::pointerX = 3 * 40 + 20;
        GameCanvas::pointerY = 20;
        GameCanvas::dragging = true;
        GameCanvas::joyY = -1;
        GameCanvas::updatePhysics(2000);
        EXPECT_EQ(GameCanvas::draggedParticle, piece->id) << group;
        EXPECT_EQ(GameCanvas::currentGroup, 4) << group;
        EXPECT_GE(other->y, o.y) << group;
    }
}

TEST_F(Step, DebrisMovesWithEveryStep)
{
    GameCanvas::debris->addElement(ParticlePtr(new Particle(100 * ONE, 50 * ONE, -300, 0, 0, 0)));
    GameCanvas::updatePhysics(9);
    GameCanvas::updatePhysics(18);
    const ParticlePtr piece = qcl::lang::ptrCast<ParticlePtr>(GameCanvas::debris->elementAt(0));
    // Sideways motion stays; the downward one grows by 2620 a step.
    EXPECT_EQ(piece->x, 100 * ONE + 600);
    EXPECT_EQ(piece->y, 50 * ONE + 2620 + 2 * 2620);
}

} // namespace
