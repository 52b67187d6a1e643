#ifndef PELLUMO_TESTS_GAME_PHYSICS_PHYSICSTEST_H
#define PELLUMO_TESTS_GAME_PHYSICS_PHYSICSTEST_H

#include <cstdint>
#include <vector>

#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"

// The game's statics around each test, an empty field of 8 by 11 cells of 40 pixels, special
// effects off and a fixed random seed; the world is emptied afterwards.
class PhysicsTest : public GameUnitsTest {
protected:
    static constexpr std::int64_t ONE = GameCanvas::ONE;

    void SetUp() override
    {
        GameUnitsTest::SetUp();
        GameCanvas::rand = new qcl::util::DRandom(1);
        GameCanvas::setWorld(8, 11, 1, 40, 4);
        GameCanvas::options &= ~GameCanvas::OPT_SPECIAL_FX;
        GameCanvas::fieldX = 0;
        GameCanvas::fieldY = 0;
        GameCanvas::cellSize = 40;
    }
    void TearDown() override
    {
        GameCanvas::clearWorld();
        GameUnitsTest::TearDown();
    }

    // A ball at rest in a body of its own.
    static ParticlePtr ball(std::int64_t x, std::int64_t y, std::int32_t type, std::int32_t group)
    {
        return GameCanvas::addParticle(x, y, type, group, false);
    }

    // The particles in list order.
    static std::vector<Particle*> listed()
    {
        std::vector<Particle*> all;
        for (Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get())
            all.push_back(p);
        return all;
    }
};

#endif
