#include "e2e/GameDriver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "support/PngWriter.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char* const WINDOW_TITLE = "Pellumo Demo";
// A tap holds a key or the button this long: longer than a frame, shorter than the host's
// key repeat.
const char* const HOLD_SECONDS = "0.1";
constexpr int TYPE_DELAY_MILLIS = 120;
constexpr int KEY_WAIT_MILLIS = 3000;
constexpr int KEY_ATTEMPTS = 4;
constexpr int SPAWN_ATTEMPTS = 20;
constexpr int STEADY_GRAB_MILLIS = 60;
constexpr int STEADY_GRAB_TRIES = 16;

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

} // namespace

GameDriver::GameDriver(const std::string& program, const std::string& dataHome, const std::string& shots)
    : shotFolder(shots)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    // Leaks are the unit tests' concern: at the program's exit the software OpenGL and X libraries
    // leave blocks whose stacks end in the sanitizer's own hooks, which no suppression can name.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string(sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0";
    std::vector<std::string> env = environmentWith({ { "XDG_DATA_HOME", dataHome }, { "PELLUMO_TRACE", "1" },
        { "ASAN_OPTIONS", asanOptions }, { "SDL_AUDIODRIVER", "dummy" }, { "LIBGL_ALWAYS_SOFTWARE", "1" } });
    std::vector<std::string> argv = { program };
    const int spawned
        = posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers(argv).data(), pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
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
        if (line.compare(0, 11, "trace keys ") == 0)
            keysLine = line;
        else if (line.compare(0, 6, "trace ") == 0)
            latest = line.substr(6);
    }
    return true;
}

bool GameDriver::waitFor(const std::string& pattern, int timeoutMillis, std::string* line)
{
    const std::regex wanted(pattern);
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMillis);
    while (true) {
        if (std::regex_search(latest, wanted)) {
            if (line != nullptr)
                *line = latest;
            return true;
        }
        if (closed || millisLeft(end) == 0)
            return false;
        readLines(millisLeft(end));
    }
}

std::string GameDriver::field(const std::string& name) const
{
    const std::regex pattern("(^| )" + name + "=(\"([^\"]*)\"|([^ ]*))");
    std::smatch match;
    if (!std::regex_search(latest, match, pattern))
        return "";
    return match[3].matched ? match[3].str() : match[4].str();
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
    readLines(0);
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
        && millisLeft(end) > 0)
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
    findWindow(5000);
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
    findWindow(5000);
    // A tap shorter than a frame never reaches the game, and the host repeats a key held for
    // half a second: the key is tapped briefly until a tick has read it.
    for (int attempt = 0; attempt < KEY_ATTEMPTS; ++attempt) {
        const std::size_t from = lines.size();
        tap(keysym);
        if (seenSince(from, " keys=", KEY_WAIT_MILLIS))
            return;
    }
    throw std::runtime_error("the game did not read the key " + keysym + " after: " + latest);
}

bool GameDriver::seenSince(std::size_t from, const std::string& pattern, int timeoutMillis)
{
    const std::regex wanted(pattern);
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMillis);
    while (true) {
        for (; from < lines.size(); ++from) {
            if (lines[from].compare(0, 6, "trace ") == 0 && std::regex_search(lines[from], wanted))
                return true;
        }
        if (closed || millisLeft(end) == 0)
            return false;
        readLines(millisLeft(end));
    }
}

void GameDriver::tap(const std::string& keysym)
{
    findWindow(5000);
    xdotool({ "keydown", keysym, "sleep", HOLD_SECONDS, "keyup", keysym });
}

void GameDriver::type(const std::string& text)
{
    findWindow(5000);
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
    const auto [rootX, rootY] = onRoot(findWindow(5000), x, y);
    xdotool({ "mousemove", std::to_string(rootX), std::to_string(rootY), "mousedown", "1", "sleep",
        HOLD_SECONDS, "mouseup", "1" });
}

void GameDriver::pointerDown(int x, int y)
{
    const auto [rootX, rootY] = onRoot(findWindow(5000), x, y);
    xdotool({ "mousemove", std::to_string(rootX), std::to_string(rootY), "mousedown", "1" });
    buttonHeld = true;
}

void GameDriver::pointerMove(int x, int y)
{
    const auto [rootX, rootY] = onRoot(findWindow(5000), x, y);
    xdotool({ "mousemove", std::to_string(rootX), std::to_string(rootY) });
}

void GameDriver::pointerUp()
{
    xdotool({ "mouseup", "1" });
    buttonHeld = false;
}

void GameDriver::drag(int x0, int y0, int x1, int y1)
{
    const auto [fromX, fromY] = onRoot(findWindow(5000), x0, y0);
    const auto [toX, toY] = onRoot(findWindow(5000), x1, y1);
    const int midX = (fromX + toX) / 2, midY = (fromY + toY) / 2;
    xdotool({ "mousemove", std::to_string(fromX), std::to_string(fromY), "mousedown", "1", "sleep",
        HOLD_SECONDS, "mousemove", std::to_string(midX), std::to_string(midY), "sleep", HOLD_SECONDS,
        "mousemove", std::to_string(toX), std::to_string(toY), "sleep", HOLD_SECONDS, "mouseup", "1" });
}

std::vector<unsigned char> GameDriver::grab(int* width, int* height)
{
    const Window target = findWindow(5000);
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
    // A picture two grabs agree on is a finished frame.
    for (int i = 0; i < STEADY_GRAB_TRIES; ++i) {
        readLines(STEADY_GRAB_MILLIS);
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

int GameDriver::waitExit(int timeoutMillis)
{
    if (ended)
        return exitCode;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMillis);
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            ended = true;
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitCode;
        }
        if (millisLeft(end) == 0)
            return -1;
        // Drains the trace meanwhile, so that a full pipe never blocks the program.
        readLines(20);
    }
}
