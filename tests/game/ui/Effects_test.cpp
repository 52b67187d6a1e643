#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/content/ContentWindow.h"

using namespace qcl::util;

namespace {

class EffectsWindow : public ContentWindowTest {
protected:
    void SetUp() override
    {
        ContentWindowTest::SetUp();
        if (IsSkipped())
            return;
        // No resources: no effect has an animation to show.
        ResourceFiles::useSettings("");
        GameCanvas::rand = new DRandom(7);
        GameCanvas::cellSize = 40;
        GameCanvas::fieldX = 240;
        GameCanvas::fieldY = 60;
        GameCanvas::fieldWidth = 321;
        GameCanvas::fieldHeight = 441;
    }

    // A pop entry as the physics hands it on: a screen position in 16.16, no motion.
    static ParticlePtr popEntry(int x, int y, std::int32_t type, std::int32_t group)
    {
        return new Particle(std::int64_t(x) << 16, std::int64_t(y) << 16, 0, 0, type, group);
    }

    static Particle* at(const DVectorPtr& list, int i)
    {
        return static_cast<Particle*>(list->elementData[i]);
    }

    void paintDebrisAt(std::int64_t now)
    {
        GameCanvas::paintDebris(g, GameCanvas::fieldX, GameCanvas::fieldY, GameCanvas::fieldWidth,
            GameCanvas::fieldHeight, 50, now, GameCanvas::popped, GameCanvas::debris);
    }

    void drawRemovalsAt(std::int64_t now)
    {
        GameCanvas::drawRemovalEffects(g, GameCanvas::fieldX, GameCanvas::fieldY, GameCanvas::fieldWidth,
            GameCanvas::fieldHeight, false, GameCanvas::cellSize, now, GameCanvas::removalEffects,
            GameCanvas::popped);
    }
};

TEST_F(EffectsWindow, PoppedBallThrowsEightPiecesAtSpeedTwoAndSparkFourAtOneAndAHalf)
{
    struct Case {
        std::int32_t type, group;
        int pieces;
        double speed;
    };
    const Case cases[] = { { 3, 7, 8, 2.0 }, { -1, 1, 4, 1.5 } };
    for (const Case& c : cases) {
        GameCanvas::debris->removeAllElements();
        GameCanvas::spawnDebris(popEntry(100, 200, c.type, c.group));
        ASSERT_EQ(GameCanvas::debris->size(), c.pieces);
        for (int i = 0; i < c.pieces; ++i) {
            const Particle* piece = at(GameCanvas::debris, i);
            EXPECT_EQ(piece->x, 100 * ONE);
            EXPECT_EQ(piece->y, 200 * ONE);
            EXPECT_EQ(piece->type, c.type);
            EXPECT_EQ(piece->group, c.group);
            EXPECT_EQ(piece->popTime, -1);
            const double dx = double(piece->x - piece->oldX) / ONE;
            const double dy = double(piece->y - piece->oldY) / ONE;
            // The sine table is close, not exact.
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), c.speed, 0.03) << c.group << " " << i;
        }
    }
}

TEST_F(EffectsWindow, DebrisFallsWithGravityAndKeepsItsSidewaysMotion)
{
    GameCanvas::spawnDebris(popEntry(100, 200, 0, 5));
    const Particle* piece = at(GameCanvas::debris, 0);
    const std::int64_t sideways = piece->x - piece->oldX;
    std::int64_t downward = piece->y - piece->oldY;
    for (int step = 0; step < 3; ++step) {
        GameCanvas::updateDebris();
        EXPECT_EQ(piece->x - piece->oldX, sideways);
        EXPECT_EQ(piece->y - piece->oldY, downward + 2620);
        downward = piece->y - piece->oldY;
    }
}

