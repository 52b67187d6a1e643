// SIGINT and SIGTERM end the real program as a quit does, at every moment of its start: the
// program stops itself at a step of the start (PELLUMO_STOP_AT), or the test stops it at the
// menu, the test sends the signal and lets it go on. From there the program runs no tick but the
// one under way and ends with status 0, the record saved once the game has loaded.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/GameDriver.h"
#include "support/TempFolder.h"

namespace {

// Real time, generous on a loaded machine: a program that lost the signal runs ticks long
// before.
constexpr int STOP_MILLIS = 60000;
constexpr int EXIT_MILLIS = 20000;
constexpr int TEST_SECONDS = 600;
// The first four bytes of a record that the loading phase has written.
const char LOADED_MARK[] = { 0x03, 0x05, 0x01, 0x02 };

struct Moment {
    // The step the program stops itself at; empty: the first start's language menu.
    const char* step;
    int signal;
    bool saves;
};

class QuitSignalWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display";
        GameDriver::setDeadline(GameDriver::Clock::now() + std::chrono::seconds(TEST_SECONDS));
    }

    // The first bytes of the saved record, or "" when there is none.
    static std::string recordMark(const TempFolder& data)
    {
        std::ifstream in(
            std::filesystem::path(data.path) / "Brisveld" / "PellumoDemo" / "PREFS", std::ios::binary);
        char mark[sizeof(LOADED_MARK)] = {};
        if (!in.read(mark, sizeof(mark)))
            return "";
        return std::string(mark, sizeof(mark));
    }
};

TEST_F(QuitSignalWindow, EveryMomentOfTheStartEndsAsAQuit)
{
    const Moment moments[] = {
        // Before SDL starts: its handlers were never the program's.
        { "start", SIGTERM, false },
        { "start", SIGINT, false },
        // SDL started, its window not yet open: SDL dropped its quit event when it set the filter.
        { "window", SIGTERM, false },
        { "window", SIGINT, false },
        { "preload", SIGTERM, false },
        { "loading", SIGINT, true },
        { "", SIGTERM, true },
    };
    for (const Moment& moment : moments) {
        const std::string name = std::string(moment.step[0] != '\0' ? moment.step : "menu") + " "
            + (moment.signal == SIGINT ? "SIGINT" : "SIGTERM");
        SCOPED_TRACE(name);
        TempFolder data;
        GameDriver game(PELLUMO_PROGRAM, data.path, "", { { "PELLUMO_STOP_AT", moment.step } });
        if (moment.step[0] != '\0') {
            ASSERT_TRUE(game.waitStopped(STOP_MILLIS)) << game.transcript();
        } else {
            ASSERT_TRUE(game.waitFor("state=menu still=1 menu=\"Language\"", 30000)) << game.transcript();
            // Whatever is in the record from now on was written by the quit.
            std::filesystem::remove(std::filesystem::path(data.path) / "Brisveld" / "PellumoDemo" / "PREFS");
            ASSERT_TRUE(game.stop(STOP_MILLIS)) << game.transcript();
        }
        const std::int64_t ticksBefore = game.ticks();

        const auto sent = GameDriver::Clock::now();
        game.signalAndContinue(moment.signal);
        const int status = game.waitExit(EXIT_MILLIS);
        const auto millis
            = std::chrono::duration_cast<std::chrono::milliseconds>(GameDriver::Clock::now() - sent).count();
        std::printf("%s: ended %lld ms after the signal\n", name.c_str(), static_cast<long long>(millis));

        EXPECT_EQ(status, 0) << game.transcript();
        EXPECT_LE(game.ticks(), ticksBefore + 1) << "the game ran on\n" << game.transcript();
        EXPECT_EQ(recordMark(data), moment.saves ? std::string(LOADED_MARK, sizeof(LOADED_MARK)) : "");
    }
}

} // namespace
