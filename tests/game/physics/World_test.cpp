/*
 * Tests the particle world that GameCanvas keeps in static state: two doubly linked lists, one of
 * particles and one of constraints, with the newest entry at the head. Tests put balls into it
 * with ball(x, y, type, group), or build a body from a shape record with buildBody, and then read
 * positions, links and counts back. Positions are fixed-point with ONE to a cell, and the distance
 * from the old position to the current one is the velocity. The world outlives a single call, so
 * loops that build a body for each case clear it first.
 */
#include <cstring>
#include <vector>

#include "PhysicsScene.h"
#include "PhysicsTest.h"
#include "game/physics/Constraint.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

using World = PhysicsTest;

// The limits are the coordinates of the last cell, not the number of cells: 8 columns give a
// largest x of 7 * ONE, and 12 rows a largest y of 11 * ONE.
TEST_F(World, SetWorldGivesTheExtentInWholeCells)
{
    GameCanvas::setWorld(8, 12, 2, 33, 6);
    EXPECT_EQ(GameCanvas::worldMaxX, 7 * ONE);
    EXPECT_EQ(GameCanvas::worldMaxY, 11 * ONE);
    EXPECT_EQ(GameCanvas::linkRange, 2);
    EXPECT_EQ(GameCanvas::worldScale, 33);
    EXPECT_EQ(GameCanvas::rotationFrames, 6);
    // The backdrop painter's form also names the number of ball types.
    GameCanvas::setWorld(5, 6, 1, 40, GameCanvas::BLOCK_TYPE_COUNT, 4);
    EXPECT_EQ(GameCanvas::worldMaxX, 4 * ONE);
    EXPECT_EQ(GameCanvas::worldMaxY, 5 * ONE);
    EXPECT_EQ(GameCanvas::rotationFrames, 4);
}

TEST_F(World, ParticlesJoinAtTheHeadAndLeaveWithTheirNeighboursRelinked)
{
    const std::int32_t firstId = GameCanvas::nextParticleId;
    const std::int32_t count = GameCanvas::particleCount;
    // Set here so that the check below shows that adding a particle clears it.
    GameCanvas::pieceEntered = true;
    const ParticlePtr a = ball(0, 0, 1, 1);
    const ParticlePtr b = ball(ONE, 0, 1, 1);
    const ParticlePtr c = ball(2 * ONE, 0, 1, 1);
    EXPECT_FALSE(GameCanvas::pieceEntered);
    EXPECT_EQ(listed(), (std::vector<Particle*> { c.get(), b.get(), a.get() }));
    EXPECT_EQ(a->id, firstId);
    EXPECT_EQ(c->id, firstId + 2);
    EXPECT_EQ(GameCanvas::particleCount, count + 3);
    for (const ParticlePtr& p : { a, b, c }) {
        // The angle of a new particle is only bounded, not fixed, so a test that compares angles
        // has to set them first.
        EXPECT_GE(p->angle, 0);
        EXPECT_LT(p->angle, GameCanvas::PI);
    }

    // The three removals take a middle particle, then the head with one behind it, then the last
    // one left, after which the head pointer must be null.
    GameCanvas::removeParticle(b);
    EXPECT_EQ(listed(), (std::vector<Particle*> { c.get(), a.get() }));
    EXPECT_EQ(c->next, a);
    EXPECT_EQ(a->prev, c);
    // The removed particle keeps its own links until it is released.
    EXPECT_EQ(b->next, a);
    EXPECT_EQ(b->prev, c);
    GameCanvas::removeParticle(c);
    EXPECT_EQ(GameCanvas::particles, a);
    GameCanvas::removeParticle(GameCanvas::particles);
    EXPECT_EQ(GameCanvas::particles, nullptr);
    // countParticles tells what is in the list, while particleCount is a separate total that a
    // removal takes down and clearWorld leaves alone.
    EXPECT_EQ(GameCanvas::countParticles(), 0);
    EXPECT_EQ(GameCanvas::particleCount, count);
    // Ids are never given twice.
    EXPECT_EQ(ball(0, 0, 0, 2)->id, firstId + 3);
}

