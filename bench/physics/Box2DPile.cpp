/*
 * Builds a Box2D world from a pile snapshot and advances it one fixed step at a time. The
 * constructor turns motion per step into velocities, gravity and damping, sets up the walls, then
 * the balls, and last the joints, which find their bodies by position in the ball list. That list
 * keeps the snapshot's order, so positionHash can be compared between runs from the same snapshot.
 */
#include "Box2DPile.h"

#include <cstring>
#include <map>
#include <vector>

#include "PhysicsScene.h"

namespace {

constexpr float BALL_RADIUS = 0.5f;

} // namespace

Box2DPile::Box2DPile(const PileSnapshot& snapshot)
    : stepSeconds(static_cast<float>(snapshot.stepSeconds))
{
    // Must not be zero, as every rate below is divided by it.
    const double h = snapshot.stepSeconds;
    // Semi-implicit Euler moves g h^2 a step; b2 damping keeps 1 / (1 + h c) of the velocity.
    const float gravity = static_cast<float>(snapshot.gravityPerStep / (h * h));
    const float damping = static_cast<float>((1.0 / snapshot.keptVelocity - 1.0) / h);
    world = std::make_unique<b2World>(b2Vec2(0.0f, gravity));
    // With sleeping allowed, balls at rest would drop out of the solver and a settled pile would
    // cost less a step.
    world->SetAllowSleeping(false);
    addBounds(snapshot.columns, snapshot.rows);

    // Numbers the bodies from 1, since group index 0 means no group in Box2D; emplace keeps the
    // number of a body already seen. Bodies 7, 7, 3 get the groups -1, -1, -2, and fixtures
    // sharing a negative group never collide.
    std::map<int, int> collisionGroups;
    for (const PileSnapshot::Ball& ball : snapshot.balls) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // The snapshot gives a ball's corner, Box2D wants its centre: x = 0 becomes 0.5, where the
        // circle just touches the left wall.
        def.position.Set(static_cast<float>(ball.x) + BALL_RADIUS, static_cast<float>(ball.y) + BALL_RADIUS);
        def.linearVelocity.Set(static_cast<float>(ball.stepX / h), static_cast<float>(ball.stepY / h));
        def.linearDamping = damping;
        def.fixedRotation = true;
        b2Body* body = world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = BALL_RADIUS;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f;
        fixture.friction = 0.0f;
        fixture.restitution = 0.0f;
        // A ball whose body broke (-1) collides with every other ball.
        if (ball.body != -1) {
            const auto group
                = collisionGroups.emplace(ball.body, static_cast<int>(collisionGroups.size()) + 1);
            fixture.filter.groupIndex = static_cast<int16>(-group.first->second);
        }
        body->CreateFixture(&fixture);
        balls.push_back(body);
    }
    // Equal minimum and maximum lengths make the joint rigid; the defaults would let the distance
    // vary.
    for (const PileSnapshot::Joint& joint : snapshot.joints) {
        b2DistanceJointDef def;
        def.bodyA = balls[static_cast<std::size_t>(joint.a)];
        def.bodyB = balls[static_cast<std::size_t>(joint.b)];
        def.localAnchorA.SetZero();
        def.localAnchorB.SetZero();
        def.length = static_cast<float>(joint.length);
        def.minLength = def.length;
        def.maxLength = def.length;
        def.stiffness = 0.0f;
        def.damping = 0.0f;
        // Matters for joined balls without a group, which would otherwise collide with each other.
        def.collideConnected = false;
        world->CreateJoint(&def);
    }
}

// The y axis points down, so the floor lies at y = rows; the top stays open for balls that start
// above the field. A default body definition is static, and CreateFixture clones the shape, so the
// local one may go.
void Box2DPile::addBounds(int columns, int rows)
{
    b2BodyDef def;
    b2Body* ground = world->CreateBody(&def);
    const float right = static_cast<float>(columns);
    const float floor = static_cast<float>(rows);
    const float top = -static_cast<float>(rows); // the walls reach well above the field
    const b2Vec2 edges[][2] = {
        { b2Vec2(0.0f, top), b2Vec2(0.0f, floor) },
        { b2Vec2(right, top), b2Vec2(right, floor) },
        { b2Vec2(0.0f, floor), b2Vec2(right, floor) },
    };
    for (const auto& edge : edges) {
        b2EdgeShape shape;
        shape.SetTwoSided(edge[0], edge[1]);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.friction = 0.0f;
        fixture.restitution = 0.0f;
        ground->CreateFixture(&fixture);
    }
}

void Box2DPile::step()
{
    world->Step(stepSeconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
}

// Hashes the raw float bits, x in the low half and y in the high half of a word, so even a
// difference in the last bit shows.
std::uint64_t Box2DPile::positionHash() const
{
    std::uint64_t hash = scene::FNV_OFFSET;
    for (const b2Body* ball : balls) {
        const b2Vec2& at = ball->GetPosition();
        std::uint32_t bits[2];
        std::memcpy(&bits[0], &at.x, sizeof(bits[0]));
        std::memcpy(&bits[1], &at.y, sizeof(bits[1]));
        scene::hashWord(&hash, (std::uint64_t(bits[1]) << 32) | bits[0]);
    }
    return hash;
}