TEST_F(EffectsWindow, PopEntriesSpawnDebrisAndTheExplosionsOfBombsAndDynamiteOnce)
{
    GameCanvas::popped->addElement(popEntry(100, 200, 2, 4));
    GameCanvas::popped->addElement(popEntry(140, 200, GameCanvas::TYPE_BOMB, 4));
    GameCanvas::popped->addElement(popEntry(180, 240, GameCanvas::TYPE_DYNAMITE, 4));
    GameCanvas::spawnPopEffects(GameCanvas::popped);
    EXPECT_EQ(GameCanvas::debris->size(), 24);
    ASSERT_EQ(GameCanvas::removalEffects->size(), 2);
    const Particle* bomb = at(GameCanvas::removalEffects, 0);
    EXPECT_EQ(bomb->type, GameCanvas::TYPE_BOMB);
    EXPECT_EQ(bomb->group, 0);
    EXPECT_EQ(bomb->x, 140 * ONE);
    EXPECT_EQ(bomb->y, 200 * ONE);
    EXPECT_EQ(bomb->x, bomb->oldX);
    EXPECT_EQ(bomb->popTime, -1);
    const Particle* dynamite = at(GameCanvas::removalEffects, 1);
    EXPECT_EQ(dynamite->type, GameCanvas::TYPE_DYNAMITE);
    EXPECT_EQ(dynamite->y, 240 * ONE);
    // The painters only read the pop entries; they spawn nothing of their own.
    drawRemovalsAt(1000);
    GameCanvas::expireDebris(1000);
    EXPECT_EQ(GameCanvas::debris->size(), 24);
    EXPECT_EQ(GameCanvas::removalEffects->size(), 2);
    EXPECT_EQ(GameCanvas::popped->size(), 3);
}

// Debris lives 2000 ms and sparks 1000 ms from the first pass that ages them: the play update
// ages them whether or not the special effects paint them, and the painter, whose pieces have
// an animation to show here, keeps the same lives.
TEST_F(EffectsWindow, DebrisAndSparksExpireAfterTheirLivesPaintedOrNot)
{
    // Both sequences (sparks, then debris) run longer than a piece's cycle.
    files.writeSolidImage("anim_p.png", 4, 4, Rgba { 255, 255, 255, 255 });
    const MapAnimation piece { { 10, { { 0, 0, 0 } } } };
    files.writeMap("anim_p.map", mapValues({ { 0, 0, 4, 4 } }, { piece, piece }));
    ResourceFiles::useSettings("[anim_p]\nimage=anim_p.png\nmap=anim_p.map\n");
    for (const bool painted : { false, true }) {
        GameCanvas::debris->removeAllElements();
        GameCanvas::spawnDebris(popEntry(100, 200, 1, 3));
        GameCanvas::spawnDebris(popEntry(100, 200, -1, 1));
        struct Step {
            std::int64_t now;
            int left;
        };
        const Step steps[] = { { 1000, 12 }, { 1999, 12 }, { 2000, 8 }, { 2999, 8 }, { 3000, 0 } };
        for (const Step& s : steps) {
            if (painted)
                paintDebrisAt(s.now);
            else
                GameCanvas::expireDebris(s.now);
            EXPECT_EQ(GameCanvas::debris->size(), s.left) << painted << " " << s.now;
        }
    }
}

// Without "anim_p" a piece has nothing to show: it is done at its first paint.
TEST_F(EffectsWindow, DebrisWithoutAnimationIsDoneAtItsFirstPaint)
{
    GameCanvas::spawnDebris(popEntry(100, 200, 1, 3));
    paintDebrisAt(1000);
    EXPECT_EQ(GameCanvas::debris->size(), 0);
}

TEST_F(EffectsWindow, ImpactAnimationsLiveThreeSecondsOfPlayWithOrWithoutSpecialEffects)
{
    for (const bool effects : { true, false }) {
        if (effects)
            GameCanvas::options |= GameCanvas::OPT_SPECIAL_FX;
        else
            GameCanvas::options &= ~GameCanvas::OPT_SPECIAL_FX;
        GameCanvas::impactAnims->removeAllElements();
        GameCanvas::impactAnims->addElement(ParticlePtr(new Particle(2 * ONE, 3 * ONE, 0, 0, 0, 0)));
        struct Step {
            std::int64_t time;
            int left;
        };
        const Step steps[] = { { 500, 1 }, { 3499, 1 }, { 3500, 0 } };
        for (const Step& s : steps) {
            GameCanvas::gameTime = s.time;
            EXPECT_EQ(GameCanvas::paintPopAnimations(g, 240, 60, GameCanvas::impactAnims, s.time), 0);
            EXPECT_EQ(GameCanvas::impactAnims->size(), s.left) << effects << " " << s.time;
            if (s.left == 1) {
                EXPECT_EQ(at(GameCanvas::impactAnims, 0)->popTime, 3500);
            }
        }
    }
}