TEST_F(World, RemovingAParticleRemovesEveryConstraintThatNamesIt)
{
    const ParticlePtr a = ball(0, 0, 1, 1);
    const ParticlePtr b = ball(ONE, 0, 1, 1);
    const ParticlePtr c = ball(2 * ONE, 0, 1, 1);
    const ParticlePtr d = ball(3 * ONE, 0, 1, 1);
    const ConstraintPtr ab = GameCanvas::addConstraint(a, b);
    const ConstraintPtr cd = GameCanvas::addConstraint(c, d);
    // b is the third particle here, which must count as being named just like the first two.
    const ConstraintPtr cdb = GameCanvas::addConstraint(c, d, b);
    const ConstraintPtr bc = GameCanvas::addConstraint(b, c);
    EXPECT_EQ(GameCanvas::constraints, bc);
    EXPECT_EQ(bc->next, cdb);
    EXPECT_EQ(cdb->prev, bc);

    GameCanvas::removeParticle(b);
    std::vector<Constraint*> left;
    for (Constraint* k = GameCanvas::constraints.get(); k != nullptr; k = k->next.get())
        left.push_back(k);
    EXPECT_EQ(left, std::vector<Constraint*> { cd.get() });
    // bondsRemoved goes down by one on each particle that a lost constraint named: b loses ab, cdb
    // and bc for -3, c loses cdb and bc for -2, a loses only ab and d only cdb for -1.
    EXPECT_EQ(a->bondsRemoved, -1);
    EXPECT_EQ(b->bondsRemoved, -3);
    EXPECT_EQ(c->bondsRemoved, -2);
    EXPECT_EQ(d->bondsRemoved, -1);

    // Removing a constraint directly counts on top of the earlier losses: c goes from -2 to -3 and
    // d from -1 to -2.
    GameCanvas::removeConstraint(cd);
    EXPECT_EQ(GameCanvas::constraints, nullptr);
    EXPECT_EQ(c->bondsRemoved, -3);
    EXPECT_EQ(d->bondsRemoved, -2);
}

TEST_F(World, ClearingTheWorldReleasesWhatOnlyTheWorldHeld)
{
    ParticlePtr kept = ball(0, 0, 1, 1);
    const ParticlePtr other = ball(ONE, 0, 1, 1);
    GameCanvas::addConstraint(kept, other);
    // The two particles now hold each other, a cycle that reference counting alone would not free,
    // so clearWorld has to cut these links itself.
    kept->link1 = other;
    other->link1 = kept;
    GameCanvas::pileTop = 5 * ONE;
    const std::int32_t count = GameCanvas::particleCount;
    GameCanvas::clearWorld();
    EXPECT_EQ(GameCanvas::particles, nullptr);
    EXPECT_EQ(GameCanvas::constraints, nullptr);
    EXPECT_EQ(GameCanvas::pileTop, 0);
    EXPECT_EQ(GameCanvas::particleCount, count);
    // Only the test's own pointer is left: neither the list nor other->link1 holds the particle
    // any more, although other itself is still alive.
    EXPECT_EQ(kept->getReferenceCount(), 1);
    EXPECT_EQ(kept->next, nullptr);
    EXPECT_EQ(kept->link1, nullptr);
}

TEST_F(World, GroupCentroidTable)
{
    ball(ONE, 2 * ONE, 0, 1);
    ball(-3, -4, 0, 2);
    ball(-4, -5, 0, 2);
    const ParticlePtr moved = ball(4 * ONE, 0, 0, 3);
    ball(6 * ONE, ONE, 0, 3);
    // Only the current x changes, so the mean x of group 3 is (0 + 6) / 2 = 3 cells now, but (4 +
    // 6) / 2 = 5 cells by the start places.
    moved->x = 0;
    // Group 9 has no particles, and its mean must come out as (0, 0) and not as a division by
    // zero.
    const struct {
        std::int32_t group;
        bool useStart;
        std::int64_t x, y;
    } cases[] = {
        { 9, false, 0, 0 },
        { 1, false, ONE, 2 * ONE },
        { 2, false, -3, -4 }, // (-7 / 2, -9 / 2) truncated toward zero
        { 3, false, 3 * ONE, ONE / 2 },
        { 3, true, 5 * ONE, ONE / 2 },
    };
    for (const auto& c : cases) {
        const DlongArrayPtr mean = GameCanvas::groupCentroid(c.group, c.useStart);
        EXPECT_EQ(mean->data[0], c.x) << c.group;
        EXPECT_EQ(mean->data[1], c.y) << c.group;
    }
}

