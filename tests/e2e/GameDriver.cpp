#include "e2e/GameDriver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <thread>

#include "support/PngWriter.h"

extern char** environ;

namespace {

using Clock = GameDriver::Clock;

const char* const WINDOW_TITLE = "Pellumo Demo";
// A tap holds a key this long: shorter than the host's key repeat.
const char* const HOLD_SECONDS = "0.1";
constexpr int TYPE_DELAY_MILLIS = 120;
// The game's time within which a tick reads a key, or sees it let go.
constexpr int KEY_READ_MILLIS = 3000;
constexpr int SPAWN_ATTEMPTS = 20;
constexpr int WINDOW_WAIT_MILLIS = 30000;
// A wait may use as many ticks as milliseconds of the game's time (a tick takes a millisecond
// at least), and no fewer than this many.
constexpr std::int64_t MIN_TICKS = 100;
// A game that runs no tick for this long is stuck.
constexpr int STALL_MILLIS = 60000;
// Ticks between the two grabs of a picture, and the grabs tried.
constexpr int STEADY_GRAB_TICKS = 3;
constexpr int STEADY_GRAB_TRIES = 16;
const char* const TRACE = "trace ";
const char* const TRACE_KEYS = "trace keys ";
// The tick's number and time that begin a state line.
const std::regex TICK_PREFIX("^frame=([0-9]+) time=(-?[0-9]+) ");

int millisLeft(Clock::time_point end)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& set)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const auto& [name, value] : set)
            replaced = replaced || text.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            result.push_back(text);
    }
    for (const auto& [name, value] : set)
        result.push_back(name + "=" + value);
    return result;
}

std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (std::string& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// The top-level window with the title, or 0.
Window windowNamed(Display* display, Window parent, const char* title)
{
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (std::strncmp(name, title, std::strlen(title)) == 0)
                found = children[i];
            XFree(name);
        }
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

struct DisplayHandle {
    Display* display = XOpenDisplay(nullptr);
    ~DisplayHandle()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
};

// The window's rectangle on the root window.
bool windowBox(Display* display, Window window, int* x, int* y, int* width, int* height)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0)
        return false;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, x, y, &child);
    *width = attributes.width;
    *height = attributes.height;
    return true;
}

std::int64_t millisBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

} // namespace

GameDriver::Clock::time_point GameDriver::deadline = GameDriver::Clock::time_point::max();

void GameDriver::setDeadline(Clock::time_point when)
{
    deadline = when;
}

GameDriver::Budget::Budget(const GameDriver& driver, int millis)
    : startTick(driver.tick)
    , startTime(driver.time)
    , lastTick(driver.tick)
    , gameMillis(millis)
    , lastProgress(Clock::now())
{
}

bool GameDriver::Budget::spent(const GameDriver& driver, int* wallMillis)
{
    const Clock::time_point now = Clock::now();
    if (driver.tick != lastTick) {
        lastTick = driver.tick;
        lastProgress = now;
    }
    const std::int64_t stallLeft = STALL_MILLIS - millisBetween(lastProgress, now);
    const std::int64_t deadlineLeft
        = deadline == Clock::time_point::max() ? stallLeft : millisBetween(now, deadline);
    *wallMillis = static_cast<int>(std::max<std::int64_t>(0, std::min(stallLeft, deadlineLeft)));
    return driver.closed || *wallMillis == 0 || driver.time - startTime >= gameMillis
        || driver.tick - startTick >= std::max<std::int64_t>(gameMillis, MIN_TICKS);
}

