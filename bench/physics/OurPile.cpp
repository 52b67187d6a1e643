/*
 * Saves the game's balls and joints by value and can put them back as often as needed, so that
 * several runs start from one state. The saved state also yields a description in plain units for
 * another engine, and a count of its bodies. Links between objects are kept as list positions,
 * which is why balls are handled before joints in both directions.
 */
#include "OurPile.h"

#include <map>
#include <set>

#include "game/GameCanvas.h"

OurPile OurPile::take()
{
    OurPile pile;
    std::map<const Particle*, int> index;
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        index[p] = static_cast<int>(pile.balls.size());
        Ball ball { p->x, p->y, p->oldX, p->oldY, p->startX, p->startY, p->popTime, p->angle, p->type,
            p->group, p->body, p->id, p->bondsRemoved, p->trailIndex, p->fixed, p->touched, {}, {} };
        ball.trailX.assign(p->trailX->data, p->trailX->data + Particle::TRAIL_LENGTH);
        ball.trailY.assign(p->trailY->data, p->trailY->data + Particle::TRAIL_LENGTH);
        pile.balls.push_back(ball);
    }
    // An absent end becomes -1, which restore turns back into a null pointer.
    auto at = [&](const ParticlePtr& p) { return p ? index.at(p.get()) : -1; };
    for (const Constraint* c = GameCanvas::constraints.get(); c != nullptr; c = c->next.get())
        pile.joints.push_back(
            { at(c->a), at(c->b), at(c->c), c->restLength, c->restSq, c->restSqRaw, c->baseAngle });
    pile.pieceEntered = GameCanvas::pieceEntered;
    pile.pileTop = GameCanvas::pileTop;
    pile.fallingGroup = GameCanvas::dropCount;
    return pile;
}

// Replaces the whole world; the saved copy stays unchanged and can be restored again.
void OurPile::restore() const
{
    GameCanvas::clearWorld();
    // Holds the new particles by saved position, for the joints to find their ends.
    std::vector<ParticlePtr> made(balls.size());
    // Pushed at the head from the oldest on, so that the list order comes back.
    for (std::size_t i = balls.size(); i > 0; --i) {
        const Ball& ball = balls[i - 1];
        ParticlePtr p = new Particle(ball.x, ball.y, 0, 0, ball.type, ball.group);
        p->oldX = ball.oldX;
        p->oldY = ball.oldY;
        p->startX = ball.startX;
        p->startY = ball.startY;
        p->popTime = ball.popTime;
        p->angle = ball.angle;
        p->body = ball.body;
        p->id = ball.id;
        p->bondsRemoved = ball.bondsRemoved;
        p->trailIndex = ball.trailIndex;
        p->fixed = ball.fixed;
        p->touched = ball.touched;
        for (std::int32_t k = 0; k < Particle::TRAIL_LENGTH; ++k) {
            p->trailX->data[k] = ball.trailX[static_cast<std::size_t>(k)];
            p->trailY->data[k] = ball.trailY[static_cast<std::size_t>(k)];
        }
        // Both directions of the list are linked before the head moves on to p.
        p->next = GameCanvas::particles;
        if (GameCanvas::particles)
            GameCanvas::particles->prev = p;
        GameCanvas::particles = p;
        made[i - 1] = p;
    }
    auto at = [&](int i) { return i < 0 ? ParticlePtr() : made[static_cast<std::size_t>(i)]; };
    for (std::size_t i = joints.size(); i > 0; --i) {
        const Joint& joint = joints[i - 1];
        ConstraintPtr c = new Constraint(at(joint.a), at(joint.b), at(joint.c));
        // Written after construction, so that the saved values hold and not those of the
        // constructor.
        c->restLength = joint.restLength;
        c->restSq = joint.restSq;
        c->restSqRaw = joint.restSqRaw;
        c->baseAngle = joint.baseAngle;
        c->next = GameCanvas::constraints;
        if (GameCanvas::constraints)
            GameCanvas::constraints->prev = c;
        GameCanvas::constraints = c;
    }
    GameCanvas::pieceEntered = pieceEntered;
    GameCanvas::pileTop = pileTop;
    GameCanvas::dropCount = fallingGroup;
    GameCanvas::currentGroup = fallingGroup;
}

// Converts values with 16 fraction bits to plain doubles: 98304 becomes 1.5. Velocities stay
// distances per step.
PileSnapshot OurPile::describe() const
{
    constexpr double UNIT = 65536.0;
    PileSnapshot plain;
    // The limit is the largest corner position of a ball one cell wide, so a limit of 9 cells
    // means 10 columns.
    plain.columns = static_cast<int>((GameCanvas::worldMaxX >> 16) + 1);
    plain.rows = static_cast<int>((GameCanvas::worldMaxY >> 16) + 1);
    plain.stepSeconds = static_cast<double>(GameCanvas::PHYSICS_STEP);
    // A product of two such values has 32 fraction bits; the shift brings it back to 16 before the
    // next multiplication.
    const std::int64_t dt2 = (GameCanvas::DT * GameCanvas::DT) >> 16;
    plain.gravityPerStep = static_cast<double>((dt2 * GameCanvas::GRAVITY_Y) >> 16) / UNIT;
    plain.keptVelocity = static_cast<double>(GameCanvas::ONE - GameCanvas::DAMPING) / UNIT;
    for (const Ball& ball : balls)
        plain.balls.push_back({ ball.x / UNIT, ball.y / UNIT, (ball.x - ball.oldX) / UNIT,
            (ball.y - ball.oldY) / UNIT, ball.body });
    // Joints lacking an end are dropped; the other indices stay valid, because all balls are
    // passed on in order.
    for (const Joint& joint : joints) {
        if (joint.a >= 0 && joint.b >= 0)
            plain.joints.push_back({ joint.a, joint.b, static_cast<double>(joint.restLength) / UNIT });
    }
    return plain;
}

// Counts each distinct body once and each ball with body -1 as one of its own: 4, 4, 7, -1, -1
// gives 2 + 2 = 4.
std::size_t OurPile::bodyCount() const
{
    std::set<std::int32_t> bodies;
    std::size_t broken = 0;
    for (const Ball& ball : balls) {
        if (ball.body == -1)
            ++broken;
        else
            bodies.insert(ball.body);
    }
    return bodies.size() + broken;
}
