#include "ManagedWindow.h"

#include <algorithm>
#include <spawn.h>

#include "host/HostInput.h"
#include "host/HostState.h"

extern char** environ;

namespace {

// Paused passes that the test runs while the focus is away, to see the game stand still.
constexpr int AWAY_PASSES = 10;

// The game under twm, and a window of another client under the pointer, which the focus moves to
// with xdotool and back, as another program or the player would. twm, whose focus follows the
// pointer, gives the focus to the window under it when the windows there change: the other
// client's window lies beneath the game's window, or over the game in fullscreen, where SDL's
// leaving fullscreen leaves it under the pointer.
class HostFocusWindow : public ManagedWindowTest {
protected:
    void SetUp() override
    {
        ManagedWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A key held while the test runs passes must not repeat: the server's repeats are presses.
        XAutoRepeatOff(observer);
        ASSERT_TRUE(passUntil("twm gives the window the focus", [this] { return focusOn(window); }));
    }

    void TearDown() override
    {
        // The display outlives the test: a key left down would stay down for the next one.
        if (leftHeld)
            holdLeft(false);
        if (observer != nullptr)
            XAutoRepeatOn(observer);
        ManagedWindowTest::TearDown();
    }

    void xdotool(const std::vector<std::string>& args)
    {
        std::vector<std::string> words = { "xdotool" };
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(&word[0]);
        argv.push_back(nullptr);
        pid_t tool = -1;
        ASSERT_EQ(posix_spawnp(&tool, "xdotool", nullptr, nullptr, argv.data(), environ), 0);
        int status = 0;
        ASSERT_EQ(waitpid(tool, &status, 0), tool);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << words[1] << " failed";
    }

    // The top-level window that holds the window: the window manager's frame of a managed one.
    Window topLevelOf(Window shown)
    {
        Window parent = parentOf(shown);
        while (parent != 0 && parent != DefaultRootWindow(observer)) {
            shown = parent;
            parent = parentOf(shown);
        }
        return shown;
    }