TEST_F(World, GroupMotionMovesAndPlacesTheGroupOnly)
{
    const ParticlePtr old = ball(ONE, ONE, 0, 4);
    const ParticlePtr newest = ball(2 * ONE, ONE, 0, 4);
    const ParticlePtr stranger = ball(5 * ONE, 5 * ONE, 0, 5);
    // Only the newest ball gets a velocity. An average over the group would be 150 and -100, so
    // the full 300 and -200 below show that the group's newest particle speaks for all of it.
    newest->oldX = newest->x - 300;
    newest->oldY = newest->y + 200;
    // The result is a Particle that only carries the two numbers, so it must not be linked to
    // another one. A group without particles gives zeros and not null.
    ParticlePtr velocity = GameCanvas::groupVelocity(4);
    EXPECT_EQ(velocity->x, 300);
    EXPECT_EQ(velocity->y, -200);
    EXPECT_EQ(velocity->next, nullptr);
    velocity = GameCanvas::groupVelocity(77);
    EXPECT_EQ(velocity->x, 0);
    EXPECT_EQ(velocity->y, 0);

    // The shift changes the current position and leaves the old one, so moving by 10 also adds 10
    // to the velocity.
    GameCanvas::moveGroup(4, 10, -20);
    EXPECT_EQ(old->x, ONE + 10);
    EXPECT_EQ(old->y, ONE - 20);
    EXPECT_EQ(old->oldX, ONE);
    EXPECT_EQ(stranger->x, 5 * ONE);

    // The offset is added to the start places and not to the current ones: old started at (ONE,
    // ONE) and lands on (4 * ONE, 0), with the earlier shift of 10 and -20 gone.
    GameCanvas::placeGroup(3 * ONE, -ONE, 4);
    EXPECT_EQ(old->x, 4 * ONE);
    EXPECT_EQ(old->y, 0);
    EXPECT_EQ(newest->x, 5 * ONE);
    EXPECT_TRUE(old->driven && newest->driven);
    EXPECT_FALSE(stranger->driven);
}

TEST_F(World, RotatingAGroupLaysItsStartLayoutOutAgainAtRest)
{
    const ParticlePtr left = ball(2 * ONE, 4 * ONE, 0, 6);
    const ParticlePtr right = ball(4 * ONE, 4 * ONE, 0, 6);
    // Pushed off its place and given a velocity. The turn must wipe out both, since it works from
    // the start places and sets the old position equal to the new one.
    left->x += 999;
    left->oldY -= 999;
    GameCanvas::rotateGroupTo(0, 6);
    EXPECT_EQ(left->x, 2 * ONE);
    EXPECT_EQ(left->oldX, 2 * ONE);
    EXPECT_EQ(left->oldY, 4 * ONE);
    EXPECT_EQ(left->angle, 0);
    EXPECT_EQ(right->angle, 0);
    // A quarter turn about the centre (3, 4) turns +x toward +y.
    GameCanvas::rotateGroupTo(16384, 6);
    // left lies at (-1, 0) from the centre and goes to (0, -1), which is the point (3, 3); right
    // goes from (1, 0) to (0, 1), which is (3, 5).
    EXPECT_EQ(left->x, 3 * ONE);
    EXPECT_EQ(left->y, 3 * ONE);
    EXPECT_EQ(right->x, 3 * ONE);
    EXPECT_EQ(right->y, 5 * ONE);
    EXPECT_EQ(right->oldY, right->y);
    // Only the low 16 bits of the angle count.
    GameCanvas::rotateGroupTo(65536, 6);
    // 65536 is cut down to 0, so the start layout is back: the angle is absolute and not added to
    // the quarter turn before it.
    EXPECT_EQ(left->x, 2 * ONE);
    EXPECT_EQ(left->y, 4 * ONE);
}

