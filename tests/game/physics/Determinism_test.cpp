/*
 * Guards the physics against unintended change in two ways. A scripted game from a fixed seed is
 * hashed every 100 frames and compared with recorded values, and three forms of the collision pass
 * are run on one and the same state and must write the same results. For the second check a
 * snapshot is taken before the first pass and put back before each of the others, so the order of
 * capture, pass and restore matters. The scene helpers drive the game; the static world in
 * GameCanvas is what they, the passes and the snapshots share.
 */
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
// Another seed gives another game, so the recorded hashes hold for this value alone.
constexpr std::int64_t SEED = 20261215;

// The scripted game: steered by the keys, then by the pointer pulling each new body, then by the
// pointer in the second mode, pushing it.
struct Phase {
    // Goes into the failure message, to tell in which phase the positions moved.
    const char* name;
    std::int32_t frames;
    bool pointer;
    bool secondMode;
};
constexpr std::int32_t POINTER_FRAMES = 1000;
const Phase PHASES[] = {
    { "keys", FRAMES, false, false },
    { "pulling", POINTER_FRAMES, true, false },
    { "pushing", POINTER_FRAMES, true, true },
};
// 2000 + 2 * 1000 = 4000 frames give 40 hashes; a phase of another length needs a table of the new
// size.
constexpr std::int32_t ALL_FRAMES = FRAMES + 2 * POINTER_FRAMES;

// The positions after each 100 frames of the scripted game. A change to the physics that moves
// these must be deliberate.
const std::uint64_t EXPECTED_HASHES[ALL_FRAMES / HASH_EVERY] = {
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
    0x6f2508dbc0b0578full,
    0xb0bd94ba35cf331cull,
    0xb393a846398d7e7aull,
    0xad816460f0428f2full,
    0xcc1a0be6fc1a9867ull,
    0xe4295c493820dd75ull,
    0xc0f4d87632e4922eull,
    0x02002b5c3c896d50ull,
    0x9d240816065a571aull,
    0x58a2562a5cd07d4bull,
    0xd3dcb51ad492b328ull,
    0xe9bbfa7570309e3cull,
    0x3a6d4f0fddd12afbull,
    0x71a0c9215f3e5fc3ull,
    0x3578a403786520ceull,
    0xccf091ac64e7caedull,
    0x80e6a4f3fb7a4caeull,
    0xafb1e307c91e851full,
    0x36e15d746f866ba2ull,
    0x72bfd41401893fa2ull,
};

// The phases follow each other in one world without a restart, so a hash depends on all the frames
// before it. The first hash that differs places the change within 100 frames; the later ones add
// little.
TEST_F(Determinism, TheScriptedGameGivesFixedPositions)
{
    scene::startField(SEED);
    std::vector<std::uint64_t> hashes;
    std::vector<const char*> phases;
    std::int32_t frame = 0;
    // Counts the frames in which a ball is held, not separate drags.
    std::int32_t pulls = 0;
    for (const Phase& phase : PHASES) {
        GameCanvas::secondMode = phase.secondMode;
        // The end is counted from the current frame: the second phase runs from 2000 to 3000, and
        // the script never gets the same frame number twice.
        for (const std::int32_t end = frame + phase.frames; frame < end; ++frame) {
            if (phase.pointer)
                scene::dragFrame(frame);
            else
                scene::playFrame(frame);
            // The pull takes a ball of the new body.
            if (GameCanvas::dragging && !phase.secondMode && GameCanvas::draggedParticle != -1)
                ++pulls;
            if ((frame + 1) % HASH_EVERY == 0) {
                hashes.push_back(scene::worldHash());
                phases.push_back(phase.name);
            }
        }
    }
    // An assertion, because the loop below indexes EXPECTED_HASHES by the same count.
    ASSERT_EQ(hashes.size(), static_cast<std::size_t>(ALL_FRAMES / HASH_EVERY));
    bool same = true;
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        EXPECT_EQ(hashes[i], EXPECTED_HASHES[i])
            << "after frame " << (i + 1) * HASH_EVERY << " (" << phases[i] << ")";
        same = same && hashes[i] == EXPECTED_HASHES[i];
    }
    // Prints the whole list in the table's own form, so that the results of a deliberate change
    // can be pasted over it.
    if (!same) {
        for (std::uint64_t hash : hashes)
            std::printf("    0x%016llxull,\n", static_cast<unsigned long long>(hash));
    }
    // The script drops bodies, pops matches and starts over when the pile reaches the top.
    EXPECT_GT(GameCanvas::dropCount, 10);
    // Fewer particles than ids handed out means that some were removed along the way.
    EXPECT_LT(GameCanvas::countParticles(), GameCanvas::nextParticleId);
    // Without this the pulling phase could match its hashes while the pointer hardly ever held a
    // ball.
    EXPECT_GT(pulls, 100);
}

