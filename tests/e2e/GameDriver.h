#ifndef PELLUMO_TESTS_E2E_GAMEDRIVER_H
#define PELLUMO_TESTS_E2E_GAMEDRIVER_H

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The real program, started on the current X display with its state trace on; the test reads
// the trace, sends X input through xdotool and reads the window's pixels back.
//
// The trace has a line for every tick of the game, with the tick's number and the game's time.
// Waits count what the game has done: a wait of so many milliseconds ends when the game's own
// clock has run that long (or the game has run as many ticks, should its clock stand still), so
// that a slow machine slows the test instead of failing it. A game that runs no tick for a minute
// is stuck, and a test gives up at its deadline: either ends the wait, so that the test can still
// report the transcript.
class GameDriver {
public:
    using Clock = std::chrono::steady_clock;

    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Starts program with XDG_DATA_HOME set to dataHome and the variables of environment;
    // pictures go to shotFolder (none: ""). SIGINT, SIGTERM and SIGHUP have their default actions
    // in the program, whatever the test was started with, but for the signals of ignored, which
    // the program is started with ignored.
    GameDriver(const std::string& program, const std::string& dataHome, const std::string& shotFolder,
        const Environment& environment = {}, const std::vector<int>& ignored = {});
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Every wait of every driver fails from this moment on (the test's own time limit).
    static void setDeadline(Clock::time_point deadline);

    // Waits until the latest trace line matches, for gameMillis of the game's time; true with
    // the line in *line, false when the time is spent, the game is stuck or has ended.
    bool waitFor(const std::string& pattern, int gameMillis = 10000, std::string* line = nullptr);
    // Waits until the game has run count more ticks; false as waitFor.
    bool waitTicks(int count);
    // The latest trace line.
    const std::string& current() const { return latest; }
    // A field of the latest trace line ("" when it has none): field("state") is "menu".
    std::string field(const std::string& name) const;
    // The latest trace line without its tick number and time: what the game shows.
    std::string shown() const;
    // Every line the program wrote to stderr so far.
    const std::vector<std::string>& output() const { return lines; }
    // The output with runs of trace lines that differ only in their tick folded into one line.
    std::string transcript() const;

    // Input through the X server. key presses a game key and lets it go at once, then waits
    // until a tick has read it and one has seen it go (and throws when none does); tap holds
    // any key briefly; type types characters; click and drag use the left button at window
    // pixels, each step seen by a tick.
    void key(const std::string& keysym);
    void tap(const std::string& keysym);
    void keyDown(const std::string& keysym);
    void keyUp(const std::string& keysym);
    void type(const std::string& text);
    void click(int x, int y);
    void drag(int x0, int y0, int x1, int y1);
    void pointerDown(int x, int y);
    void pointerMove(int x, int y);
    void pointerUp();

    // The window's pixels, as R, G, B bytes row by row; width and height beside.
    std::vector<unsigned char> grab(int* width, int* height);
    // Saves the window as shotFolder/name.png once two grabs some ticks apart agree.
    bool shot(const std::string& name);

    // Waits for the program to end, for wallMillis of real time; its exit status (128 and the
    // signal's number for a program that a signal ended), or -1. What it wrote is then read.
    int waitExit(int wallMillis);
    // Waits for the program to be stopped (SIGSTOP), for wallMillis of real time, then reads all
    // it wrote before; false when it has not stopped. stop stops it first.
    bool waitStopped(int wallMillis);
    bool stop(int wallMillis);
    // Sends the signal to the program, then lets it go on if it was stopped.
    void signalAndContinue(int number);
    // Waits until the signal sent is no longer pending in the program (its handler has taken
    // it), for wallMillis of real time; false when it still is, or the program has ended.
    bool waitSignalTaken(int number, int wallMillis);
    // The number of the latest tick traced, 0 before the first.
    std::int64_t ticks() const { return tick; }
    // The on-screen keys' centres from the trace: key character (or "space", ">") to x, y.
    std::map<std::string, std::pair<int, int>> keyCentres() const;

private:
    // What a wait may still use: the game's time and ticks from its start, and real time
    // since the game last ran a tick.
    class Budget {
    public:
        Budget(const GameDriver& driver, int gameMillis);
        // Whether the wait must end; leaves in *wallMillis how long the next read may block.
        bool spent(const GameDriver& driver, int* wallMillis);

    private:
        std::int64_t startTick;
        std::int64_t startTime;
        std::int64_t lastTick;
        int gameMillis;
        Clock::time_point lastProgress;
    };

    // Adds to the output where each thread of a program that should have ended waits.
    void noteThreads();
    bool readLines(int timeoutMillis);
    // Keeps the status of the ended program and reads what it wrote.
    void noteEnd(int waitStatus);
    // Reads what the program has written so far, without waiting.
    void catchUp();
    // A trace line from index from on matches.
    bool seenSince(std::size_t from, const std::string& pattern, int gameMillis);
    // The index of the first trace line from index from on that matches, or NONE.
    std::size_t matchSince(std::size_t from, const std::string& pattern, int gameMillis);
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    void xdotool(const std::vector<std::string>& args);
    unsigned long findWindow(int timeoutMillis);
    // Runs the xdotool steps, then waits for a tick that began after them.
    void inputSeen(const std::vector<std::string>& args);

    static Clock::time_point deadline;

    pid_t pid = -1;
    int errorPipe = -1;
    int status = 0;
    int exitCode = -1;
    bool ended = false;
    bool closed = false;
    std::string pending;
    std::string latest;
    std::int64_t tick = 0;
    std::int64_t time = 0;
    std::string keysLine;
    std::vector<std::string> lines;
    std::string shotFolder;
    unsigned long window = 0;
    std::set<std::string> keysHeld;
    bool buttonHeld = false;
    bool repeatOff = false;
};

#endif