TEST_F(World, ParticleMarksListTheGroupOrTheTimedParticles)
{
    const ParticlePtr a = ball(0, 0, 3, 1);
    const ParticlePtr b = ball(0, 0, 4, 2);
    const ParticlePtr c = ball(0, 0, 5, 1);
    a->screenX = 10;
    a->screenY = 11;
    c->screenX = 30;
    // A time of 0 already counts as timed. a keeps the value of a new particle, which does not.
    b->popTime = 0;
    c->popTime = 12345;
    // Without the flag the group decides: a and c are in group 1, and c comes first because it
    // joined last. A mark is an array of screen x, screen y and type.
    DVectorPtr marks = GameCanvas::collectParticleMarks(1, false);
    ASSERT_EQ(marks->size(), 2);
    const DintArrayPtr first = ptrCast<DintArrayPtr>(marks->elementAt(0));
    const DintArrayPtr second = ptrCast<DintArrayPtr>(marks->elementAt(1));
    EXPECT_EQ(first->data[0], 30);
    EXPECT_EQ(first->data[2], 5);
    EXPECT_EQ(second->data[1], 11);
    EXPECT_EQ(second->data[2], 3);
    // With the flag the group number plays no part: b is in group 2 and is still listed.
    marks = GameCanvas::collectParticleMarks(1, true);
    ASSERT_EQ(marks->size(), 2);
    EXPECT_EQ(ptrCast<DintArrayPtr>(marks->elementAt(0))->data[2], 5);
    EXPECT_EQ(ptrCast<DintArrayPtr>(marks->elementAt(1))->data[2], 4);
}

// Cell bytes and link triples of a shape record, with one type a cell.
struct ShapeRecord {
    // Row by row, so a cell's number is row * columns + column; 1 is a ball and 0 an empty place.
    DbyteArrayPtr cells;
    // Three bytes to a link: two cell numbers, then a third cell or -1 for none.
    DbyteArrayPtr links;
    DintArrayPtr types;

    ShapeRecord(std::vector<std::int8_t> cellBytes, std::vector<std::int8_t> linkBytes)
        : cells(new DbyteArray(static_cast<std::int32_t>(cellBytes.size())))
        , links(new DbyteArray(static_cast<std::int32_t>(linkBytes.size())))
        , types(new DintArray(static_cast<std::int32_t>(cellBytes.size())))
    {
        std::memcpy(cells->data, cellBytes.data(), cellBytes.size());
        // An empty vector may hand out a null pointer, which memcpy does not accept even for a
        // length of 0. A shape may have no links, but it needs at least one cell.
        if (!linkBytes.empty())
            std::memcpy(links->data, linkBytes.data(), linkBytes.size());
        for (std::int32_t j = 0; j < types->length; ++j)
            types->data[j] = 10 + j;
    }

    // Takes mirror before group, while buildBody takes the group first. The origin is at cell (2,
    // 3) and not at 0, so an offset that got lost would show.
    std::int32_t build(std::int32_t columns, std::int32_t rows, std::int32_t mirror, std::int32_t group) const
    {
        return GameCanvas::buildBody(cells, 0, links, 0, links->length,
            static_cast<std::int32_t>(2 * GameCanvas::ONE), static_cast<std::int32_t>(3 * GameCanvas::ONE),
            columns, rows, group, types, mirror, false);
    }
};

TEST_F(World, AOneCellShapeGivesOneParticleAtTheOrigin)
{
    const ShapeRecord single({ 1 }, {});
    EXPECT_EQ(single.build(1, 1, 0, 8), 8);
    const std::vector<Particle*> all = listed();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->x, 2 * ONE);
    EXPECT_EQ(all[0]->y, 3 * ONE);
    EXPECT_EQ(all[0]->type, 10);
    EXPECT_EQ(all[0]->group, 8);
    EXPECT_EQ(GameCanvas::constraints, nullptr);
}

