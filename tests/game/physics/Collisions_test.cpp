#include "PhysicsTest.h"
#include "game/physics/Constraint.h"
#include "game/physics/NearPairs.h"
#include "game/physics/PhysicsPasses.h"

namespace {

using Collisions = PhysicsTest;

TEST_F(Collisions, ContactTable)
{
    const struct {
        std::int64_t dx, dy;
        bool touching;
        std::int64_t push; // q moves by +push along x, p by -push
    } cases[] = {
        { ONE, 0, true, 0 }, // exactly 1.0: touching, f = 0
        { ONE + 1, 0, false, 0 },
        { 0, -ONE, true, 0 },
        { ONE / 2, 0, true, 9830 },
        { -ONE / 2, 0, true, -9830 },
        { 0, 0, true, 0 },
    };
    for (const auto& c : cases) {
        GameCanvas::clearWorld();
        const ParticlePtr q = ball(3 * ONE + c.dx, 3 * ONE + c.dy, 2, 2);
        const ParticlePtr p = ball(3 * ONE, 3 * ONE, 2, 1);
        GameCanvas::collideBalls();
        EXPECT_EQ(p->touched, c.touching) << c.dx << ", " << c.dy;
        EXPECT_EQ(q->touched, c.touching) << c.dx << ", " << c.dy;
        EXPECT_EQ(p->link1 == q, c.touching);
        EXPECT_EQ(q->link1 == p, c.touching);
        EXPECT_EQ(p->x, 3 * ONE - c.push) << c.dx << ", " << c.dy;
        EXPECT_EQ(q->x, 3 * ONE + c.dx + c.push) << c.dx << ", " << c.dy;
        EXPECT_EQ(p->oldX, 3 * ONE);
    }
}

TEST_F(Collisions, BallsOfOneBodyPassThroughEachOtherUntilTheBodyBreaks)
{
    const ParticlePtr a = ball(2 * ONE, 2 * ONE, 1, 5);
    const ParticlePtr b = ball(2 * ONE + ONE / 2, 2 * ONE, 1, 5);
    GameCanvas::collideBalls();
    EXPECT_FALSE(a->touched || b->touched);
    EXPECT_EQ(a->x, 2 * ONE);
    // A ball whose body broke meets its former mates, as p or as q of a pair.
    a->body = -1;
    GameCanvas::collideBalls();
    EXPECT_TRUE(a->touched && b->touched);
    EXPECT_EQ(a->link1, b);
    EXPECT_EQ(a->x, 2 * ONE - 9830);
}

// The pass keeps the pairs near each other from one call to the next; a contact that pushes a
// ball further than the pairs allow must not hide a contact later in the same pass.
TEST_F(Collisions, ABallPushedByAContactMeetsABallThatWasNotNearIt)
{
    // A contact 0.5 deep pushes each ball 9830 apart, more than a ball may stray from where its
    // pairs were found.
    constexpr std::int64_t PUSH = 9830;
    static_assert(NearPairs::MARGIN / 2 + 1 < PUSH, "the push leaves the ball's pairs behind");
    const std::int64_t gap = ONE + NearPairs::MARGIN + 1;
    const ParticlePtr right = ball(2 * ONE + gap, 5 * ONE, 0, 3);
    const ParticlePtr middle = ball(2 * ONE, 5 * ONE, 1, 2);
    const ParticlePtr left = ball(6 * ONE, 9 * ONE, 2, 1);
    GameCanvas::collideBalls();
    EXPECT_FALSE(middle->touched || right->touched);
    // The right ball comes as near as it may without being looked at again; the left ball comes
    // first in the list and pushes the middle one into it.
    right->x -= NearPairs::MARGIN / 2;
    left->x = 2 * ONE - ONE / 2;
    left->y = 5 * ONE;
    GameCanvas::collideBalls();
    EXPECT_EQ(left->x, 2 * ONE - ONE / 2 - PUSH);
    ASSERT_TRUE(right->touched);
    EXPECT_LT(middle->x, 2 * ONE + PUSH);
    EXPECT_GT(right->x, 2 * ONE + gap - NearPairs::MARGIN / 2);
}

// Past 2^30 a squared distance can wrap: the pass leaves such a world to the plain walk, which
// forms it as written.
TEST_F(Collisions, BallsFarApartWrapTheirSquaredDistanceAsWritten)
{
    const std::int64_t apart = std::int64_t(1) << 32;
    const ParticlePtr q = ball(ONE + apart, 3 * ONE, 1, 2);
    const ParticlePtr p = ball(ONE, 3 * ONE, 1, 1);
    GameCanvas::collideBalls();
    // dx * dx is 2^64, which wraps to 0: the two touch at no distance and are pushed 2^31 apart.
    EXPECT_TRUE(p->touched && q->touched);
    EXPECT_EQ(p->link1, q);
    EXPECT_EQ(p->x, ONE - apart / 2);
    EXPECT_EQ(q->x, ONE + apart + apart / 2);
}

TEST_F(Collisions, EachBallLinksAtMostTwoDifferentNeighbours)
{
    const ParticlePtr right = ball(4 * ONE, 4 * ONE, 3, 4);
    const ParticlePtr below = ball(3 * ONE, 5 * ONE, 3, 3);
    const ParticlePtr left = ball(2 * ONE, 4 * ONE, 3, 2);
    const ParticlePtr other = ball(3 * ONE, 3 * ONE, 4, 5);
    const ParticlePtr middle = ball(3 * ONE, 4 * ONE, 3, 1);
    GameCanvas::collideBalls();
    EXPECT_EQ(middle->link1, left);
    EXPECT_EQ(middle->link2, below);
    EXPECT_EQ(right->link1, middle);
    EXPECT_EQ(right->link2, nullptr);
    // Another type touches but does not link.
    EXPECT_TRUE(other->touched);
    EXPECT_EQ(other->link1, nullptr);
}

TEST_F(Collisions, FixedBallsAreNotPushedAndDrivenOnesCrushDeepOverlaps)
{
    const ParticlePtr q = ball(2 * ONE + ONE / 2, 2 * ONE, 1, 2);
    const ParticlePtr p = GameCanvas::addParticle(2 * ONE, 2 * ONE, 1, 1, true);
    p->driven = true;
    const ParticlePtr shallow = ball(6 * ONE + ONE * 3 / 4, 6 * ONE, 1, 3);
    const ParticlePtr driver = ball(6 * ONE, 6 * ONE, 1, 4);
    driver->driven = true;
    GameCanvas::collideBalls();
    EXPECT_EQ(p->x, 2 * ONE);
    EXPECT_EQ(q->x, 2 * ONE + ONE / 2 + 9830);
    // 0.5 apart is deep enough; the driven ball itself is spared.
    EXPECT_EQ(q->popTime, 1);
    EXPECT_EQ(p->popTime, -1);
    EXPECT_EQ(shallow->popTime, -1);
    EXPECT_EQ(driver->popTime, -1);
}

class Bounds : public PhysicsTest {
protected:
    // A ball of the group at (x, y) that was at (fromX, fromY) twenty steps ago.
    static ParticlePtr arriving(
        std::int64_t x, std::int64_t y, std::int64_t fromX, std::int64_t fromY, std::int32_t group)
    {
        const ParticlePtr p = ball(x, y, 0, group);
        for (std::int32_t i = 0; i < Particle::TRAIL_LENGTH; ++i) {
            p->trailX->data[i] = fromX;
            p->trailY->data[i] = fromY;
        }
        return p;
    }
};

TEST_F(Bounds, ParticlesAreClampedToTheWallsAndTheFloor)
{
    const ParticlePtr left = ball(-100, 3 * ONE, 0, 1);
    const ParticlePtr floor = ball(2 * ONE, 10 * ONE + 5, 0, 1);
    const ParticlePtr corner = ball(8 * ONE, 12 * ONE, 0, 1);
    const ParticlePtr inside = ball(ONE, 4 * ONE, 0, 1);
    GameCanvas::constrainToField(99);
    EXPECT_EQ(left->x, 0);
    EXPECT_EQ(left->oldX, -100);
    EXPECT_EQ(floor->y, 10 * ONE);
    EXPECT_EQ(corner->x, 7 * ONE);
    EXPECT_EQ(corner->y, 10 * ONE);
    EXPECT_EQ(inside->x, ONE);
    EXPECT_EQ(GameCanvas::pileTop, 3 * ONE);
}

TEST_F(Bounds, TheFallingBodyEntersBeforeTheTopLineHoldsIt)
{
    const ParticlePtr resting = ball(ONE, -10, 0, 1);
    const ParticlePtr falling = ball(2 * ONE, -ONE, 0, 7);
    const ParticlePtr fallingLow = ball(2 * ONE, ONE, 0, 7);
    GameCanvas::constrainToField(7);
    EXPECT_EQ(resting->y, 0);
    EXPECT_EQ(falling->y, -ONE);
    EXPECT_FALSE(GameCanvas::pieceEntered);
    EXPECT_EQ(GameCanvas::pileTop, -ONE);
    // Once its top has been at or below the line, the line holds it.
    falling->y = 0;
    GameCanvas::constrainToField(7);
    EXPECT_TRUE(GameCanvas::pieceEntered);
    falling->y = -5;
    GameCanvas::constrainToField(7);
    EXPECT_EQ(falling->y, 0);
    EXPECT_EQ(fallingLow->y, ONE);
    // A new particle clears the flag.
    ball(0, 0, 0, 8);
    EXPECT_FALSE(GameCanvas::pieceEntered);
}

TEST_F(Bounds, ExtraBallsEnterTogetherAndLevelObjectsKeepTheirGroups)
{
    const ParticlePtr first = ball(ONE, ONE, 0, -16385);
    const ParticlePtr second = ball(2 * ONE, 0, 0, -16386);
    const ParticlePtr object = ball(3 * ONE, 5 * ONE, 0, -1);
    GameCanvas::constrainToField(7);
    // The second is still on the top line: neither enters, and pending balls are not clamped.
    EXPECT_EQ(first->group, -16385);
    second->y = -ONE;
    GameCanvas::constrainToField(7);
    EXPECT_EQ(second->y, -ONE);
    second->y = ONE;
    GameCanvas::constrainToField(7);
    EXPECT_EQ(first->group, 32769);
    EXPECT_EQ(second->group, 32770);
    EXPECT_EQ(object->group, -1);
    GameCanvas::constrainToField(7);
    EXPECT_EQ(object->group, -1);
}

// A level object's ball thrown above the top line (a squeeze at the bottom can do it) is held by the
// line as a ball of the pile is: the pile has not reached the top.
TEST_F(Bounds, TheTopLineHoldsLevelObjectsButNotExtraBallsWaitingToEnter)
{
    const ParticlePtr object = ball(3 * ONE, -ONE, 0, -2);
    const ParticlePtr waiting = ball(ONE, -ONE, 0, -16385);
    const ParticlePtr pile = ball(5 * ONE, -ONE, 0, 3);
    GameCanvas::constrainToField(7);
    EXPECT_EQ(object->y, 0);
    EXPECT_EQ(waiting->y, -ONE);
    EXPECT_EQ(pile->y, 0);
    EXPECT_EQ(GameCanvas::pileTop, 0);
}

TEST_F(Bounds, AFloorImpactBouncesTheBackdropAndASideWallImpactDoesNot)
{
    GameCanvas::options |= GameCanvas::OPT_SPECIAL_FX;
    GameCanvas::gameTime = 1000;
    GameCanvas::lastImpactSoundTime = 0;
    GameCanvas::bumpStrength = 0;
    GameCanvas::bumpEndTime = 0;
    // 20 steps ago it was 2.35 above the wall particle's place, 0.9 below the floor.
    const ParticlePtr p = arriving(3 * ONE, 10 * ONE + 100, 3 * ONE, 10 * ONE + 58982 - 154009, 1);
    GameCanvas::constrainToField(99);
    EXPECT_EQ(p->y, 10 * ONE);
    EXPECT_EQ(GameCanvas::bumpStrength, 116); // 29, four times for a wall
    EXPECT_EQ(GameCanvas::bumpEndTime, -1);
    EXPECT_EQ(GameCanvas::impactAnims->size(), 1);
    EXPECT_EQ(GameCanvas::debris->size(), 4);
    EXPECT_EQ(GameCanvas::lastImpactSoundTime, 1000);
    // The trail now holds the contact (where the ball went past the floor), so resting there is
    // no new impact.
    EXPECT_EQ(p->trailY->data[0], 10 * ONE + 100);
    p->y += 100;
    GameCanvas::constrainToField(99);
    EXPECT_EQ(GameCanvas::impactAnims->size(), 1);

    GameCanvas::clearWorld();
    GameCanvas::bumpStrength = 0;
    GameCanvas::bumpEndTime = 0;
    GameCanvas::gameTime = 1030;
    const ParticlePtr side = arriving(7 * ONE + 100, 5 * ONE, 7 * ONE + 58982 - 154009, 5 * ONE, 1);
    GameCanvas::constrainToField(99);
    EXPECT_EQ(side->x, 7 * ONE);
    EXPECT_EQ(GameCanvas::bumpStrength, 0);
    EXPECT_EQ(GameCanvas::bumpEndTime, 0);
    EXPECT_EQ(GameCanvas::impactAnims->size(), 2);
    EXPECT_EQ(GameCanvas::debris->size(), 8);
    EXPECT_NE(GameCanvas::wallParticle->startX, 0);
    // Within 50 ms of the last impact sound no other is played.
    EXPECT_EQ(GameCanvas::lastImpactSoundTime, 1000);
}

TEST_F(Bounds, ImpactsNeedAFastApproachAndSpecialEffects)
{
    GameCanvas::bumpStrength = 0;
    const ParticlePtr p = arriving(3 * ONE, 10 * ONE + 100, 3 * ONE, 0, 1);
    GameCanvas::constrainToField(99);
    EXPECT_EQ(GameCanvas::impactAnims->size(), 0);
    EXPECT_EQ(p->trailY->data[5], 0);
    GameCanvas::options |= GameCanvas::OPT_SPECIAL_FX;
    const ParticlePtr slow = arriving(5 * ONE, 10 * ONE + 100, 5 * ONE, 9 * ONE, 2);
    GameCanvas::constrainToField(99);
    EXPECT_EQ(GameCanvas::impactAnims->size(), 0);
    EXPECT_EQ(GameCanvas::bumpStrength, 0);
}

TEST_F(Bounds, ImpactsBetweenBallsAreMeasuredFromTheirTrails)
{
    GameCanvas::options |= GameCanvas::OPT_SPECIAL_FX;
    GameCanvas::bumpStrength = 0;
    const ParticlePtr below = arriving(3 * ONE, 5 * ONE, 3 * ONE, 5 * ONE, 2);
    const ParticlePtr above = arriving(3 * ONE, 4 * ONE, 3 * ONE, 2 * ONE, 1);
    GameCanvas::collideBalls();
    // Three units in 20 steps: ((9 - 5.29) 65536 * 255) / 131072 = 473, at most 255.
    EXPECT_EQ(GameCanvas::bumpStrength, 255);
    ASSERT_EQ(GameCanvas::impactAnims->size(), 1);
    const ParticlePtr spark = qcl::lang::ptrCast<ParticlePtr>(GameCanvas::impactAnims->elementAt(0));
    EXPECT_EQ(spark->x, 3 * ONE);
    EXPECT_EQ(spark->y, 4 * ONE + ONE / 2);
    EXPECT_EQ(below->trailY->data[3], 5 * ONE);
    // Balls of one group make no impact.
    above->group = 2;
    for (std::int32_t i = 0; i < Particle::TRAIL_LENGTH; ++i)
        above->trailY->data[i] = 0;
    GameCanvas::collideBalls();
    EXPECT_EQ(GameCanvas::impactAnims->size(), 1);
}

} // namespace
