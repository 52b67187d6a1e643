#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "game/level/LevelTest.h"

using namespace qcl::lang;

namespace {

// The windmill: a cross of five stones in inline cells, centred, its middle at row 7, that swings a
// quarter turn in 10 s and back in 10 s; then the same below a stone of two, four rows down.
constexpr const char* WINDMILL = "01 03 00 07 01 20 01 00 06 00 04 4e 20 00 00 00 5a 00 00 00 00 "
                                 "09 00 01 00 01 01 01 00 01 00 02 03 03 00 00 ff ff";
constexpr const char* STONE_OVER_WINDMILL
    = "02 03 00 07 01 20 01 00 04 00 00 00 00 02 01 01 02 02 01 00 01 ff ff "
      "03 00 07 01 20 01 00 06 00 04 4e 20 00 00 00 5a 00 00 00 00 "
      "09 00 01 00 01 01 01 00 01 00 02 03 03 00 00 ff ff";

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

    // The first animator of the loaded level that passes the test, or null.
    template <typename Test> static Particle* animatorWhere(Test test)
    {
        for (std::int32_t i = 0; i < GameCanvas::animators->size(); ++i) {
            if (test(animator(i)))
                return animator(i);
        }
        return nullptr;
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
    // Level 8: its key hint, then two fill rows of its colours under its stones and special balls.
    GameCanvas::fieldRows = 11;
    GameCanvas::setWorld(8, 11, 1, 40, 4);
    GameCanvas::loadLevel(8);
    std::vector<const Particle*> byPlace(16);
    std::int32_t filled = 0;
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        if (p->type == GameCanvas::TYPE_SOLID || p->y < 9 * ONE)
            continue;
        ASSERT_TRUE(p->y == 10 * ONE || p->y == 9 * ONE);
        byPlace[(p->x / ONE) * 2 + (10 - p->y / ONE)] = p;
        ++filled;
    }
    ASSERT_EQ(filled, 16);
    // Column by column from the floor up, colours counting on from the first.
    const std::int32_t c = byPlace[0]->type;
    for (std::int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(byPlace[i]->type, (c + i) % GameCanvas::paletteSize) << i;
    // Groups count down from -2: the hint took -1.
    EXPECT_EQ(byPlace[0]->group, -2);
    ASSERT_GE(GameCanvas::animators->size(), 1);
    Particle* hint = animator(0);
    EXPECT_EQ(hint->role, 1);
    EXPECT_EQ(hint->popTime, 2000);
    EXPECT_EQ(hint->x, 3 * ONE);
    EXPECT_EQ(hint->y, 1 * ONE);
    // The Enter key, pressed in the first second and up in the second.
    EXPECT_EQ(hint->stateValue, GameCanvas::KEY_HINT_BASE + 5);
    GameCanvas::updateAnimators(1000, GameCanvas::animators);
    EXPECT_EQ(hint->x, 3 * ONE);
    EXPECT_EQ(hint->stateValue, GameCanvas::KEY_HINT_BASE + 4);
}

TEST_F(LevelObjectsTest, InlineCellsMirroredAgainstTheRightEdge)
{
    // Three stones of inline cells, right-aligned at row 6.
    loadObjects("01 03 00 07 01 20 02 00 06 00 00 00 00 03 01 01 01 02 03 01 00 01 ff ff");
    std::int32_t stones = 0;
    for (const Particle* p = GameCanvas::particles.get(); p != nullptr; p = p->next.get()) {
        if (p->type == GameCanvas::TYPE_SOLID)
            stones = p->group;
    }
    std::vector<Particle*> ledge = groupOf(stones);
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
    // A fill row first: its balls take groups -1 to -8, the ledge the next number after the object's.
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
    loadObjects(WINDMILL);
    const Particle* mill = animatorWhere([](const Particle* a) { return a->rotationKeys != nullptr; });
    ASSERT_NE(mill, nullptr);
    ASSERT_EQ(mill->rotationKeys->data[0], 20000);
    std::vector<Particle*> cross = groupOf(mill->group);
    ASSERT_EQ(cross.size(), 5u);
    std::int64_t cx = 0;
    std::int64_t cy = 0;
    for (const Particle* p : cross) {
        cx += p->startX;
        cy += p->startY;
    }
    cx /= 5;
    cy /= 5;
    Particle* arm = nullptr;
    for (Particle* p : cross) {
        if (p->startX == cx && p->startY == cy - ONE)
            arm = p;
    }
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->x, cx);
    // Up, then right at the end of the swing, then halfway back, then up again.
    const double half = std::sqrt(0.5);
    for (const auto& key : { std::tuple<std::int64_t, double, double> { 10000, 1.0, 0.0 },
             { 15000, half, -half }, { 20000, 0.0, -1.0 } }) {
        GameCanvas::updateAnimators(std::get<0>(key), GameCanvas::animators);
        EXPECT_NEAR(static_cast<double>(arm->x - cx) / ONE, std::get<1>(key), 0.01) << std::get<0>(key);
        EXPECT_NEAR(static_cast<double>(arm->y - cy) / ONE, std::get<2>(key), 0.01) << std::get<0>(key);
    }
    // A bonus bar that blinks, shown for two thirds of each second: states 1, 1, -1 over 1 s.
    GameCanvas::clearWorld();
    loadObjects("01 03 02 01 03 00 00 00 07 05 03 e8 00 00 00 00 00 03 01 01 ff 00 00 00 00 00 01 f4");
    const auto blinks = [](const Particle* a) { return a->stateKeys != nullptr && a->role == -1; };
    ASSERT_NE(animatorWhere(blinks), nullptr);
    std::vector<Particle*> bar = groupOf(animatorWhere(blinks)->group);
    ASSERT_EQ(bar.size(), 3u);
    for (std::int64_t t : { 0, 600, 700, 999, 1200 }) {
        GameCanvas::updateAnimators(t, GameCanvas::animators);
        const bool shown = t % 1000 < 667;
        for (const Particle* p : bar) {
            EXPECT_GE(p->type, GameCanvas::TYPE_BONUS);
            EXPECT_EQ(p->active, shown) << "t " << t;
        }
    }
}