// Without an explosion to show, each of the staggered explosions ends as it starts: the last
// one starts 400 ms after the first, for the bomb's 3 x 3 block and for a row of nine cells.
TEST_F(EffectsWindow, ExplosionWithoutAnimationEndsWhenItsLastExplosionStarts)
{
    for (const std::int32_t type : { GameCanvas::TYPE_BOMB, GameCanvas::TYPE_DYNAMITE }) {
        GameCanvas::removalEffects->removeAllElements();
        GameCanvas::removalEffects->addElement(popEntry(300, 200, type, 0));
        drawRemovalsAt(1000);
        ASSERT_EQ(GameCanvas::removalEffects->size(), 1);
        EXPECT_EQ(at(GameCanvas::removalEffects, 0)->popTime, 1000);
        EXPECT_EQ(at(GameCanvas::removalEffects, 0)->screenX, 300);
        drawRemovalsAt(1399);
        EXPECT_EQ(GameCanvas::removalEffects->size(), 1) << type;
        drawRemovalsAt(1400);
        EXPECT_EQ(GameCanvas::removalEffects->size(), 0) << type;
    }
}

TEST_F(EffectsWindow, OtherTypesAndAMissingCellSizeEndAtOnce)
{
    GameCanvas::removalEffects->addElement(popEntry(300, 200, 3, 0));
    GameCanvas::removalEffects->addElement(popEntry(300, 200, GameCanvas::TYPE_BOMB, 0));
    GameCanvas::cellSize = 0;
    drawRemovalsAt(1000);
    EXPECT_EQ(GameCanvas::removalEffects->size(), 0);
}

// A paused host keeps painting without ticks: the lists it paints must not grow.
TEST_F(EffectsWindow, PausedHostPaintingAThousandFramesDoesNotGrowTheEffectLists)
{
    // The field painter measures the highlight of "items"; nothing else has a picture.
    files.writeSolidImage("items.png", 8, 8, Rgba { 255, 255, 255, 255 });
    ResourceFiles::useSettings("[items]\nimage=items.png,8,8\n");
    GameCanvas::options |= GameCanvas::OPT_SPECIAL_FX;
    GameCanvas::now = 5000;
    GameCanvas::gameTime = 4000;
    GameCanvas::popped->addElement(popEntry(100, 200, 2, 4));
    GameCanvas::popped->addElement(popEntry(140, 200, GameCanvas::TYPE_BOMB, 4));
    GameCanvas::popped->addElement(popEntry(180, 240, GameCanvas::TYPE_DYNAMITE, 4));
    GameCanvas::impactAnims->addElement(ParticlePtr(new Particle(2 * ONE, 3 * ONE, 0, 0, 0, 0)));
    GameCanvas::spawnPopEffects(GameCanvas::popped);
    int mostDebris = 0;
    int mostExplosions = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        GameCanvas::paintField(g);
        paintDebrisAt(GameCanvas::now);
        drawRemovalsAt(GameCanvas::now);
        mostDebris = std::max(mostDebris, GameCanvas::debris->size());
        mostExplosions = std::max(mostExplosions, GameCanvas::removalEffects->size());
    }
    EXPECT_LE(mostDebris, 24);
    EXPECT_LE(mostExplosions, 2);
    EXPECT_EQ(GameCanvas::impactAnims->size(), 1);
    EXPECT_EQ(GameCanvas::popped->size(), 3);
    // Unpainted, as with the special effects off, the pieces stay until the play clock ages them.
    GameCanvas::debris->removeAllElements();
    GameCanvas::spawnPopEffects(GameCanvas::popped);
    for (int frame = 0; frame < 1000; ++frame)
        drawRemovalsAt(GameCanvas::now);
    EXPECT_EQ(GameCanvas::debris->size(), 24);
}

} // namespace
