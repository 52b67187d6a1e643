#include "PhysicsTest.h"

namespace {

using Projection = PhysicsTest;

TEST_F(Projection, ScreenPositionsTable)
{
    const struct {
        std::int32_t scale, originX, originY;
        std::int64_t x, y;
        std::int32_t screenX, screenY;
    } cases[] = {
        { 40, 10, 20, ONE, 2 * ONE, 51, 102 },
        { 40, 0, 0, 0, 0, 1, 2 },
        { 40, 0, 0, ONE / 3, -ONE / 3, 14, -12 }, // the product shifts toward minus infinity
        { 33, -5, 7, 7 * ONE, 10 * ONE, 227, 339 },
    };
    for (const auto& c : cases) {
        GameCanvas::setWorld(8, 11, 1, c.scale, 4);
        const ParticlePtr p = new Particle(c.x, c.y, 0, 0, 0, 0);
        GameCanvas::projectParticle(c.originX, c.originY, p);
        EXPECT_EQ(p->screenX, c.screenX) << c.x;
        EXPECT_EQ(p->screenY, c.screenY) << c.y;
    }
}

TEST_F(Projection, RotationFramesTable)
{
    const std::int64_t pi = GameCanvas::PI;
    const struct {
        std::int32_t frames;
        std::int64_t angle;
        std::int32_t frame;
    } cases[] = {
        { 4, 0, 0 },
        { 4, pi / 2, 0 }, // a quarter turn looks the same
        { 4, pi / 8, 1 }, // half a frame is added before the frame is cut
        { 4, 12868, 0 }, // just short of half a frame, pi / 16
        { 4, 12869, 1 },
        { 4, -pi / 8, 3 },
        { 4, pi / 4, 2 },
        { 8, pi / 4 + pi / 16, 5 },
        { 1, pi / 3, 0 },
        { 0, pi / 3, 0 }, // no frames: no division
        { -1, pi / 3, 0 },
    };
    for (const auto& c : cases) {
        GameCanvas::clearWorld();
        GameCanvas::setWorld(8, 11, 1, 40, c.frames);
        const ParticlePtr p = ball(ONE, ONE, 0, 1);
        p->angle = c.angle;
        GameCanvas::options |= GameCanvas::OPT_ROTATE_SPRITES;
        GameCanvas::projectParticles(0, 0);
        EXPECT_EQ(p->frame, c.frame) << c.frames << " frames, angle " << c.angle;
        EXPECT_EQ(p->screenX, 41);
        GameCanvas::options &= ~GameCanvas::OPT_ROTATE_SPRITES;
        GameCanvas::projectParticles(0, 0);
        EXPECT_EQ(p->frame, 0);
    }
}

TEST_F(Projection, SpriteAnglesFollowShortConstraints)
{
    const ParticlePtr a = ball(ONE, ONE, 0, 1);
    const ParticlePtr b = ball(2 * ONE, ONE, 0, 1);
    const ParticlePtr c = ball(2 * ONE, 2 * ONE, 0, 1);
    GameCanvas::addConstraint(a, c); // a diagonal moves no angle
    GameCanvas::addConstraint(b, c);
    GameCanvas::addConstraint(a, b);
    const std::int64_t untouched = c->angle;
    // Turn the body a quarter: a's neighbour b now lies below it.
    b->x = ONE;
    b->y = 2 * ONE;
    GameCanvas::updateSpriteAngles();
    const std::int64_t turned = GameCanvas::atan2(ONE, 0) - GameCanvas::atan2(0, ONE);
    EXPECT_EQ(a->angle, turned);
    // b ends with the angle of its oldest constraint, b-c, the last in list order.
    EXPECT_EQ(b->angle, -turned);
    EXPECT_EQ(c->angle, -turned);
    EXPECT_NE(c->angle, untouched);

    // With one rotation frame the angles stay.
    GameCanvas::setWorld(8, 11, 1, 40, 1);
    a->angle = 77;
    GameCanvas::updateSpriteAngles();
    EXPECT_EQ(a->angle, 77);
}

} // namespace
