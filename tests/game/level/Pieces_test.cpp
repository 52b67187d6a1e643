#include <vector>

#include "game/level/LevelTest.h"

using namespace qcl::lang;

namespace {

// A generator that answers a script of values, then zeros.
class ScriptedRandom : public qcl::util::DRandom {
public:
    explicit ScriptedRandom(std::vector<std::int32_t> values)
        : values(std::move(values))
    {
    }
    std::int32_t nextInt() override { return next < values.size() ? values[next++] : 0; }

private:
    std::vector<std::int32_t> values;
    std::size_t next = 0;
};

class PiecesTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        loadShippedData();
        GameCanvas::paletteSize = 4;
        GameCanvas::goalType = 0;
    }

    static DintArrayPtr list(std::vector<std::int32_t> values)
    {
        DintArrayPtr a = new DintArray(static_cast<std::int32_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            a->data[i] = values[i];
        return a;
    }
};

TEST_F(PiecesTest, WeightsChooseTheShape)
{
    GameCanvas::setPieceWeights(list({ 4, 0, 1 }));
    GameCanvas::chooseNextPiece();
    EXPECT_EQ(GameCanvas::nextShape, 4);
    // Draws 0, 1 and 2 of 4 choose the first entry, 3 the second.
    GameCanvas::setPieceWeights(list({ 2, 0, 3, 5, 0, 1 }));
    for (const auto& row : { std::pair<int, int> { 0, 2 }, { 2, 2 }, { 3, 5 }, { -7, 5 }, { 6, 2 } }) {
        GameCanvas::rand = new ScriptedRandom({ row.first });
        GameCanvas::chooseNextPiece();
        EXPECT_EQ(GameCanvas::nextShape, row.second) << "draw " << row.first;
    }
    // A weight of 0 removes the pair; a list of another length leaves no table.
    GameCanvas::addPieceWeight(2, 0, 0);
    EXPECT_EQ(GameCanvas::pieceTable->size(), 1);
    GameCanvas::setPieceWeights(list({ 2, 0, 3, 5 }));
    GameCanvas::chooseNextPiece();
    EXPECT_EQ(GameCanvas::nextShape, -1);
}

TEST_F(PiecesTest, BombsComeOneAtATimeExceptInClearTypesLevels)
{
    GameCanvas::setPieceWeights(list({ 1, 0, 5, 0, 3, 2 }));
    EXPECT_EQ(GameCanvas::bombCount, 2);
    std::int32_t bombs = 0;
    for (std::int32_t i = 0; i < 200; ++i) {
        GameCanvas::chooseNextPiece();
        if (GameCanvas::nextShape == 0) {
            ++bombs;
            EXPECT_EQ(GameCanvas::nextPieceTypes->data[0], GameCanvas::TYPE_BOMB);
        }
    }
    EXPECT_EQ(bombs, 2);
    EXPECT_EQ(GameCanvas::pieceTable->size(), 1);
    GameCanvas::goalType = GameCanvas::GOAL_TYPES;
    GameCanvas::setPieceWeights(list({ 1, 0, 5, 0, 3, 2 }));
    for (std::int32_t i = 0; i < 100; ++i) {
        GameCanvas::chooseNextPiece();
        EXPECT_EQ(GameCanvas::nextShape, 1);
    }
}

TEST_F(PiecesTest, DynamiteCarriesOverAndBombsDoNot)
{
    GameCanvas::setPieceWeights(list({ 1, 0, 5, 0, 2, 2, 0, 3, 1 }));
    GameCanvas::setPieceWeights(list({ 1, 0, 5, 0, 2, 1 }));
    EXPECT_EQ(GameCanvas::dynamiteCount, 3);
    EXPECT_EQ(GameCanvas::bombCount, 0);
}

TEST_F(PiecesTest, PiecesDropCentredAboveTheFieldWithExtrasFirst)
{
    GameCanvas::extraBalls = list({ 0, 5, 3 });
    GameCanvas::dropCount = 3;
    GameCanvas::setPieceWeights(list({ 3, 0, 1 }));
    GameCanvas::chooseNextPiece();
    GameCanvas::pileTop = 0;
    GameCanvas::dropNextBody();
    EXPECT_EQ(GameCanvas::dropCount, 4);
    EXPECT_EQ(GameCanvas::currentGroup, 4);
    // Five extra balls capped at two; the first after start goes to the right edge.
    std::vector<Particle*> right = groupOf(-7325 - 16384);
    std::vector<Particle*> left = groupOf(-7326 - 16384);
    ASSERT_EQ(right.size(), 1u);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NEAR(static_cast<double>(right[0]->x) / ONE, 7.0, 0.01);
    EXPECT_NEAR(static_cast<double>(left[0]->x) / ONE, 0.0, 0.01);
    EXPECT_LT(right[0]->y, 0);
    std::vector<Particle*> piece = groupOf(4);
    ASSERT_EQ(piece.size(), 4u);
    std::int64_t meanX = 0;
    for (const Particle* p : piece) {
        EXPECT_LT(p->y, 0);
        meanX += p->x;
    }
    EXPECT_NEAR(static_cast<double>(meanX) / 4 / ONE, 3.5, 0.05);
    // Drops whose count is no multiple of the period bring no extras.
    GameCanvas::dropNextBody();
    EXPECT_EQ(GameCanvas::countParticles(), 10);
}

