#include <vector>

#include "game/level/LevelTest.h"

using namespace qcl::lang;

namespace {

class LevelObjectsTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        loadShippedData();
    }

    static DintArrayPtr keys(std::vector<std::int32_t> values)
    {
        DintArrayPtr a = new DintArray(static_cast<std::int32_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            a->data[i] = values[i];
        return a;
    }

    static Particle* animator(std::int32_t i)
    {
        return static_cast<Particle*>(GameCanvas::animators->elementAt(i).get());
    }

    static std::int64_t minX(std::int32_t group)
    {
        std::int64_t x = INT64_MAX;
        for (const Particle* p : groupOf(group))
            x = p->x < x ? p->x : x;
        return x;
    }

    // Loads level 1 of the worked fixture's shapes with the objects given, their count first.
    static void loadObjects(const std::string& objects)
    {
        std::vector<std::uint8_t> bytes = hex(FIXTURE_HEX);
        bytes.resize(76);
        const std::vector<std::uint8_t> header = hex("04 08 00 00 14 05 00 ff ff ff ff 00 "
                                                     "0c 01 00 04 02 00 03 03 00 02 00 03 02 00");
        const std::vector<std::uint8_t> body = hex(objects);
        const std::size_t length = header.size() + body.size();
        for (std::size_t shift : { 24, 16, 8, 0 })
            bytes.push_back(static_cast<std::uint8_t>(length >> shift));
        bytes.insert(bytes.end(), header.begin(), header.end());
        bytes.insert(bytes.end(), body.begin(), body.end());
        GameCanvas::gameData = dataOf(bytes);
        GameCanvas::loadLevel(1);
    }
};

TEST_F(LevelObjectsTest, KeyframesSpreadOverThePeriod)
{
    struct Case {
        std::vector<std::int32_t> keys;
        std::int32_t n;
        std::int64_t t;
        std::int32_t stride;
        std::int32_t offset;
        std::int64_t value;
    };
    const std::vector<Case> cases = {
        { { 2000, 0, 0, 3, 0 }, 2, 0, 2, 1, 0 },
        { { 2000, 0, 0, 3, 0 }, 2, 1000, 2, 1, 3 * ONE / 2 },
        { { 2000, 0, 0, 3, 0 }, 2, 1999, 2, 1, 3 * ONE * 1999 / 2000 },
        { { 2000, 0, 0, 3, 0 }, 2, 2000, 2, 1, 0 },
        { { 3000, 0, 0, 2, 0, 0, 0 }, 3, 750, 2, 1, ONE },
        { { 3000, 0, 0, 2, 0, 0, 0 }, 3, 1500, 2, 1, 2 * ONE },
        { { 3000, 0, 0, 2, 0, 0, 0 }, 3, 2250, 2, 1, ONE },
        { { 4000, 0, 360 }, 2, 1000, 1, 1, 90 * ONE },
        { { 1000, 5 }, 1, 300, 1, 1, 5 * ONE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            GameCanvas::interpolateKeyframe(keys(c.keys), c.n, c.t, c.keys[0], c.stride, c.offset), c.value)
            << "t " << c.t;
}

TEST_F(LevelObjectsTest, FillRowsAndAHint)
{
    GameCanvas::fieldRows = 6;
    GameCanvas::setWorld(8, 6, 1, 40, 4);
    GameCanvas::loadLevel(1);
    EXPECT_EQ(GameCanvas::countParticles(), 16);
    // Column by column from the floor up, colours counting on from the first.
    std::vector<const Particle*> byPlace(16);
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        ASSERT_TRUE(p->y == 5 * ONE || p->y == 4 * ONE);
        byPlace[(p->x / ONE) * 2 + (5 - p->y / ONE)] = p;
    }
    const std::int32_t c = byPlace[0]->type;
    for (std::int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(byPlace[i]->type, (c + i) % 4) << i;
    // Groups count down from -2: the hint took -1.
    EXPECT_EQ(byPlace[0]->group, -2);
    ASSERT_EQ(GameCanvas::animators->size(), 1);
    Particle* hint = animator(0);
    EXPECT_EQ(hint->role, 1);
    EXPECT_EQ(hint->popTime, 2000);
    EXPECT_EQ(hint->x, 3 * ONE);
    EXPECT_EQ(hint->stateValue, 0);
    GameCanvas::updateAnimators(1000, GameCanvas::animators);
    EXPECT_EQ(hint->x, 4 * ONE);
    EXPECT_EQ(hint->y, 6 * ONE);
    EXPECT_EQ(hint->stateValue, 1);
}

TEST_F(LevelObjectsTest, InlineCellsMirroredAgainstTheRightEdge)
{
    // Three stones of inline cells, right-aligned at row 6: the ledge of level 2.
    GameCanvas::loadLevel(2);
    // Fill row balls take groups -1 to -8; the ledge is the next number after the object's.
    std::vector<Particle*> ledge = groupOf(-10);
    ASSERT_EQ(ledge.size(), 3u);
    std::int64_t xs = 0;
    for (const Particle* p : ledge) {
        EXPECT_EQ(p->type, GameCanvas::TYPE_SOLID);
        EXPECT_EQ(p->y, 6 * ONE);
        EXPECT_TRUE(p->fixed);
        xs += p->x;
    }
    EXPECT_EQ(xs, (5 + 6 + 7) * ONE);
    EXPECT_FALSE(GameCanvas::constraints);
    // The same with the columns mirrored: right-aligned at column 5, then one left, columns 4 to 6.
    GameCanvas::clearWorld();
    // The fill row first, as in level 2.
    loadObjects("02 00 00 00 00 00 00 00 00 02 00 01 00 00 00 00 ff ff "
                "03 00 07 01 20 02 00 06 00 00 00 00 03 01 01 01 02 03 01 02 01 ff ff");
    ledge = groupOf(-10);
    ASSERT_EQ(ledge.size(), 3u);
    xs = 0;
    for (const Particle* p : ledge)
        xs += p->x;
    EXPECT_EQ(xs, (4 + 5 + 6) * ONE);
}

TEST_F(LevelObjectsTest, CentredOnTheFloorAndMirroredRows)
{
    // A free square of three random colours, centred, on the floor, rows mirrored.
    loadObjects("01 03 03 00 03 20 01 20 05 00 00 00 00 00 00 01 00 ff ff");
    std::vector<Particle*> block = groupOf(-1);
    ASSERT_EQ(block.size(), 4u);
    for (const Particle* p : block) {
        EXPECT_TRUE(p->x == 3 * ONE || p->x == 4 * ONE);
        EXPECT_TRUE(p->y == 9 * ONE || p->y == 10 * ONE);
        EXPECT_FALSE(p->fixed);
    }
}

TEST_F(LevelObjectsTest, RotationAndBlinkingStates)
{
    GameCanvas::loadLevel(8);
    // The windmill, centred at (6, 9) cells in the corner, turns a quarter in 750 ms.
    std::vector<Particle*> cross = groupOf(-2);
    ASSERT_EQ(cross.size(), 5u);
    Particle* arm = nullptr;
    for (Particle* p : cross) {
        if (p->startY == 8 * ONE)
            arm = p;
    }
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->x, 6 * ONE);
    GameCanvas::updateAnimators(750, GameCanvas::animators);
    EXPECT_NEAR(static_cast<double>(arm->x) / ONE, 7.0, 0.01);
    EXPECT_NEAR(static_cast<double>(arm->y) / ONE, 9.0, 0.01);
    // Level 4's bonus bar shows for two thirds of each second.
    GameCanvas::clearWorld();
    GameCanvas::loadLevel(4);
    std::vector<Particle*> bar = groupOf(-11);
    ASSERT_EQ(bar.size(), 3u);
    for (std::int64_t t : { 0, 600, 700, 999, 1200 }) {
        GameCanvas::updateAnimators(t, GameCanvas::animators);
        const bool shown = t % 1000 < 667;
        for (const Particle* p : bar) {
            EXPECT_GE(p->type, 9);
            EXPECT_EQ(p->active, shown) << "t " << t;
        }
    }
}