GameDriver::GameDriver(const std::string& program, const std::string& dataHome, const std::string& shots,
    const Environment& environment, const std::vector<int>& ignored)
    : shotFolder(shots)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    // A test runner's shell may have started the test with SIGINT ignored, which the program
    // would keep; a signal ignored here at the spawn is ignored in the program.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int number : { SIGINT, SIGTERM, SIGHUP }) {
        if (std::find(ignored.begin(), ignored.end(), number) == ignored.end())
            sigaddset(&defaults, number);
    }
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // Leaks are the unit tests' concern: at the program's exit the software OpenGL and X libraries
    // leave blocks whose stacks end in the sanitizer's own hooks, which no suppression can name.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string(sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0";
    Environment set = { { "XDG_DATA_HOME", dataHome }, { "PELLUMO_TRACE", "1" },
        { "ASAN_OPTIONS", asanOptions }, { "SDL_AUDIODRIVER", "dummy" }, { "LIBGL_ALWAYS_SOFTWARE", "1" } };
    set.insert(set.end(), environment.begin(), environment.end());
    std::vector<std::string> env = environmentWith(set);
    std::vector<std::string> argv = { program };
    std::vector<struct sigaction> kept(ignored.size());
    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    for (std::size_t i = 0; i < ignored.size(); ++i)
        sigaction(ignored[i], &ignore, &kept[i]);
    const int spawned = posix_spawn(
        &pid, program.c_str(), &actions, &attributes, pointers(argv).data(), pointers(env).data());
    for (std::size_t i = 0; i < ignored.size(); ++i)
        sigaction(ignored[i], &kept[i], nullptr);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(fds[1]);
    errorPipe = fds[0];
    if (spawned != 0) {
        pid = -1;
        throw std::runtime_error("cannot start " + program);
    }
}

GameDriver::~GameDriver()
{
    // A test that stopped half-way leaves no key or button held for the next one.
    try {
        if (buttonHeld)
            xdotool({ "mouseup", "1" });
        for (const std::string& keysym : keysHeld)
            xdotool({ "keyup", keysym });
    } catch (const std::exception&) {
    }
    DisplayHandle x;
    if (repeatOff && x.display != nullptr) {
        XAutoRepeatOn(x.display);
        XFlush(x.display);
    }
    if (pid > 0 && !ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (errorPipe >= 0)
        close(errorPipe);
}

bool GameDriver::readLines(int timeoutMillis)
{
    if (closed) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMillis));
        return false;
    }
    pollfd poller { errorPipe, POLLIN, 0 };
    if (poll(&poller, 1, timeoutMillis) <= 0)
        return false;
    char buffer[4096];
    const ssize_t count = read(errorPipe, buffer, sizeof(buffer));
    if (count <= 0) {
        // The program closed its stderr: it has ended.
        closed = true;
        return false;
    }
    pending.append(buffer, static_cast<std::size_t>(count));
    std::size_t end = 0;
    while ((end = pending.find('\n')) != std::string::npos) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        lines.push_back(line);
        if (line.compare(0, std::strlen(TRACE_KEYS), TRACE_KEYS) == 0) {
            keysLine = line;
        } else if (line.compare(0, std::strlen(TRACE), TRACE) == 0) {
            latest = line.substr(std::strlen(TRACE));
            std::smatch match;
            if (std::regex_search(latest, match, TICK_PREFIX)) {
                tick = std::stoll(match[1].str());
                time = std::stoll(match[2].str());
            }
        }
    }
    return true;
}

void GameDriver::catchUp()
{
    while (readLines(0)) { }
}

bool GameDriver::waitFor(const std::string& pattern, int gameMillis, std::string* line)
{
    // The latest line, or any line that comes: a state may last a single tick.
    if (std::regex_search(latest, std::regex(pattern))) {
        if (line != nullptr)
            *line = latest;
        return true;
    }
    const std::size_t found = matchSince(lines.size(), pattern, gameMillis);
    if (found == NONE)
        return false;
    if (line != nullptr)
        *line = lines[found].substr(std::strlen(TRACE));
    return true;
}

bool GameDriver::waitTicks(int count)
{
    const std::int64_t wanted = tick + count;
    // Only a stuck game, or the deadline, ends this wait.
    Budget budget(*this, std::numeric_limits<int>::max());
    int wallMillis = 0;
    while (tick < wanted) {
        if (closed || budget.spent(*this, &wallMillis))
            return tick >= wanted;
        readLines(wallMillis);
    }
    return true;
}

std::string GameDriver::field(const std::string& name) const
{
    const std::regex pattern("(^| )" + name + "=(\"([^\"]*)\"|([^ ]*))");
    std::smatch match;
    if (!std::regex_search(latest, match, pattern))
        return "";
    return match[3].matched ? match[3].str() : match[4].str();
}