TEST_F(PiecesTest, AFullFieldEndsTheGame)
{
    GameCanvas::setPieceWeights(list({ 1, 0, 1 }));
    GameCanvas::chooseNextPiece();
    GameCanvas::pileTop = -1;
    GameCanvas::state = GameCanvas::STATE_PLAY;
    GameCanvas::dropNextBody();
    EXPECT_EQ(GameCanvas::state, GameCanvas::STATE_GAME_OVER);
    EXPECT_FALSE(GameCanvas::messageLines);
    EXPECT_EQ(GameCanvas::countParticles(), 0);
}

// A ball above the top line ends the run when the next piece is due, unless it is still on its way
// in: an extra ball that has not entered yet, or the piece the pointer holds up there. Keys cannot
// hold a piece above the line, so a piece steered with them counts. A level object's ball knocked
// above the line is held there like the pile's, so it ends nothing.
TEST_F(PiecesTest, OnlyBallsThatHaveEnteredTheFieldEndTheRun)
{
    struct Case {
        const char* what;
        std::int32_t group;
        bool pulled;
        std::int32_t joyX;
        bool gameOver;
    };
    const std::vector<Case> cases = {
        { "extra ball waiting to enter", -16384 - 3, false, 0, false },
        { "piece held by the pointer", 5, true, 0, false },
        { "piece steered with the keys", 5, false, 1, true },
        { "piece left to rest", 5, false, 0, true },
        { "level object", -1, false, 0, false },
    };
    GameCanvas::setPieceWeights(list({ 1, 0, 1 }));
    for (const Case& c : cases) {
        GameCanvas::clearWorld();
        GameCanvas::chooseNextPiece();
        GameCanvas::state = GameCanvas::STATE_PLAY;
        GameCanvas::dropCount = 5;
        GameCanvas::currentGroup = 5;
        GameCanvas::firstPieceDue = true;
        GameCanvas::physicsClock = 0.0f;
        GameCanvas::physicsAccumulator = 0.0f;
        GameCanvas::gameTime = 20;
        // A settled ball on the floor and the one above the top line.
        GameCanvas::addParticle(6 * ONE, 10 * ONE, 0, 2, false);
        const ParticlePtr above = GameCanvas::addParticle(2 * ONE, -2 * ONE, 0, c.group, false);
        GameCanvas::dragging = c.pulled;
        GameCanvas::draggedParticle = c.pulled ? above->id : -1;
        GameCanvas::pointerX = 80;
        GameCanvas::pointerY = -80;
        GameCanvas::joyX = c.joyX;
        GameCanvas::updatePlay();
        EXPECT_EQ(GameCanvas::state == GameCanvas::STATE_GAME_OVER, c.gameOver) << c.what;
        EXPECT_EQ(GameCanvas::dropCount, c.gameOver ? 5 : 6) << c.what;
    }
}

TEST_F(PiecesTest, DropTiming)
{
    GameCanvas::dropInterval = 5000;
    GameCanvas::firstPieceDue = true;
    GameCanvas::gameTime = 0;
    EXPECT_TRUE(GameCanvas::isNextPieceDue());
    EXPECT_FALSE(GameCanvas::firstPieceDue);
    // Keep a piece in the field so that only the clocks decide.
    GameCanvas::currentGroup = 77;
    GameCanvas::addParticle(0, 5 * ONE, 0, 77, false);
    struct Step {
        std::int64_t t;
        bool acting;
        bool due;
    };
    // Idle: every 2.5 s. Acting all the time: every drop interval.
    const std::vector<Step> steps = { { 2499, false, false }, { 2500, false, true }, { 4999, false, false },
        { 5000, false, true }, { 7600, true, false }, { 9999, true, false }, { 10000, true, true },
        { 14999, true, false }, { 15000, true, true } };
    for (const Step& s : steps) {
        GameCanvas::gameTime = s.t;
        GameCanvas::joyX = s.acting ? 1 : 0;
        EXPECT_EQ(GameCanvas::isNextPieceDue(), s.due) << "t " << s.t;
    }
    EXPECT_EQ(GameCanvas::lastDropTime, 15000);
    // Without spawning the due test still answers but takes no time.
    GameCanvas::spawning = false;
    GameCanvas::gameTime = 40000;
    EXPECT_TRUE(GameCanvas::isNextPieceDue());
    EXPECT_EQ(GameCanvas::lastDropTime, 15000);
}

} // namespace