// Everything a collision pass writes.
struct PassResult {
    struct Ball {
        std::int64_t x, y, popTime;
        // Plain addresses that own nothing; they hold as long as the list keeps its particles,
        // which a snapshot relies on.
        const Particle* link1;
        const Particle* link2;
        bool touched;
        // The x and y of each slot in turn: slot k lies at 2k and 2k + 1.
        std::vector<std::int64_t> trail;
    };
    std::vector<Ball> balls;
    // Restoring the seed gives each pass the same random draws, and comparing it afterwards shows
    // whether the passes drew alike.
    std::int64_t seed;
    std::int32_t bumpStrength, bumpEndTime;
    std::int64_t lastImpactSoundTime;
    // Just the sizes of the two lists, so they are compared by count and not by content.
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

    // Matches balls to particles by their place in the list, so the list must hold the same
    // particles in the same order as at the capture.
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
        // Cutting the lists to their old size drops what a pass added at the end.
        GameCanvas::impactAnims->setSize(anims);
        GameCanvas::debris->setSize(debris);
    }

    bool operator==(const PassResult& o) const
    {
        // The sizes are compared first, so that the loop may index both lists.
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

// Runs the plain walk, the pass over cells and the collision pass on the same state, compares
// what they wrote and leaves the collision pass's result; true when it changed anything.
bool comparePasses(std::int32_t frame)
{
    const PassResult before = PassResult::capture();
    // The plain walk is the reference. Without the restore after it, the next pass would meet
    // balls already pushed apart.
    physics::collideBallsPlain();
    const PassResult plain = PassResult::capture();
    before.restore();
    physics::collideBallsInCells();
    const PassResult cells = PassResult::capture();
    before.restore();
    // Runs last and is not undone, so the caller goes on from its result.
    GameCanvas::collideBalls();
    const PassResult fast = PassResult::capture();
    EXPECT_TRUE(plain == cells) << "frame " << frame << ", cells";
    EXPECT_TRUE(plain == fast) << "frame " << frame;
    return !(fast == before);
}

TEST_F(Determinism, TheCollisionPassMatchesThePlainPairWalkAtEveryFrame)
{
    scene::startField(SEED);
    std::int32_t framesWithContacts = 0;
    // Stops at the first frame that differs, which the message names.
    for (std::int32_t frame = 0; frame < FRAMES && !HasFailure(); ++frame) {
        // Integrate first, so that the pass meets bodies that overlap as they do inside a step.
        GameCanvas::integrateParticles();
        GameCanvas::relaxConstraints();
        if (comparePasses(frame))
            ++framesWithContacts;
        scene::playFrame(frame);
    }
    // A comparison in which nothing was written proves little, so over 1000 of the 2000 frames
    // must have changed something.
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
        // Stricter than in the game above: in a full pile the pass has to change something at each
        // step.
        EXPECT_TRUE(comparePasses(step));
        // Holds the balls within the field so that the pile stays packed for the next step;
        // dropCount is passed as the falling group, which may stay above the top line until it has
        // entered.
        GameCanvas::constrainToField(GameCanvas::dropCount);
    }
}

} // namespace
