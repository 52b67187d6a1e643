/*
 * Checks how tick counts become game time: each test feeds ticks to advanceGameClock and compares
 * gameTimeMillis. The clock object is new for each test, but the pause flag and the game time are
 * globals, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include "host/HostClock.h"
#include "host/HostState.h"

namespace {

class GameClockRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostPaused = false;
        gameTimeMillis = 0;
    }
    void TearDown() override { hostPaused = false; }

    GameClock clock;
};

TEST_F(GameClockRules, GapsUpTo200MillisecondsCountWholeAndLongerOnesAs200)
{
    // The 1001 between 551 and 1552 adds 200, giving 701, and the 201 before 1953 is cut to 200
    // too. The repeated 551 adds nothing.
    const struct {
        std::uint32_t now;
        int expected;
    } passes[] = {
        { 100, 100 }, // the first gap is the time since SDL started
        { 300, 300 }, // 200 counts
        { 550, 500 }, // 250 counts as 200
        { 551, 501 },
        { 551, 501 },
        { 1552, 701 },
        { 1752, 901 },
        { 1953, 1101 },
    };
    for (const auto& pass : passes) {
        advanceGameClock(clock, pass.now);
        EXPECT_EQ(gameTimeMillis, pass.expected) << pass.now;
        EXPECT_EQ(getGameTime(), pass.expected) << pass.now;
    }
}

TEST_F(GameClockRules, ASkippedGapCountsNothingAndTheClockGoesOnFromItsEnd)
{
    advanceGameClock(clock, 100);
    // A switch from 100 to 900: none of it counts, not even the 200 of a long gap.
    skipGameClockGap(clock, 900);
    EXPECT_EQ(gameTimeMillis, 100);
    advanceGameClock(clock, 950);
    EXPECT_EQ(gameTimeMillis, 150);
}

TEST_F(GameClockRules, TheClockStandsStillWhilePausedAndContinuesAfter)
{
    advanceGameClock(clock, 50);
    advanceGameClock(clock, 100);
    hostPaused = true;
    for (std::uint32_t now = 110; now <= 500; now += 10) {
        advanceGameClock(clock, now);
        EXPECT_EQ(gameTimeMillis, 100) << now;
    }
    // Paused passes still move the last tick seen on to 500, so 520 adds 20; measured from 100 it
    // would add the full 200.
    hostPaused = false;
    advanceGameClock(clock, 520);
    EXPECT_EQ(gameTimeMillis, 120);
}

TEST_F(GameClockRules, TheTickCountWrappingAroundKeepsTheClockGoing)
{
    clock.previousTicks = 0xFFFFFFF0u;
    // Lost time 1000 below the tick count makes the clock read 1000. From 0xFFFFFFF0 to 0x10 the
    // unsigned difference is 32, hence 1032.
    clock.lostMillis = 0xFFFFFFF0u - 1000u;
    advanceGameClock(clock, 0xFFFFFFF0u);
    EXPECT_EQ(gameTimeMillis, 1000);
    advanceGameClock(clock, 0x10u);
    EXPECT_EQ(gameTimeMillis, 1032);
}

} // namespace