std::string GameDriver::shown() const
{
    return std::regex_replace(latest, TICK_PREFIX, "");
}

std::string GameDriver::transcript() const
{
    std::string text;
    std::string run;
    std::string firstTick, lastTick, firstTime, lastTime;
    const auto endRun = [&]() {
        if (run.empty())
            return;
        const std::string ticks = firstTick == lastTick
            ? "frame " + firstTick + ", " + firstTime
            : "frames " + firstTick + "-" + lastTick + ", " + firstTime + "-" + lastTime;
        text += std::string(TRACE) + "[" + ticks + " ms] " + run + "\n";
        run.clear();
    };
    for (const std::string& line : lines) {
        std::smatch match;
        const std::string body
            = line.compare(0, std::strlen(TRACE), TRACE) == 0 ? line.substr(std::strlen(TRACE)) : "";
        if (!std::regex_search(body, match, TICK_PREFIX)) {
            endRun();
            text += line + "\n";
            continue;
        }
        const std::string rest = match.suffix().str();
        if (rest != run) {
            endRun();
            run = rest;
            firstTick = match[1].str();
            firstTime = match[2].str();
        }
        lastTick = match[1].str();
        lastTime = match[2].str();
    }
    endRun();
    return text;
}

std::map<std::string, std::pair<int, int>> GameDriver::keyCentres() const
{
    std::map<std::string, std::pair<int, int>> result;
    const std::regex entry(" ([^ =]+|=)=(-?[0-9]+),(-?[0-9]+)");
    for (std::sregex_iterator it(keysLine.begin(), keysLine.end(), entry), last; it != last; ++it)
        result[(*it)[1].str()] = { std::stoi((*it)[2].str()), std::stoi((*it)[3].str()) };
    return result;
}

void GameDriver::xdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = { "xdotool" };
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t tool = -1;
    int failure = 0;
    // A busy machine may refuse a new process for a moment.
    for (int attempt = 0; attempt < SPAWN_ATTEMPTS; ++attempt) {
        failure = posix_spawnp(&tool, "xdotool", nullptr, nullptr, pointers(argv).data(), environ);
        if (failure != EAGAIN)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (failure != 0)
        throw std::runtime_error(std::string("cannot run xdotool: ") + std::strerror(failure));
    int toolStatus = 0;
    waitpid(tool, &toolStatus, 0);
    // The program reads the events in its own time; what follows waits on its trace.
    catchUp();
}

void GameDriver::inputSeen(const std::vector<std::string>& args)
{
    xdotool(args);
    // The tick under way may have begun before the events came; the one after the next has them.
    waitTicks(2);
}

unsigned long GameDriver::findWindow(int timeoutMillis)
{
    if (window != 0)
        return window;
    DisplayHandle x;
    if (x.display == nullptr)
        throw std::runtime_error("no X display");
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMillis);
    while ((window = windowNamed(x.display, DefaultRootWindow(x.display), WINDOW_TITLE)) == 0
        && millisLeft(end) > 0 && !closed)
        readLines(50);
    if (window == 0)
        throw std::runtime_error("the game's window did not open");
    // A key held while the driver waits must not repeat: the game would see more presses.
    XAutoRepeatOff(x.display);
    XFlush(x.display);
    repeatOff = true;
    // Without a window manager the keys go to the window under the pointer.
    int left = 0, top = 0, width = 0, height = 0;
    windowBox(x.display, window, &left, &top, &width, &height);
    xdotool({ "mousemove", std::to_string(left + width / 2), std::to_string(top + height / 2), "windowfocus",
        std::to_string(window) });
    return window;
}

void GameDriver::keyDown(const std::string& keysym)
{
    findWindow(WINDOW_WAIT_MILLIS);
    xdotool({ "keydown", keysym });
    keysHeld.insert(keysym);
}

void GameDriver::keyUp(const std::string& keysym)
{
    xdotool({ "keyup", keysym });
    keysHeld.erase(keysym);
}