    // Another client's window under the pointer, which twm leaves alone: on top, or just beneath
    // `above`.
    void showOtherClient(Window above)
    {
        Window root = 0;
        Window child = 0;
        int x = 0;
        int y = 0;
        int windowX = 0;
        int windowY = 0;
        unsigned int buttons = 0;
        ASSERT_TRUE(XQueryPointer(
            observer, DefaultRootWindow(observer), &root, &child, &x, &y, &windowX, &windowY, &buttons));
        XSetWindowAttributes attributes = {};
        attributes.override_redirect = True;
        other = XCreateWindow(observer, DefaultRootWindow(observer), x - 50, y - 50, 100, 100, 0,
            CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
        if (above != 0) {
            XWindowChanges changes = {};
            changes.sibling = above;
            changes.stack_mode = Below;
            XConfigureWindow(observer, other, CWSibling | CWStackMode, &changes);
        }
        XMapWindow(observer, other);
        XSync(observer, False);
    }

    std::size_t count(const GameCall& call)
    {
        const std::vector<GameCall> calls = fakeGame.callsNamed(call.name);
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }

    // The name of the game's last call with that key code, or "" before any.
    std::string lastCallOfKey(int code)
    {
        for (auto call = fakeGame.calls.rbegin(); call != fakeGame.calls.rend(); ++call) {
            if ((call->name == "keyPressed" || call->name == "keyReleased") && call->first == code)
                return call->name;
        }
        return "";
    }

    std::size_t ticks() { return fakeGame.callsNamed("tick").size(); }

    // The game's calls but its repaints, which a paused host still makes.
    std::size_t callsButRepaints() { return fakeGame.calls.size() - fakeGame.callsNamed("repaint").size(); }

    bool ticksGoOn()
    {
        const std::size_t before = ticks();
        return passUntil("the game ticks", [this, before] { return ticks() > before + 2; });
    }

    void holdLeft(bool held)
    {
        xdotool({ held ? "keydown" : "keyup", "Left" });
        leftHeld = held;
    }

    // With Left held, the focus moves to the other client: the game stops and Left is let go.
    // Left comes up on the other client, and the game stands still while the focus is there.
    void expectTheGameStopsWithLeftLetGo(const std::function<bool()>& settledAway)
    {
        holdLeft(true);
        ASSERT_TRUE(
            passUntil("the game gets Left", [this] { return lastCallOfKey(KEY_CODE_LEFT) == "keyPressed"; }));
        xdotool({ "windowfocus", std::to_string(other) });
        ASSERT_TRUE(passUntil("the host pauses", [] { return hostPaused; }));
        ASSERT_TRUE(passUntil(
            "the game lets Left go", [this] { return lastCallOfKey(KEY_CODE_LEFT) == "keyReleased"; }));
        ASSERT_TRUE(passUntil("the display settles away", settledAway));
        holdLeft(false);
        const std::size_t calls = callsButRepaints();
        stoodAtMillis = getGameTime();
        for (int pass = 0; pass < AWAY_PASSES; ++pass) {
            runHostPass(clock);
            EXPECT_TRUE(hostPaused);
            EXPECT_EQ(getGameTime(), stoodAtMillis);
        }
        EXPECT_EQ(callsButRepaints(), calls) << "ticks or input while the focus was away";
        EXPECT_TRUE(focusOn(other));
    }

    // The focus comes back to the game's window: the game goes on from where its clock stood,
    // and takes the next key; Left stays up.
    void expectTheGameGoesOnWithTheNextKey()
    {
        xdotool({ "windowfocus", std::to_string(window) });
        ASSERT_TRUE(passUntil("the host resumes", [] { return !hostPaused; }));
        const std::size_t before = ticks();
        ASSERT_TRUE(ticksGoOn());
        EXPECT_LE(fakeGame.tickTimes[before], stoodAtMillis + static_cast<int>(MAX_CLOCK_GAP_MILLIS));
        xdotool({ "key", "Right" });
        ASSERT_TRUE(passUntil(
            "the game gets Right", [this] { return lastCallOfKey(KEY_CODE_RIGHT) == "keyReleased"; }));
        EXPECT_EQ(count({ "keyPressed", KEY_CODE_RIGHT, 0 }), 1u);
        EXPECT_EQ(count({ "keyReleased", KEY_CODE_LEFT, 0 }), 1u);
        EXPECT_EQ(lastCallOfKey(KEY_CODE_LEFT), "keyReleased");
    }

    Window other = 0;
    bool leftHeld = false;
    int stoodAtMillis = 0;
};

TEST_F(HostFocusWindow, InTheWindowAFocusLossToAnotherClientStopsTheGameUntilTheFocusComesBack)
{
    ASSERT_TRUE(ticksGoOn());
    showOtherClient(topLevelOf(window));
    expectTheGameStopsWithLeftLetGo([] { return true; });
    expectTheGameGoesOnWithTheNextKey();
}

TEST_F(HostFocusWindow, InFullscreenAFocusLossToAnotherClientStopsTheGameUntilTheFocusComesBack)
{
    ASSERT_TRUE(switchTo(2));
    // twm takes the focus from the window as the fullscreen window comes up under the pointer:
    // the focus follows the pointer, over the game, which goes on.
    ASSERT_TRUE(passUntil("twm takes the focus from the window", [this] { return !focusOn(window); }));
    ASSERT_TRUE(ticksGoOn());
    EXPECT_FALSE(hostPaused);

    showOtherClient(0);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_GT(SDL_GetWMInfo(&info), 0);
    expectTheGameStopsWithLeftLetGo([this, &info] { return parentOf(info.info.x11.window) == window; });
    expectTheGameGoesOnWithTheNextKey();
    ASSERT_TRUE(passUntil("SDL shows fullscreen again", [this] { return coversScreen(); }));
    EXPECT_FALSE(hostPaused);
}

} // namespace
