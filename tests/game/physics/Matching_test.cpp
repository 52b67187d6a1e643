/*
 * Places balls by hand, runs a linking pass and reads popTime back, so that each case pins down a
 * rule of matching, blasting or removal. A ball's popTime goes from -1 (idle) to 0 (marked by a
 * row) or 1 (hit by a blast). armPopTimers turns a 0 into the current time plus the delay, and
 * popDueParticles takes out the balls whose time has come. The calls therefore run in that order:
 * link, arm, pop.
 */
#include "PhysicsTest.h"
#include "game/physics/Constraint.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

using Matching = PhysicsTest;

TEST_F(Matching, TwoTouchingBallsLinkButAreNotMarked)
{
    // Centres exactly one cell apart count as touching. Each ball gets the other in link1, but a
    // mark starts from a ball with both links filled, so a pair stays at -1.
    const ParticlePtr a = ball(ONE, 5 * ONE, 2, 1);
    const ParticlePtr b = ball(2 * ONE, 5 * ONE, 2, 2);
    GameCanvas::linkSameColour();
    EXPECT_EQ(a->link1, b);
    EXPECT_EQ(b->link1, a);
    EXPECT_EQ(a->link2, nullptr);
    EXPECT_EQ(a->popTime, -1);
    EXPECT_EQ(b->popTime, -1);
}

TEST_F(Matching, ThreeInARowFromThreeBodiesPopTogether)
{
    const ParticlePtr right = ball(3 * ONE, 5 * ONE, 2, 3);
    const ParticlePtr middle = ball(2 * ONE, 5 * ONE, 2, 2);
    const ParticlePtr left = ball(ONE, 5 * ONE, 2, 1);
    // Three cells from the nearest ball, this one has no link. It is the single particle left
    // after the row pops, although it has the same colour.
    ball(6 * ONE, 5 * ONE, 2, 4); // apart
    GameCanvas::linkSameColour();
    EXPECT_EQ(middle->popTime, 0);
    // Both are later in the list than the middle one: the mark reaches them in the same pass.
    EXPECT_EQ(right->popTime, 0);
    EXPECT_EQ(left->popTime, 0);

    // The first count is the timers this call started, the second the timers now running. The
    // deadline is 5000 + 1000 = 6000.
    DintArrayPtr counts = GameCanvas::armPopTimers(5000, 1000);
    EXPECT_EQ(counts->data[0], 3);
    EXPECT_EQ(counts->data[1], 3);
    EXPECT_EQ(middle->popTime, 6000);
    // A started timer is never started again.
    GameCanvas::linkSameColour();
    // A restarted timer would read 5500 + 1000 = 6500. The first count drops to 0 while the second
    // still reports the three running.
    counts = GameCanvas::armPopTimers(5500, 1000);
    EXPECT_EQ(counts->data[0], 0);
    EXPECT_EQ(counts->data[1], 3);
    EXPECT_EQ(left->popTime, 6000);

    // A ball is due when the time equals its popTime: 5999 removes nothing, 6000 removes the row.
    EXPECT_EQ(GameCanvas::popDueParticles(5999)->size(), 0);
    // Screen values unrelated to the ball's field position show where the returned entry gets its
    // place: from the pixels, as 16.16 numbers, with the old position equal to the new one.
    middle->screenX = 50;
    middle->screenY = -7;
    const DVectorPtr entries = GameCanvas::popDueParticles(6000);
    ASSERT_EQ(entries->size(), 3);
    EXPECT_EQ(GameCanvas::countParticles(), 1);
    // The middle ball is the second of the three entries, which its group number 2 confirms.
    const ParticlePtr entry = ptrCast<ParticlePtr>(entries->elementAt(1));
    EXPECT_EQ(entry->x, 50 * ONE);
    EXPECT_EQ(entry->y, -7 * ONE);
    EXPECT_EQ(entry->oldX, entry->x);
    EXPECT_EQ(entry->type, 2);
    EXPECT_EQ(entry->group, 2);
}

