// SIGINT, SIGTERM and SIGHUP end the real program as a quit does, at every moment of its start:
// the program stops itself at a step of the start (PELLUMO_STOP_AT), or the test stops it at the
// menu, the test sends the signal and lets it go on. From there the program runs no tick but the
// one under way and ends with status 0, the record saved once the game has loaded. A second one
// ends a start that hangs inside a library, as the signal's default action does; a signal that
// the program was started with ignored stays ignored.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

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
// X displays 50 and up listen on TCP ports 6050 and up.
constexpr int X_TCP_PORT_BASE = 6000;
constexpr int FIRST_SILENT_DISPLAY = 50;
constexpr int SILENT_DISPLAYS = 50;
// The connection request of an X client begins with 12 bytes.
constexpr std::size_t X_REQUEST_HEADER = 12;

const char* signalName(int number)
{
    switch (number) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "another signal";
    }
}

// An X server on 127.0.0.1 that takes a client's connection and never answers: a client's
// XOpenDisplay waits for the answer inside Xlib. The display is the first free one from 50 on.
class SilentXServer {
public:
    SilentXServer()
    {
        listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (int number = FIRST_SILENT_DISPLAY;
             listener >= 0 && display.empty() && number < FIRST_SILENT_DISPLAY + SILENT_DISPLAYS; ++number) {
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(X_TCP_PORT_BASE + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
                && listen(listener, 1) == 0)
                display = "127.0.0.1:" + std::to_string(number);
        }
    }
    ~SilentXServer()
    {
        if (client >= 0)
            close(client);
        if (listener >= 0)
            close(listener);
    }
    SilentXServer(const SilentXServer&) = delete;
    SilentXServer& operator=(const SilentXServer&) = delete;

    // Waits, for wallMillis of real time, until a client has connected and sent the first bytes
    // of its connection request: from then on it waits for the answer.
    bool waitRequest(int wallMillis)
    {
        const auto end = GameDriver::Clock::now() + std::chrono::milliseconds(wallMillis);
        std::size_t received = 0;
        while (received < X_REQUEST_HEADER) {
            const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(end - GameDriver::Clock::now())
                      .count();
            pollfd poller { client >= 0 ? client : listener, POLLIN, 0 };
            if (left <= 0 || poll(&poller, 1, static_cast<int>(left)) <= 0)
                return false;
            if (client < 0) {
                client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                continue;
            }
            char bytes[X_REQUEST_HEADER];
            const ssize_t count = read(client, bytes, sizeof(bytes));
            if (count <= 0)
                return false;
            received += static_cast<std::size_t>(count);
        }
        return true;
    }

    // "127.0.0.1:50" or the like; empty when no port was free.
    std::string display;

private:
    int listener = -1;
    int client = -1;
};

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

    // Sends the signal and waits for the program to end: its status, or -1. Says how long it took.
    static int signalAndWaitExit(GameDriver& game, int number, const std::string& name)
    {
        const auto sent = GameDriver::Clock::now();
        game.signalAndContinue(number);
        const int status = game.waitExit(EXIT_MILLIS);
        const auto millis
            = std::chrono::duration_cast<std::chrono::milliseconds>(GameDriver::Clock::now() - sent).count();
        std::printf("%s: ended %lld ms after the signal\n", name.c_str(), static_cast<long long>(millis));
        return status;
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
        // The terminal that started the game closed.
        { "start", SIGHUP, false },
        { "", SIGHUP, true },
    };
    for (const Moment& moment : moments) {
        const std::string name
            = std::string(moment.step[0] != '\0' ? moment.step : "menu") + " " + signalName(moment.signal);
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

        const int status = signalAndWaitExit(game, moment.signal, name);
        EXPECT_EQ(status, 0) << game.transcript();
        EXPECT_LE(game.ticks(), ticksBefore + 1) << "the game ran on\n" << game.transcript();
        EXPECT_EQ(recordMark(data), moment.saves ? std::string(LOADED_MARK, sizeof(LOADED_MARK)) : "");
    }
}

// The start hangs in Xlib, waiting for the answer of an X server that never comes: the first
// signal asks for the quit, which the start never reaches; the second, of either kind, ends the
// program as the default action of its own kind would.
TEST_F(QuitSignalWindow, ASecondSignalEndsAStartThatHangsInsideALibrary)
{
    struct Signals {
        int first;
        int second;
    };
    const Signals cases[] = { { SIGINT, SIGINT }, { SIGTERM, SIGINT }, { SIGHUP, SIGTERM } };
    for (const Signals& signals : cases) {
        const std::string name
            = std::string(signalName(signals.first)) + " then " + signalName(signals.second);
        SCOPED_TRACE(name);
        SilentXServer server;
        ASSERT_FALSE(server.display.empty()) << "no free port for an X display";
        TempFolder data;
        GameDriver game(PELLUMO_PROGRAM, data.path, "", { { "DISPLAY", server.display } });
        ASSERT_TRUE(server.waitRequest(STOP_MILLIS)) << game.transcript();

        game.signalAndContinue(signals.first);
        // Two of one kind sent at once would be one.
        ASSERT_TRUE(game.waitSignalTaken(signals.first, STOP_MILLIS)) << game.transcript();
        const int status = signalAndWaitExit(game, signals.second, name);
        EXPECT_EQ(status, 128 + signals.second) << game.transcript();
        EXPECT_EQ(game.ticks(), 0);
    }
}

// Started with SIGINT and SIGHUP ignored, as a script's background job and nohup start it, the
// game runs on through both; SIGTERM after them is the first quit signal, a quit that saves.
TEST_F(QuitSignalWindow, ASignalIgnoredAtTheStartStaysIgnored)
{
    TempFolder data;
    GameDriver game(PELLUMO_PROGRAM, data.path, "", {}, { SIGINT, SIGHUP });
    ASSERT_TRUE(game.waitFor("state=menu still=1 menu=\"Language\"", 30000)) << game.transcript();
    std::filesystem::remove(std::filesystem::path(data.path) / "Brisveld" / "PellumoDemo" / "PREFS");

    game.signalAndContinue(SIGINT);
    game.signalAndContinue(SIGHUP);
    game.signalAndContinue(SIGINT);
    EXPECT_TRUE(game.waitTicks(10)) << "the game did not run on\n" << game.transcript();

    game.signalAndContinue(SIGTERM);
    EXPECT_EQ(game.waitExit(EXIT_MILLIS), 0) << game.transcript();
    EXPECT_EQ(recordMark(data), std::string(LOADED_MARK, sizeof(LOADED_MARK)));
}

} // namespace