void GameDriver::key(const std::string& keysym)
{
    findWindow(WINDOW_WAIT_MILLIS);
    // Pressed and let go in one step: the game's next read counts a key let go since the last one
    // as held, once. Held on until the driver has seen the read, it would repeat on a busy
    // machine, where the driver is slow to let go.
    catchUp();
    const std::size_t sent = lines.size();
    xdotool({ "keydown", keysym, "keyup", keysym });
    const std::size_t read = matchSince(sent, " keys=", KEY_READ_MILLIS);
    if (read == NONE)
        throw std::runtime_error("the game did not read the key " + keysym + "\n" + transcript());
    // A key that ends the program is let go with it.
    if (!seenSince(read + 1, "^frame=[0-9]+ (?!.* keys=)", KEY_READ_MILLIS) && !closed)
        throw std::runtime_error("the game did not let go of the key " + keysym + "\n" + transcript());
}

bool GameDriver::seenSince(std::size_t from, const std::string& pattern, int gameMillis)
{
    return matchSince(from, pattern, gameMillis) != NONE;
}

std::size_t GameDriver::matchSince(std::size_t from, const std::string& pattern, int gameMillis)
{
    const std::regex wanted(pattern);
    Budget budget(*this, gameMillis);
    int wallMillis = 0;
    while (true) {
        for (; from < lines.size(); ++from) {
            const std::string& line = lines[from];
            if (line.compare(0, std::strlen(TRACE), TRACE) == 0
                && line.compare(0, std::strlen(TRACE_KEYS), TRACE_KEYS) != 0
                && std::regex_search(
                    line.begin() + static_cast<std::ptrdiff_t>(std::strlen(TRACE)), line.end(), wanted))
                return from;
        }
        if (budget.spent(*this, &wallMillis))
            return NONE;
        readLines(wallMillis);
    }
}

void GameDriver::tap(const std::string& keysym)
{
    findWindow(WINDOW_WAIT_MILLIS);
    xdotool({ "keydown", keysym, "sleep", HOLD_SECONDS, "keyup", keysym });
}

void GameDriver::type(const std::string& text)
{
    findWindow(WINDOW_WAIT_MILLIS);
    xdotool({ "type", "--delay", std::to_string(TYPE_DELAY_MILLIS), text });
}

namespace {

std::pair<int, int> onRoot(unsigned long window, int x, int y)
{
    DisplayHandle handle;
    int left = 0, top = 0, width = 0, height = 0;
    if (handle.display == nullptr || !windowBox(handle.display, window, &left, &top, &width, &height))
        throw std::runtime_error("the game's window is gone");
    return { left + x, top + y };
}

} // namespace

void GameDriver::click(int x, int y)
{
    const auto [rootX, rootY] = onRoot(findWindow(WINDOW_WAIT_MILLIS), x, y);
    // The game finds what lies under the pointer in its own ticks: each step waits for one.
    inputSeen({ "mousemove", std::to_string(rootX), std::to_string(rootY) });
    inputSeen({ "mousedown", "1" });
    buttonHeld = true;
    inputSeen({ "mouseup", "1" });
    buttonHeld = false;
}

void GameDriver::pointerDown(int x, int y)
{
    pointerMove(x, y);
    inputSeen({ "mousedown", "1" });
    buttonHeld = true;
}

void GameDriver::pointerMove(int x, int y)
{
    const auto [rootX, rootY] = onRoot(findWindow(WINDOW_WAIT_MILLIS), x, y);
    inputSeen({ "mousemove", std::to_string(rootX), std::to_string(rootY) });
}

void GameDriver::pointerUp()
{
    inputSeen({ "mouseup", "1" });
    buttonHeld = false;
}

void GameDriver::drag(int x0, int y0, int x1, int y1)
{
    pointerDown(x0, y0);
    pointerMove((x0 + x1) / 2, (y0 + y1) / 2);
    pointerMove(x1, y1);
    pointerUp();
}