// A ball dropped on the turning windmill does not stay on it: it is knocked aside, down past the
// windmill's middle, into the field or into the corner.
TEST_F(LevelObjectsTest, TheWindmillKnocksAsideWhatFallsOnIt)
{
    const auto turns = [](const Particle* a) { return a->rotationKeys != nullptr; };
    loadObjects(STONE_OVER_WINDMILL);
    ASSERT_NE(animatorWhere(turns), nullptr);
    const std::int32_t mill = animatorWhere(turns)->group;
    std::int64_t cx = 0;
    std::int64_t cy = 0;
    for (const Particle* p : groupOf(mill)) {
        cx += p->startX;
        cy += p->startY;
    }
    cx /= static_cast<std::int64_t>(groupOf(mill).size());
    cy /= static_cast<std::int64_t>(groupOf(mill).size());
    for (const std::int64_t column : { cx - ONE, cx, cx + ONE }) {
        GameCanvas::clearWorld();
        loadObjects(STONE_OVER_WINDMILL);
        // Let go between the stone above and the windmill's upper arm, as a piece of its own.
        GameCanvas::addParticle(column, cy - 2 * ONE, 0, 1, false);
        const Particle* ball = groupOf(1).front();
        GameCanvas::dropCount = 1;
        GameCanvas::currentGroup = 1;
        for (std::int64_t t = 0; t <= 6000; t += 20) {
            GameCanvas::gameTime = t;
            GameCanvas::updateAnimators(t, GameCanvas::animators);
            GameCanvas::updatePhysics(t);
        }
        EXPECT_GT(ball->y, cy) << "dropped at column " << static_cast<double>(column) / ONE;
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

// The crusher keeps its group and its path under the real play update, pieces and all: two
// stones above the floor, out six cells and back in 6 s, among plain pieces.
TEST_F(LevelObjectsTest, AMovingObjectStillMovesAfterAThousandSteps)
{
    loadObjects(
        "01 03 01 07 01 00 00 00 09 07 17 70 00 00 06 00 00 00 00 00 00 02 01 01 02 02 01 00 00 ff ff");
    // A path of three keys: out to the second and back, over its period.
    const auto slides
        = [](const Particle* a) { return a->role == -1 && a->pathKeys && a->pathKeys->length == 7; };
    ASSERT_NE(animatorWhere(slides), nullptr);
    const std::int32_t group = animatorWhere(slides)->group;
    const std::int64_t period = animatorWhere(slides)->pathKeys->data[0];
    const std::int64_t reach = animatorWhere(slides)->pathKeys->data[3] * ONE;
    GameCanvas::clearWorld();
    GameCanvas::startLevel(1);
    GameCanvas::gameTime = 0;
    GameCanvas::now = 50000;
    for (std::int32_t frame = 0; frame < 1000; ++frame) {
        GameCanvas::updatePlay();
        GameCanvas::gameTime += 10;
        GameCanvas::now += 10;
    }
    ASSERT_EQ(groupOf(group).size(), 2u);
    for (std::int64_t t : { 10500, 11250, 12000, 12750 }) {
        GameCanvas::gameTime = t;
        GameCanvas::updatePlay();
        const std::int64_t phase = t % period;
        const std::int64_t half = period / 2;
        const std::int64_t expected = phase <= half ? reach * phase / half : reach * (period - phase) / half;
        EXPECT_EQ(minX(group), expected) << "t " << t;
        for (const Particle* p : groupOf(group))
            EXPECT_TRUE(p->driven);
    }
    EXPECT_GT(GameCanvas::dropCount, 1);
}

// The shipped levels move objects by every kind of keyframe; the one that turns lies beside the
// drop column and turns in play as its keys say.
TEST_F(LevelObjectsTest, TheShippedSetTurnsABodyBesideTheDropColumn)
{
    bool path = false;
    bool states = false;
    std::int32_t level = 0;
    for (std::int32_t n = 1; n <= GameCanvas::levelRecordCount(); ++n) {
        GameCanvas::clearWorld();
        GameCanvas::loadLevel(n);
        for (std::int32_t i = 0; i < GameCanvas::animators->size(); ++i) {
            path = path || animator(i)->pathKeys != nullptr;
            states = states || animator(i)->stateKeys != nullptr;
            if (animator(i)->rotationKeys != nullptr && animator(i)->role == -1 && level == 0)
                level = n;
        }
    }
    EXPECT_TRUE(path);
    EXPECT_TRUE(states);
    ASSERT_NE(level, 0) << "no level object turns";
    GameCanvas::clearWorld();
    GameCanvas::startLevel(level);
    const Particle* turning
        = animatorWhere([](const Particle* a) { return a->rotationKeys != nullptr && a->role == -1; });
    ASSERT_NE(turning, nullptr);
    const std::int32_t group = turning->group;
    const std::int64_t period = turning->rotationKeys->data[0];
    const std::int32_t keys = turning->rotationKeys->length - 1;
    const double turn = turning->rotationKeys->data[keys] - turning->rotationKeys->data[1];
    std::vector<Particle*> body = groupOf(group);
    ASSERT_GE(body.size(), 2u);
    double cx = 0;
    double cy = 0;
    for (const Particle* p : body) {
        cx += static_cast<double>(p->startX) / ONE;
        cy += static_cast<double>(p->startY) / ONE;
    }
    cx /= static_cast<double>(body.size());
    cy /= static_cast<double>(body.size());
    const Particle* end = body.front();
    const double startAngle = std::atan2(
        static_cast<double>(end->startY) / ONE - cy, static_cast<double>(end->startX) / ONE - cx);
    // The drop column: the middle two of the field's columns, where every piece enters; a ball's
    // edge is half a cell from its middle.
    const double dropRight = GameCanvas::fieldCols / 2.0 + 0.5;
    GameCanvas::gameTime = 0;
    GameCanvas::now = 50000;
    double leftmost = GameCanvas::fieldCols;
    for (std::int64_t t = 0; t <= period; t += 10) {
        GameCanvas::gameTime = t;
        GameCanvas::updatePlay();
        GameCanvas::now += 10;
        for (const Particle* p : groupOf(group))
            leftmost = std::min(leftmost, static_cast<double>(p->x) / ONE);
        if (t % (period / 4) == 0 && t < period) {
            const double angle
                = std::atan2(static_cast<double>(end->y) / ONE - cy, static_cast<double>(end->x) / ONE - cx);
            const double expected = startAngle
                + turn * static_cast<double>(t) / static_cast<double>(period) * std::acos(-1.0) / 180.0;
            EXPECT_NEAR(std::remainder(angle - expected, 2 * std::acos(-1.0)), 0.0, 0.02) << "t " << t;
        }
    }
    EXPECT_EQ(groupOf(group).size(), body.size());
    EXPECT_GE(leftmost - 0.5, dropRight - 0.01) << "level " << level;
}

} // namespace
