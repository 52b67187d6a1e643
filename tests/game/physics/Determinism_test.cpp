#include <cstdint>
#include <cstdio>
#include <vector>

#include "PhysicsScene.h"
#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"
#include "game/physics/PhysicsPasses.h"

namespace {

using Determinism = GameUnitsTest;

constexpr std::int32_t FRAMES = 2000;
constexpr std::int32_t HASH_EVERY = 100;
constexpr std::int64_t SEED = 20261215;

// The positions after each 100 frames of the scripted game. A change to the physics that moves
// these must be deliberate.
const std::uint64_t EXPECTED_HASHES[FRAMES / HASH_EVERY] = {
    0xb8379709fdbcfab4ull,
    0x868d4dd5e214698cull,
    0x85b17e2443fcb99full,
    0x34fe45dc7064866full,
    0x97cc059fd6191b35ull,
    0xeadb9b81e15e72b5ull,
    0x65c5c311897f6a4aull,
    0xbd653122bd2def90ull,
    0x8efa47cb587ca195ull,
    0x9cbbb22ed91dc85eull,
    0x6aa59f29bbb96c93ull,
    0x1ec4e5808d7c9756ull,
    0xcff52af9208cf8d8ull,
    0x88da818d784bad0eull,
    0x8a980cdccef85fddull,
    0x7a59f601957344b7ull,
    0x87d67f57313bac9cull,
    0x0bc1b756e33ee6cbull,
    0x87bf39c073668f91ull,
    0x7ee90d36f4585a23ull,
};

TEST_F(Determinism, TheScriptedGameGivesFixedPositions)
{
    scene::startField(SEED);
    std::vector<std::uint64_t> hashes;
    for (std::int32_t frame = 0; frame < FRAMES; ++frame) {
        scene::playFrame(frame);
        if ((frame + 1) % HASH_EVERY == 0)
            hashes.push_back(scene::worldHash());
    }
    bool same = true;
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        EXPECT_EQ(hashes[i], EXPECTED_HASHES[i]) << "after frame " << (i + 1) * HASH_EVERY;
        same = same && hashes[i] == EXPECTED_HASHES[i];
    }
    if (!same) {
        for (std::uint64_t hash : hashes)
            std::printf("    0x%016llxull,\n", static_cast<unsigned long long>(hash));
    }
    // The script drops bodies, pops matches and starts over when the pile reaches the top.
    EXPECT_GT(GameCanvas::dropCount, 10);
    EXPECT_LT(GameCanvas::countParticles(), GameCanvas::nextParticleId);
}

// Everything a collision pass writes.
struct PassResult {
    struct Ball {
        std::int64_t x, y, popTime;
        const Particle* link1;
        const Particle* link2;
        bool touched;
        std::vector<std::int64_t> trail;
    };
    std::vector<Ball> balls;
    std::int64_t seed;
    std::int32_t bumpStrength, bumpEndTime;
    std::int64_t lastImpactSoundTime;
    std::int32_t anims, debris;

    static PassResult capture()
    {
        PassResult r;
        for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
            Ball ball { p->x, p->y, p->popTime, p->link1.get(), p->link2.get(), p->touched, {} };
            for (std::int32_t i = 0; i < Particle::TRAIL_LENGTH; ++i) {
                ball.trail.push_back(p->trailX->data[i]);
                ball.trail.push_back(p->trailY->data[i]);
            }
            r.balls.push_back(ball);
        }
        r.seed = GameCanvas::rand->seed;
        r.bumpStrength = GameCanvas::bumpStrength;
        r.bumpEndTime = GameCanvas::bumpEndTime;
        r.lastImpactSoundTime = GameCanvas::lastImpactSoundTime;
        r.anims = GameCanvas::impactAnims->size();
        r.debris = GameCanvas::debris->size();
        return r;
    }

    void restore() const
    {
        std::size_t i = 0;
        for (Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get(), ++i) {
            const Ball& ball = balls[i];
            p->x = ball.x;
            p->y = ball.y;
            p->popTime = ball.popTime;
            p->link1 = const_cast<Particle*>(ball.link1);
            p->link2 = const_cast<Particle*>(ball.link2);
            p->touched = ball.touched;
            for (std::int32_t k = 0; k < Particle::TRAIL_LENGTH; ++k) {
                p->trailX->data[k] = ball.trail[2 * k];
                p->trailY->data[k] = ball.trail[2 * k + 1];
            }
        }
        GameCanvas::rand->seed = seed;
        GameCanvas::bumpStrength = bumpStrength;
        GameCanvas::bumpEndTime = bumpEndTime;
        GameCanvas::lastImpactSoundTime = lastImpactSoundTime;
        GameCanvas::impactAnims->setSize(anims);
        GameCanvas::debris->setSize(debris);
    }

    bool operator==(const PassResult& o) const
    {
        if (balls.size() != o.balls.size() || seed != o.seed || bumpStrength != o.bumpStrength
            || bumpEndTime != o.bumpEndTime || lastImpactSoundTime != o.lastImpactSoundTime
            || anims != o.anims || debris != o.debris)
            return false;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const Ball& a = balls[i];
            const Ball& b = o.balls[i];
            if (a.x != b.x || a.y != b.y || a.popTime != b.popTime || a.link1 != b.link1 || a.link2 != b.link2
                || a.touched != b.touched || a.trail != b.trail)
                return false;
        }
        return true;
    }
};

// Runs the plain walk and the collision pass on the same state, compares what they wrote and
// leaves the pass's result; true when the pass changed anything.
bool comparePasses(std::int32_t frame)
{
    const PassResult before = PassResult::capture();
    physics::collideBallsPlain();
    const PassResult plain = PassResult::capture();
    before.restore();
    GameCanvas::collideBalls();
    const PassResult fast = PassResult::capture();
    EXPECT_TRUE(plain == fast) << "frame " << frame;
    return !(fast == before);
}

TEST_F(Determinism, TheCollisionPassMatchesThePlainPairWalkAtEveryFrame)
{
    scene::startField(SEED);
    std::int32_t framesWithContacts = 0;
    for (std::int32_t frame = 0; frame < FRAMES && !HasFailure(); ++frame) {
        // Integrate first, so that the pass meets bodies that overlap as they do inside a step.
        GameCanvas::integrateParticles();
        GameCanvas::relaxConstraints();
        if (comparePasses(frame))
            ++framesWithContacts;
        scene::playFrame(frame);
    }
    EXPECT_GT(framesWithContacts, FRAMES / 2);
}

TEST_F(Determinism, TheCollisionPassMatchesThePlainPairWalkInAFullField)
{
    scene::buildPile(SEED);
    // More particles than one word of the pass's bit sets holds.
    ASSERT_GT(GameCanvas::countParticles(), 64);
    scene::dropRandomBody();
    for (std::int32_t step = 0; step < 300 && !HasFailure(); ++step) {
        GameCanvas::integrateParticles();
        GameCanvas::relaxConstraints();
        EXPECT_TRUE(comparePasses(step));
        GameCanvas::constrainToField(GameCanvas::dropCount);
    }
}

} // namespace
