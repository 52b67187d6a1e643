/*
 * Simulates whole runs with scripted input to check that level 1 can be won in two game modes. For
 * each mode the test calls play(), which starts a run, steps it until game over, goal or time
 * limit, and returns an Outcome. The test then reads score and goal from GameCanvas's statics, so
 * those checks must come before the next play().
 */
#include "game/level/LevelTest.h"

namespace {

constexpr std::int64_t FRAME = 20;
// At 20 ms a frame this allows 12000 frames; a run that uses them up leaves both Outcome flags
// false.
constexpr std::int64_t PLAY_LIMIT = 240000;

struct Outcome {
    bool reached = false;
    bool gameOver = false;
    std::int64_t time = 0;
    std::int32_t dropped = 0;
};

// Plays level 1 of a game mode through the real play update and goal check, one frame every
// 20 ms. The script colours every next piece in one colour, so that the drops pile up into
// matches, and steers each piece to alternate sides.
class PlayThroughTest : public LevelTest {
protected:
    Outcome play(std::int32_t mode)
    {
        loadShippedData();
        GameCanvas::gameMode = mode;
        GameCanvas::newRun(1);
        EXPECT_EQ(GameCanvas::state, GameCanvas::STATE_SLIDE_OUT);
        GameCanvas::startLevel(1);
        GameCanvas::state = GameCanvas::STATE_PLAY;
        GameCanvas::gameTime = 0;
        GameCanvas::now = 100000;
        const std::int32_t firstDrop = GameCanvas::dropCount;
        Outcome outcome;
        while (GameCanvas::gameTime < PLAY_LIMIT) {
            for (std::int32_t i = 0; i < GameCanvas::nextPieceTypes->length; ++i)
                GameCanvas::nextPieceTypes->data[i] = 0;
            // Pushes for 5 frames in every 20: with dropCount 4, times 0 to 80 give 1 and 100 to
            // 380 give 0; with dropCount 5 the push is -1.
            GameCanvas::joyX = (GameCanvas::dropCount % 2 == 0 ? 1 : -1) * (GameCanvas::gameTime % 400 < 100);
            GameCanvas::updatePlay();
            if (GameCanvas::state == GameCanvas::STATE_GAME_OVER) {
                outcome.gameOver = true;
                break;
            }
            // Tested after game over, so a frame that brings both counts as lost.
            if (GameCanvas::updateLevelGoal(false) != GameCanvas::level) {
                outcome.reached = true;
                break;
            }
            GameCanvas::gameTime += FRAME;
            GameCanvas::now += FRAME;
        }
        outcome.time = GameCanvas::gameTime;
        outcome.dropped = GameCanvas::dropCount - firstDrop;
        return outcome;
    }
};

TEST_F(PlayThroughTest, TheFirstLevelOfEachModeReachesItsPoints)
{
    for (const std::int32_t mode : { -1, 0 }) {
        const Outcome outcome = play(mode);
        EXPECT_FALSE(outcome.gameOver) << mode;
        ASSERT_TRUE(outcome.reached) << "mode " << mode << ", score " << GameCanvas::score;
        EXPECT_EQ(GameCanvas::secondMode, mode == 0);
        EXPECT_EQ(GameCanvas::goalType, GameCanvas::GOAL_BALLS) << mode;
        EXPECT_GE(GameCanvas::score, GameCanvas::goalScore) << mode;
        EXPECT_GT(outcome.dropped, 1) << mode;
        EXPECT_GE(GameCanvas::ballsRemoved, 3) << mode;
    }
}

} // namespace
