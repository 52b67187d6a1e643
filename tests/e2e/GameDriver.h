#ifndef PELLUMO_TESTS_E2E_GAMEDRIVER_H
#define PELLUMO_TESTS_E2E_GAMEDRIVER_H

#include <sys/types.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The real program, started on the current X display with its state trace on; the test reads
// the trace, sends X input through xdotool and reads the window's pixels back.
class GameDriver {
public:
    // Starts program with XDG_DATA_HOME set to dataHome; pictures go to shotFolder (none: "").
    GameDriver(const std::string& program, const std::string& dataHome, const std::string& shotFolder);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Waits until the latest trace line matches; true with it in *line, false after the timeout
    // or when the program has ended.
    bool waitFor(const std::string& pattern, int timeoutMillis = 10000, std::string* line = nullptr);
    // The latest trace line.
    const std::string& current() const { return latest; }
    // A field of the latest trace line ("" when it has none): field("state") is "menu".
    std::string field(const std::string& name) const;
    // Every line the program wrote to stderr so far.
    const std::vector<std::string>& output() const { return lines; }

    // Input through the X server. key taps a game key until a tick has read it (and throws
    // when none does); tap holds any key briefly; type types characters; click and drag use
    // the left button at window pixels.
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
    // Saves the window as shotFolder/name.png once two grabs in a row agree (or after a second).
    bool shot(const std::string& name);

    // Waits for the program to end; its exit status, or -1 after the timeout.
    int waitExit(int timeoutMillis);
    // The on-screen keys' centres from the trace: key character (or "space", ">") to x, y.
    std::map<std::string, std::pair<int, int>> keyCentres() const;

private:
    bool readLines(int timeoutMillis);
    // A trace line from index from on matches.
    bool seenSince(std::size_t from, const std::string& pattern, int timeoutMillis);
    void xdotool(const std::vector<std::string>& args);
    unsigned long findWindow(int timeoutMillis);

    pid_t pid = -1;
    int errorPipe = -1;
    int status = 0;
    int exitCode = -1;
    bool ended = false;
    bool closed = false;
    std::string pending;
    std::string latest;
    std::string keysLine;
    std::vector<std::string> lines;
    std::string shotFolder;
    unsigned long window = 0;
    std::set<std::string> keysHeld;
    bool buttonHeld = false;
    bool repeatOff = false;
};

#endif
