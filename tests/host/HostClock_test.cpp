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

TEST_F(GameClockRules, GapsUpTo200MillisecondsCountAndLongerOnesAreDroppedWhole)
{
    const struct {
        std::uint32_t now;
        int expected;
    } passes[] = {
        { 100, 100 }, // the first gap is the time since SDL started
        { 300, 300 }, // 200 counts
        { 550, 300 }, // 250 is dropped whole
        { 551, 301 },
        { 551, 301 },
        { 1552, 301 },
        { 1752, 501 },
    };
    for (const auto& pass : passes) {
        advanceGameClock(clock, pass.now);
        EXPECT_EQ(gameTimeMillis, pass.expected) << pass.now;
        EXPECT_EQ(getGameTime(), pass.expected) << pass.now;
    }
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
    hostPaused = false;
    advanceGameClock(clock, 520);
    EXPECT_EQ(gameTimeMillis, 120);
}

TEST_F(GameClockRules, TheTickCountWrappingAroundKeepsTheClockGoing)
{
    clock.previousTicks = 0xFFFFFFF0u;
    clock.lostMillis = 0xFFFFFFF0u - 1000u;
    advanceGameClock(clock, 0xFFFFFFF0u);
    EXPECT_EQ(gameTimeMillis, 1000);
    advanceGameClock(clock, 0x10u);
    EXPECT_EQ(gameTimeMillis, 1032);
}

} // namespace