TEST_F(Matching, MarksSpreadAlongTheLinks)
{
    // Listed newest first: a, b, c, d. b, the first with two links, marks a and c; c, visited
    // next, passes the mark on to d in the same pass.
    const ParticlePtr d = ball(4 * ONE, 5 * ONE, 1, 4);
    const ParticlePtr c = ball(3 * ONE, 5 * ONE, 1, 3);
    const ParticlePtr b = ball(2 * ONE, 5 * ONE, 1, 2);
    const ParticlePtr a = ball(ONE, 5 * ONE, 1, 1);
    GameCanvas::linkSameColour();
    EXPECT_EQ(b->popTime, 0);
    EXPECT_EQ(c->popTime, 0);
    EXPECT_EQ(d->popTime, 0);
    EXPECT_EQ(a->popTime, 0);
    // A ball that touches the marked group later joins with its own timer.
    GameCanvas::armPopTimers(100, 1000);
    // The late ball touches only d, so it has one link and cannot start a mark. It gets one
    // through d, which now has c on one side and the late ball on the other. Its deadline is 300 +
    // 1000 = 1300, while d keeps 100 + 1000 = 1100.
    const ParticlePtr late = ball(5 * ONE, 5 * ONE, 1, 5);
    GameCanvas::linkSameColour();
    EXPECT_EQ(late->popTime, 0);
    GameCanvas::armPopTimers(300, 1000);
    EXPECT_EQ(late->popTime, 1300);
    EXPECT_EQ(d->popTime, 1100);
}

// Constraints inside a body supply at most one link per ball here, so three joined balls of one
// colour never give the middle one the two links a mark needs.
TEST_F(Matching, ABodyOfThreeDoesNotMatchByItself)
{
    const ParticlePtr a = ball(ONE, 5 * ONE, 4, 1);
    const ParticlePtr b = ball(2 * ONE, 5 * ONE, 4, 1);
    const ParticlePtr c = ball(3 * ONE, 5 * ONE, 4, 1);
    GameCanvas::addConstraint(a, b);
    GameCanvas::addConstraint(b, c);
    // A long brace links nothing.
    GameCanvas::addConstraint(a, c);
    GameCanvas::linkSameColour();
    EXPECT_EQ(a->popTime, -1);
    EXPECT_EQ(b->popTime, -1);
    EXPECT_EQ(c->popTime, -1);
    // b keeps only the partner of its oldest constraint.
    EXPECT_EQ(b->link1, a);
    EXPECT_EQ(b->link2, nullptr);
    EXPECT_EQ(a->link1, b);
    // Touching a same-coloured ball of another body completes a row of three.
    const ParticlePtr outside = ball(0, 5 * ONE, 4, 2);
    GameCanvas::linkSameColour();
    EXPECT_EQ(a->link2, outside);
    EXPECT_EQ(a->popTime, 0);
    EXPECT_EQ(b->popTime, 0);
}

// Removing c breaks b's constraint with it, which sets b's body to -1, while a had no constraint
// with c and keeps body 1. The two are half a cell apart, and with different body values that
// overlap now counts as a touch, even though a constraint still joins them.
TEST_F(Matching, ABrokenBodyCollidesWithItsFormerMates)
{
    const ParticlePtr a = ball(ONE, 5 * ONE, 4, 1);
    const ParticlePtr b = ball(ONE + ONE / 2, 5 * ONE, 4, 1);
    const ParticlePtr c = ball(5 * ONE, 5 * ONE, 4, 1);
    GameCanvas::addConstraint(a, b);
    GameCanvas::addConstraint(b, c);
    GameCanvas::removeParticle(c);
    GameCanvas::linkSameColour();
    EXPECT_EQ(b->body, -1);
    EXPECT_EQ(a->body, 1);
    EXPECT_TRUE(a->touched);
}

