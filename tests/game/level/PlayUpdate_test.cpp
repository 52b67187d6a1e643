/*
 * Checks what a single updatePlay call does with balls due to pop: the score, the goal counts, the
 * floating texts and the end of a chain. The game state is static, so SetUp first puts the clocks
 * and counters at known values. A test then places balls with popping, or sets a chain's counters
 * directly, runs the frame and reads the outcome from the same static fields.
 */
#include <string>
#include <vector>

#include "game/level/LevelTest.h"

using namespace qcl::lang;
using qcl::util::DVectorPtr;

namespace {

// Play frames without drops, with balls set up to pop in the frame.
class PlayUpdateTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        GameCanvas::spawning = false;
        GameCanvas::gameTime = 1000;
        GameCanvas::now = 50000;
        // With no time gone since the last removal, a chain stays open; it takes a gap of more
        // than 750 ms to end it.
        GameCanvas::lastRemovalTime = GameCanvas::now;
        GameCanvas::chainTarget = 99;
    }

    // A ball resting on the floor in a column of its own, due to pop at the next frame.
    static void popping(std::int32_t column, std::int32_t type)
    {
        // Columns stand two units apart and contact needs a distance of 1.0 or less, so these
        // balls neither push nor link each other.
        ParticlePtr p = GameCanvas::addParticle(column * 2 * ONE, 10 * ONE, type, 100 + column, false);
        p->popTime = 1;
        // One unit is 40 pixels: column 1, at 2.0, stands at 80 and the floor, at 10.0, at 400.
        // The score text takes its place from these fields.
        p->screenX = column * 80;
        p->screenY = 400;
    }

    static std::vector<std::string> floatingTexts()
    {
        std::vector<std::string> all;
        for (std::int32_t i = 0; i < GameCanvas::floatingTexts->size(); ++i) {
            // The payload at index 1 is an array with the int fields in slot 0 and the string in
            // slot 1.
            DVectorPtr entry = ptrCast<DVectorPtr>(GameCanvas::floatingTexts->elementAt(i));
            DObjectArrayPtr payload = ptrCast<DObjectArrayPtr>(entry->elementAt(1));
            all.push_back(str(ptrCast<DStringPtr>(payload->data[1])));
        }
        return all;
    }
};

TEST_F(PlayUpdateTest, ThreePlainBallsScoreThirty)
{
    GameCanvas::options |= GameCanvas::OPT_SPECIAL_FX;
    popping(0, 1);
    popping(1, 1);
    popping(2, 1);
    GameCanvas::updatePlay();
    EXPECT_EQ(GameCanvas::score, 30);
    EXPECT_EQ(GameCanvas::ballsRemoved, 3);
    EXPECT_EQ(GameCanvas::chainCount, 3);
    EXPECT_EQ(GameCanvas::removalSoundCounter, 1);
    EXPECT_EQ(GameCanvas::shakeEndTime, GameCanvas::now + 300);
    EXPECT_EQ(floatingTexts(), std::vector<std::string> { "+30" });
    DVectorPtr entry = ptrCast<DVectorPtr>(GameCanvas::floatingTexts->elementAt(0));
    DintArrayPtr fields = ptrCast<DintArrayPtr>(ptrCast<DObjectArrayPtr>(entry->elementAt(1))->data[0]);
    EXPECT_EQ(fields->data[0], GameCanvas::TEXT_FONT4);
    // The average of the balls' screen places: columns 0, 2 and 4, the floor row.
    EXPECT_EQ(fields->data[1], 80);
    EXPECT_EQ(fields->data[2], 400 + 20);
    EXPECT_EQ(fields->data[4], 40);
    EXPECT_GE(GameCanvas::shakeX, -4);
    EXPECT_LE(GameCanvas::shakeX, 3);
}