TEST_F(World, MirroredShapesTable)
{
    // A 3 x 2 shape: cells 0, 1, 2 on the top row, 3 below cell 0; links 0-1, 1-2 and 0-3.
    const ShapeRecord shape({ 1, 1, 1, 1, 0, 0 }, { 0, 1, -1, 1, 2, -1, 0, 3, -1 });
    // Mirror 1 turns row r into 1 - r. Mirror 2 turns column c into 1 - c, so in this shape cell 2
    // lands at column -1, left of the origin. Mirror 3 does both, and 7 counts as no mirroring
    // instead of being read as bits.
    const struct {
        std::int32_t mirror;
        std::int32_t cells[4][2]; // column and row of cells 0 to 3
    } cases[] = {
        { 0, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 0, 1 } } },
        { 1, { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 0, 0 } } },
        { 2, { { 1, 0 }, { 0, 0 }, { -1, 0 }, { 1, 1 } } },
        { 3, { { 1, 1 }, { 0, 1 }, { -1, 1 }, { 1, 0 } } },
        { 7, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 0, 1 } } },
    };
    for (const auto& c : cases) {
        GameCanvas::clearWorld();
        shape.build(3, 2, c.mirror, 1);
        // The list holds the last cell first.
        const std::vector<Particle*> all = listed();
        ASSERT_EQ(all.size(), 4u);
        for (int cell = 0; cell < 4; ++cell) {
            const Particle* p = all[static_cast<std::size_t>(3 - cell)];
            EXPECT_EQ(p->x, 2 * ONE + c.cells[cell][0] * ONE) << "mirror " << c.mirror << " cell " << cell;
            EXPECT_EQ(p->y, 3 * ONE + c.cells[cell][1] * ONE) << "mirror " << c.mirror << " cell " << cell;
            EXPECT_EQ(p->type, 10 + cell);
        }
        // Links name cells before mirroring, so the body keeps them.
        int constraints = 0;
        for (const Constraint* k = GameCanvas::constraints.get(); k != nullptr; k = k->next.get()) {
            ++constraints;
            // Linked cells are direct neighbours and mirroring moves both alike, so their distance
            // stays one cell.
            EXPECT_EQ(k->restLength, ONE) << "mirror " << c.mirror;
        }
        EXPECT_EQ(constraints, 3);
    }
}

TEST_F(World, LinksNamingNoBuiltCellAreSkipped)
{
    // Cells 0, 2 and 3 are filled in this 2 x 2 shape. A bad third cell drops the whole link
    // instead of leaving a link of two, so only 0-3 with 2 and 2-3 remain.
    const ShapeRecord shape({ 1, 0, 1, 1 },
        {
            0, 1, -1, // cell 1 is empty
            0, 9, -1, // outside the shape
            -2, 0, -1, // negative
            0, 2, 1, // an empty third cell
            0, 2, 9, // a third cell outside the shape
            0, 3, 2, // fine, with a third
            2, 3, -1, // fine
            0, 2 // a triple cut short by the record's end
        });
    shape.build(2, 2, 0, 1);
    EXPECT_EQ(GameCanvas::countParticles(), 3);
    int constraints = 0;
    int withThird = 0;
    for (const Constraint* k = GameCanvas::constraints.get(); k != nullptr; k = k->next.get()) {
        ++constraints;
        withThird += k->c ? 1 : 0;
    }
    EXPECT_EQ(constraints, 2);
    EXPECT_EQ(withThird, 1);
}

TEST_F(World, ShapesWithoutRoomForTheirCellsBuildWhatTheRecordHolds)
{
    const ShapeRecord shape({ 1, 1, 1, 1 }, { 0, 1, -1 });
    // Two types for four cells: cells without a type stay empty.
    const DintArrayPtr fewTypes = new DintArray(2);
    // The world is not cleared between these calls, so the counts add up: 2 after the first, 4
    // after the second, and still 4 after the last two.
    GameCanvas::buildBody(
        shape.cells, 0, shape.links, 0, shape.links->length, 0, 0, 2, 2, 1, fewTypes, 0, false);
    EXPECT_EQ(GameCanvas::countParticles(), 2);
    // Cells past the end of the record, no size, and a negative offset build nothing more.
    GameCanvas::buildBody(shape.cells, 2, shape.links, 0, 0, 0, 0, 2, 2, 2, shape.types, 0, false);
    EXPECT_EQ(GameCanvas::countParticles(), 4);
    GameCanvas::buildBody(shape.cells, 0, shape.links, 0, 3, 0, 0, 0, 5, 3, shape.types, 0, false);
    // A negative cell offset rejects the whole body, although its later places would fall inside
    // the record again.
    GameCanvas::buildBody(shape.cells, -1, shape.links, -3, 3, 0, 0, 2, 2, 4, shape.types, 0, false);
    EXPECT_EQ(GameCanvas::countParticles(), 4);
}

TEST_F(World, TheSceneShapesAreConnected)
{
    for (const scene::Shape& shape : scene::shapes()) {
        GameCanvas::clearWorld();
        scene::dropShape(shape, 0, 0, 1, 0);
        EXPECT_EQ(GameCanvas::countParticles(), shape.ballCount);
        // A single ball has nothing to be linked to; a larger shape must have at least one
        // constraint.
        EXPECT_EQ(shape.ballCount == 1, GameCanvas::constraints == nullptr);
    }
}

} // namespace