TEST_F(Matching, BombAndDynamiteReachTable)
{
    struct Place {
        std::int64_t x, y;
        std::int32_t type;
        bool pops;
    };
    // The item stands at (2, 7) in both cases. The bomb reaches by distance, the dynamite by
    // height alone. 46340 squared is 2147395600 and 46341 squared is 2147488281, so those two
    // places lie on either side of a squared height of 0.5 (2147483648 in raw units). Solid balls
    // within reach stay.
    const struct {
        std::int32_t item;
        Place around[5];
    } cases[] = {
        { GameCanvas::TYPE_BOMB,
            {
                { 2 * ONE, 8 * ONE, 1, true }, // the ball it lands on
                { 4 * ONE - 1, 7 * ONE, 2, true }, // just inside 2.0
                { 4 * ONE, 7 * ONE, 3, false }, // exactly 2.0
                { 2 * ONE, 6 * ONE, GameCanvas::TYPE_SOLID, false },
                { 7 * ONE, 7 * ONE, 4, false },
            } },
        { GameCanvas::TYPE_DYNAMITE,
            {
                { 2 * ONE, 8 * ONE, 1, false }, // touched, 1.0 below
                { 7 * ONE, 7 * ONE + 46340, 2, true }, // within 0.707, anywhere in the row
                { 0, 7 * ONE - 46341, 3, false },
                { 6 * ONE, 7 * ONE, GameCanvas::TYPE_SOLID, false },
                { 4 * ONE, 7 * ONE, 4, true },
            } },
    };
    for (const auto& c : cases) {
        // Places that were not hit survive the removal pass, so without this the bomb's leftovers
        // would stand in the dynamite's field.
        GameCanvas::clearWorld();
        // The balls get groups 10 to 14, apart from the item's group 1, and the coloured ones
        // differ in type. No row can form, so a popTime of 1 comes from the blast.
        std::vector<ParticlePtr> placed;
        for (const Place& place : c.around)
            placed.push_back(
                ball(place.x, place.y, place.type, static_cast<std::int32_t>(placed.size()) + 10));
        const ParticlePtr item = ball(2 * ONE, 7 * ONE, c.item, 1);
        GameCanvas::linkSameColour();
        EXPECT_EQ(item->popTime, 1) << c.item;
        for (std::size_t i = 0; i < placed.size(); ++i)
            EXPECT_EQ(placed[i]->popTime == 1, c.around[i].pops) << c.item << " place " << i;
        // Everything hit pops in the next removal pass, whatever the time.
        const std::int32_t hit = static_cast<std::int32_t>(GameCanvas::popDueParticles(1000)->size());
        // Starts at 1 because the item removes itself too. Both cases come to 1 + 2 = 3.
        std::int32_t expected = 1;
        for (const Place& place : c.around)
            expected += place.pops ? 1 : 0;
        EXPECT_EQ(hit, expected);
    }
}

// The two balls are two cells apart, so nothing touches the bomb in the first pass and it stays
// idle. The second pass sees a touched bomb whose timer is already set by hand, and must leave the
// 9000 alone.
TEST_F(Matching, AnUntouchedBombWaitsAndAStartedOneDoesNotBlast)
{
    const ParticlePtr neighbour = ball(4 * ONE, 7 * ONE, 1, 2);
    const ParticlePtr bomb = ball(2 * ONE, 7 * ONE, GameCanvas::TYPE_BOMB, 1);
    GameCanvas::linkSameColour();
    EXPECT_EQ(bomb->popTime, -1);
    bomb->touched = true;
    bomb->popTime = 9000;
    GameCanvas::linkSameColour();
    EXPECT_EQ(neighbour->popTime, -1);
    EXPECT_EQ(bomb->popTime, 9000);
}

TEST_F(Matching, WithoutTheMatchingFeatureBallsPassThroughEachOther)
{
    // Clears this one bit and keeps the other features. The balls overlap by half a cell and share
    // a colour, yet they are neither touched, marked nor pushed apart.
    GameCanvas::features &= ~GameCanvas::FEATURE_MATCHING;
    const ParticlePtr a = ball(ONE, 5 * ONE, 2, 1);
    const ParticlePtr b = ball(ONE + ONE / 2, 5 * ONE, 2, 2);
    const ParticlePtr c = ball(2 * ONE, 5 * ONE, 2, 3);
    GameCanvas::linkSameColour();
    EXPECT_FALSE(a->touched || b->touched || c->touched);
    EXPECT_EQ(b->popTime, -1);
    EXPECT_EQ(b->x, ONE + ONE / 2);
}

TEST_F(Matching, PoppingRemovesTheBallsConstraints)
{
    const ParticlePtr a = ball(ONE, 5 * ONE, 2, 1);
    const ParticlePtr b = ball(2 * ONE, 5 * ONE, 3, 1);
    GameCanvas::addConstraint(a, b);
    // A popTime of 1 is already a deadline, not the mark 0, so arming at time 0 does not move it
    // to 1000. The ball is then due at time 1.
    a->popTime = 1;
    GameCanvas::armPopTimers(0, 1000);
    EXPECT_EQ(a->popTime, 1);
    EXPECT_EQ(GameCanvas::popDueParticles(1)->size(), 1);
    // The only constraint had the popped ball as an end, so the list is empty, and b becomes the
    // head of the particle list.
    EXPECT_EQ(GameCanvas::constraints, nullptr);
    EXPECT_EQ(b->bondsRemoved, -1);
    EXPECT_EQ(GameCanvas::particles, b);
}

} // namespace