TEST_F(PlayUpdateTest, BonusBallsScoreMoreAndItemsCountNoGoal)
{
    struct Case {
        std::vector<std::int32_t> types;
        std::int32_t points;
    };
    // The sums fit 10 points for a plain ball and 50 for types 9, 10 and 11: the first case gives
    // 50 + 10 + 10 = 70.
    const std::vector<Case> cases
        = { { { 10, 0, 1 }, 70 }, { { 9, 11 }, 100 }, { { 14 }, 10 }, { { 15, 16 }, 20 }, { { 12 }, 10 } };
    for (const Case& c : cases) {
        GameCanvas::score = 0;
        for (std::size_t i = 0; i < c.types.size(); ++i)
            popping(static_cast<std::int32_t>(i), c.types[i]);
        GameCanvas::updatePlay();
        EXPECT_EQ(GameCanvas::score, c.points) << c.types[0];
    }
}

TEST_F(PlayUpdateTest, PoppedTypesCountDownTheGoal)
{
    // Three balls of type 2 pop against a count of 2, so the count must stop at 0 and not reach
    // -1.
    GameCanvas::typeCounts->data[2] = 2;
    GameCanvas::typeCounts->data[3] = 5;
    popping(0, 2);
    popping(1, 2);
    popping(2, 2);
    popping(3, 3);
    GameCanvas::updatePlay();
    EXPECT_EQ(GameCanvas::typeCounts->data[2], 0);
    EXPECT_EQ(GameCanvas::typeCounts->data[3], 4);
}

TEST_F(PlayUpdateTest, ChainsEndAfterAQuietGap)
{
    struct Case {
        std::int32_t size;
        bool complete;
        std::vector<std::string> texts;
        std::int32_t bonus;
    };
    // The bonus is ten points per ball of the largest step reached, with steps at 5, 10 and 25: a
    // chain of 9 earns 50, and one of 60 earns no more than one of 26. A completed level pays
    // none.
    const std::vector<Case> cases = { { 4, false, {}, 0 }, { 5, false, { "C5", "+50" }, 50 },
        { 9, false, { "C5", "+50" }, 50 }, { 10, false, { "C10", "+100" }, 100 },
        { 26, false, { "C25", "+250" }, 250 }, { 60, false, { "C25", "+250" }, 250 }, { 26, true, {}, 0 } };
    for (const Case& c : cases) {
        GameCanvas::score = 0;
        GameCanvas::floatingTexts->removeAllElements();
        GameCanvas::chainCount = c.size;
        GameCanvas::chainTarget = 4;
        GameCanvas::chainGoalCount = 0;
        GameCanvas::levelComplete = c.complete;
        GameCanvas::lastRemovalTime = GameCanvas::now - 750;
        GameCanvas::updatePlay();
        EXPECT_EQ(GameCanvas::chainCount, c.size) << "not yet after 750 ms";
        GameCanvas::now += 1;
        GameCanvas::updatePlay();
        EXPECT_EQ(GameCanvas::score, c.bonus) << c.size;
        EXPECT_EQ(floatingTexts(), c.texts) << c.size;
        EXPECT_EQ(GameCanvas::chainCount, 0);
        EXPECT_EQ(GameCanvas::chainTotal, c.size);
        // Every chain of the goal's size counts, with a bonus or without.
        EXPECT_EQ(GameCanvas::chainGoalCount, 1);
    }
}

TEST_F(PlayUpdateTest, BallsWaitingToPopKeepAChainOpen)
{
    ParticlePtr p = GameCanvas::addParticle(0, 10 * ONE, 0, 100, false);
    p->popTime = GameCanvas::gameTime + 5000;
    GameCanvas::chainCount = 8;
    // A gap of 2000 ms would end the chain, but a ball whose pop time is still ahead moves
    // lastRemovalTime up to now.
    GameCanvas::lastRemovalTime = GameCanvas::now - 2000;
    GameCanvas::updatePlay();
    EXPECT_EQ(GameCanvas::pendingPops, 1);
    EXPECT_EQ(GameCanvas::lastRemovalTime, GameCanvas::now);
    EXPECT_EQ(GameCanvas::chainCount, 8);
}

} // namespace