TEST_F(LevelObjectsTest, PathsLaidOutForANarrowerFieldAreCentred)
{
    ParticlePtr a = new Particle(ONE, 0, 0, 0, 0, 99);
    a->role = 1;
    a->pathKeys = keys({ 1000, 0, 0, 0, 0 });
    GameCanvas::animators->addElement(a);
    GameCanvas::levelCols = 6;
    for (const auto& row : { std::pair<int, std::int64_t> { 8, 2 * ONE }, { 7, ONE }, { 6, ONE } }) {
        GameCanvas::fieldCols = row.first;
        GameCanvas::updateAnimators(0, GameCanvas::animators);
        EXPECT_EQ(a->x, row.second) << row.first << " columns";
    }
}

// The crusher keeps its group and its path under the real play update, pieces and all.
TEST_F(LevelObjectsTest, AMovingObjectStillMovesAfterAThousandSteps)
{
    GameCanvas::startLevel(9);
    GameCanvas::gameTime = 0;
    GameCanvas::now = 50000;
    for (std::int32_t frame = 0; frame < 1000; ++frame) {
        GameCanvas::updatePlay();
        GameCanvas::gameTime += 10;
        GameCanvas::now += 10;
    }
    ASSERT_EQ(groupOf(-11).size(), 2u);
    for (std::int64_t t : { 10500, 11250, 12000, 12750 }) {
        GameCanvas::gameTime = t;
        GameCanvas::updatePlay();
        const std::int64_t phase = t % 6000;
        const std::int64_t expected
            = phase <= 3000 ? 6 * ONE * phase / 3000 : 6 * ONE * (6000 - phase) / 3000;
        EXPECT_EQ(minX(-11), expected) << "t " << t;
        for (const Particle* p : groupOf(-11))
            EXPECT_TRUE(p->driven);
    }
    EXPECT_GT(GameCanvas::dropCount, 1);
}

} // namespace