std::vector<unsigned char> GameDriver::grab(int* width, int* height)
{
    const Window target = findWindow(WINDOW_WAIT_MILLIS);
    DisplayHandle handle;
    int left = 0, top = 0;
    if (handle.display == nullptr || !windowBox(handle.display, target, &left, &top, width, height))
        throw std::runtime_error("the game's window is gone");
    // The root holds what is on the screen, the OpenGL window's content included.
    XImage* image = XGetImage(handle.display, DefaultRootWindow(handle.display), left, top,
        static_cast<unsigned>(*width), static_cast<unsigned>(*height), AllPlanes, ZPixmap);
    if (image == nullptr)
        throw std::runtime_error("cannot read the window's pixels");
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height) * 3);
    for (int y = 0; y < *height; ++y) {
        for (int x = 0; x < *width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            rgb.push_back(static_cast<unsigned char>((pixel & image->red_mask) >> 16));
            rgb.push_back(static_cast<unsigned char>((pixel & image->green_mask) >> 8));
            rgb.push_back(static_cast<unsigned char>(pixel & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return rgb;
}

bool GameDriver::shot(const std::string& name)
{
    int width = 0, height = 0;
    std::vector<unsigned char> picture = grab(&width, &height);
    // A picture that stays as it is while the game paints a few frames is a finished one.
    for (int i = 0; i < STEADY_GRAB_TRIES; ++i) {
        waitTicks(STEADY_GRAB_TICKS);
        std::vector<unsigned char> again = grab(&width, &height);
        const bool steady = again == picture;
        picture = std::move(again);
        if (steady)
            break;
    }
    if (shotFolder.empty())
        return true;
    std::vector<Rgba> pixels;
    pixels.reserve(picture.size() / 3);
    for (std::size_t i = 0; i + 2 < picture.size(); i += 3)
        pixels.push_back(Rgba { picture[i], picture[i + 1], picture[i + 2], 255 });
    return writePng(shotFolder + "/" + name + ".png", width, height, pixels);
}

void GameDriver::noteThreads()
{
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::string name, wait, call;
        std::getline(std::ifstream(task.path() / "comm"), name);
        std::getline(std::ifstream(task.path() / "wchan"), wait);
        std::getline(std::ifstream(task.path() / "syscall"), call);
        lines.push_back("(still running: thread " + task.path().filename().string() + " " + name
            + ", waiting in " + wait + ", system call " + call + ")");
    }
}

int GameDriver::waitExit(int wallMillis)
{
    if (ended)
        return exitCode;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(wallMillis);
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            noteEnd(status);
            return exitCode;
        }
        if (millisLeft(end) == 0) {
            noteThreads();
            return -1;
        }
        // Drains the trace meanwhile, so that a full pipe never blocks the program.
        readLines(20);
    }
}

bool GameDriver::waitStopped(int wallMillis)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(wallMillis);
    while (true) {
        int reported = 0;
        const pid_t done = waitpid(pid, &reported, WNOHANG | WUNTRACED);
        if (done == pid && WIFSTOPPED(reported)) {
            catchUp();
            return true;
        }
        if (done == pid) {
            noteEnd(reported);
            return false;
        }
        if (millisLeft(end) == 0)
            return false;
        readLines(20);
    }
}

bool GameDriver::stop(int wallMillis)
{
    kill(pid, SIGSTOP);
    return waitStopped(wallMillis);
}

void GameDriver::signalAndContinue(int number)
{
    kill(pid, number);
    kill(pid, SIGCONT);
}

bool GameDriver::waitSignalTaken(int number, int wallMillis)
{
    const std::uint64_t bit = std::uint64_t(1) << (number - 1);
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(wallMillis);
    while (!ended) {
        int reported = 0;
        if (waitpid(pid, &reported, WNOHANG) == pid) {
            noteEnd(reported);
            return false;
        }
        // The signals pending for the main thread and for the whole process, in hex.
        std::ifstream file("/proc/" + std::to_string(pid) + "/status");
        std::uint64_t pending = 0;
        for (std::string line; std::getline(file, line);) {
            if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
                pending |= std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
        }
        if ((pending & bit) == 0)
            return true;
        if (millisLeft(end) == 0)
            return false;
        readLines(20);
    }
    return false;
}

void GameDriver::noteEnd(int waitStatus)
{
    ended = true;
    status = waitStatus;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // What the program wrote last is still in the pipe.
    catchUp();
}
