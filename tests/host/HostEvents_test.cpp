/*
 * Hand-built SDL events are fed to the host, and the calls that a fake game records are compared
 * with the expected ones, along with host globals such as quitRequested, displayModeRequest and
 * hostPaused. The builder functions each fill one SDL_Event, and the first fixture's tests pass
 * these straight to translateEvent without starting SDL. The derived fixture starts SDL on its
 * dummy drivers for tests of the event queue, the window caption, the cursor request and the
 * music. Held keys and host globals outlive a test, so SetUp puts them back to a known state.
 * Within a test the order of events matters, because a key's release reaches the game only if its
 * press was recorded first.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "FakeGame.h"
#include "host/HostEvents.h"
#include "host/HostInput.h"
#include "host/HostLoop.h"
#include "host/HostSound.h"
#include "host/HostState.h"
#include "host/HostVideo.h"

namespace {

// The symbol and modifiers come in as int because or-ing two KMOD_ values gives an int in C++,
// which the casts turn back into SDL's enum types. The character defaults to 0, as on a release,
// where SDL supplies none.
SDL_Event keyEvent(Uint8 type, int symbol, unsigned unicode = 0, int modifiers = KMOD_NONE)
{
    SDL_Event event = {};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(symbol);
    event.key.keysym.mod = static_cast<SDLMod>(modifiers);
    event.key.keysym.unicode = static_cast<Uint16>(unicode);
    return event;
}

SDL_Event buttonEvent(Uint8 type, Uint8 button, Uint16 x, Uint16 y)
{
    SDL_Event event = {};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The buttons argument is a mask built with SDL_BUTTON(), not a button number as in buttonEvent; 0
// means that the pointer moves with nothing held.
SDL_Event motionEvent(Uint8 buttons, Uint16 x, Uint16 y)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.state = buttons;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// The state is a mask of SDL_APP bits saying which kinds of focus changed, and one gain value, 0
// for lost or 1 for gained, applies to all of them.
SDL_Event activeEvent(Uint8 state, Uint8 gain)
{
    SDL_Event event = {};
    event.type = SDL_ACTIVEEVENT;
    event.active.type = SDL_ACTIVEEVENT;
    event.active.state = state;
    event.active.gain = gain;
    return event;
}

SDL_Event plainEvent(Uint8 type)
{
    SDL_Event event = {};
    event.type = type;
    return event;
}

class EventTranslation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Nothing held from an earlier test: no key, no button.
        releaseHeldInput();
        // The reset must follow releaseHeldInput, which itself sends keyReleased and
        // pointerReleased calls; in the other order these would stand in the new test's record.
        fakeGame.reset();
        quitRequested = 0;
        displayModeRequest = 1;
        scaleMode = 1;
        hostPaused = false;
        mouseInWindow = true;
    }

    void TearDown() override
    {
        // The pointer may refer to this fixture's own screen member, which is destroyed with the
        // test, so it must not be left for the next one.
        screenSurface = nullptr;
        fakeGame.reset();
    }

    // A screen surface with a virtual size and the window's size, as a video set-up leaves it.
    void useScreen(int width, int height, int outputWidth, int outputHeight)
    {
        // A test may call this several times, so whatever the previous call left is wiped first.
        screen = {};
        screen.width = width;
        screen.height = height;
        screen.outputWidth = outputWidth;
        screen.outputHeight = outputHeight;
        screenSurface = &screen;
    }

    HostSurface screen = {};
};

// A release carries no character, yet must give the same code as its press: 'a' goes down with
// character 97 and comes up with 0, and both calls carry 97. Shift alone, a character outside
// ASCII (0xE9) and the control character of Ctrl+A send nothing.
TEST_F(EventTranslation, KeysReachTheGameAsTheirCodes)
{
    const struct {
        SDL_Event event;
        const char* call; // nullptr: nothing reaches the game
        int code;
    } cases[] = {
        { keyEvent(SDL_KEYDOWN, SDLK_UP), "keyPressed", 1 },
        { keyEvent(SDL_KEYUP, SDLK_UP), "keyReleased", 1 },
        { keyEvent(SDL_KEYDOWN, SDLK_SPACE, ' '), "keyPressed", 32 },
        { keyEvent(SDL_KEYUP, SDLK_SPACE), "keyReleased", 32 },
        { keyEvent(SDL_KEYDOWN, SDLK_a, 'a'), "keyPressed", 97 },
        { keyEvent(SDL_KEYUP, SDLK_a), "keyReleased", 97 },
        { keyEvent(SDL_KEYDOWN, SDLK_LSHIFT, 0, KMOD_LSHIFT), nullptr, 0 },
        { keyEvent(SDL_KEYUP, SDLK_LSHIFT), nullptr, 0 },
        { keyEvent(SDL_KEYDOWN, SDLK_WORLD_73, 0xE9), nullptr, 0 },
        { keyEvent(SDL_KEYDOWN, SDLK_a, 1, KMOD_LCTRL), nullptr, 0 },
        { keyEvent(SDL_KEYDOWN, SDLK_F1), "keyPressed", -6 },
        { keyEvent(SDL_KEYDOWN, SDLK_F2), "keyPressed", -7 },
        { keyEvent(SDL_KEYDOWN, SDLK_F4), nullptr, 0 },
        // Alt with any other key is an ordinary key.
        { keyEvent(SDL_KEYDOWN, SDLK_x, 'x', KMOD_LALT), "keyPressed", 'x' },
        { keyEvent(SDL_KEYDOWN, SDLK_F4, 0, KMOD_LCTRL), nullptr, 0 },
    };
    for (const auto& c : cases) {
        // Only the record is cleared between rows, not the held keys. Each KEYUP row therefore
        // depends on the KEYDOWN row just above it, and reordering the table would break it.
        fakeGame.calls.clear();
        translateEvent(c.event);
        if (c.call == nullptr) {
            EXPECT_TRUE(fakeGame.calls.empty()) << c.event.key.keysym.sym;
        } else {
            // A wrong count has to end the test here, since the next line indexes the first call.
            ASSERT_EQ(fakeGame.calls.size(), 1u) << c.event.key.keysym.sym;
            EXPECT_EQ(fakeGame.calls[0], (GameCall { c.call, c.code, 0 }));
        }
    }
    EXPECT_EQ(quitRequested, 0);
    EXPECT_EQ(displayModeRequest, 1);
}

// Requests 1 and 2 swap on Alt+Enter, with either Alt key and with Shift held as well. With
// request 0 the value stays, and the Enter goes to the game like a plain one. The game's code for
// Enter is 8, although the event carries '\r', which is 13.
TEST_F(EventTranslation, AltEnterTogglesTheDisplayModeUnlessSwitchingIsOff)
{
    const struct {
        int request;
        int modifiers;
        int afterwards;
        bool enterReachesGame;
    } cases[] = {
        { 1, KMOD_LALT, 2, false },
        { 2, KMOD_LALT, 1, false },
        { 1, KMOD_RALT, 2, false },
        { 1, KMOD_LALT | KMOD_LSHIFT, 2, false },
        { 0, KMOD_LALT, 0, true },
        { 1, KMOD_NONE, 1, true },
    };
    for (const auto& c : cases) {
        fakeGame.calls.clear();
        displayModeRequest = c.request;
        translateEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, '\r', c.modifiers));
        EXPECT_EQ(displayModeRequest, c.afterwards) << c.request << " " << c.modifiers;
        EXPECT_EQ(fakeGame.callsNamed("keyPressed").size(), c.enterReachesGame ? 1u : 0u);
        if (c.enterReachesGame) {
            EXPECT_EQ(fakeGame.calls[0].first, 8);
        }
    }
    // A second Alt+Enter before the pass ends cancels the first.
    displayModeRequest = 1;
    translateEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, '\r', KMOD_LALT));
    translateEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, '\r', KMOD_LALT));
    EXPECT_EQ(displayModeRequest, 1);
}

// The press was used up by the switch and never reached the game, so its release must not either,
// or the game would see a key come up that never went down.
TEST_F(EventTranslation, ReleaseOfTheSwitchingEnterSendsNothing)
{
    displayModeRequest = 1;
    translateEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, '\r', KMOD_LALT));
    translateEvent(keyEvent(SDL_KEYUP, SDLK_RETURN, 0, KMOD_LALT));
    EXPECT_TRUE(fakeGame.calls.empty());
    // A plain Enter afterwards is pressed and released as before.
    translateEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, '\r'));
    translateEvent(keyEvent(SDL_KEYUP, SDLK_RETURN));
    EXPECT_EQ(fakeGame.calls, (std::vector<GameCall> { { "keyPressed", 8, 0 }, { "keyReleased", 8, 0 } }));
}

TEST_F(EventTranslation, HeldKeysAndButtonAreReleasedBeforeEventsAreDropped)
{
    // In this mode pointer coordinates pass through unscaled, so the test needs no screen surface.
    scaleMode = 0;
    translateEvent(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    translateEvent(keyEvent(SDL_KEYDOWN, SDLK_a, 'a'));
    translateEvent(keyEvent(SDL_KEYDOWN, SDLK_UP));
    // Up is already let go here, so it must be missing from the releases below.
    translateEvent(keyEvent(SDL_KEYUP, SDLK_UP));
    translateEvent(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    // The drag moves the last known position from 10,20 to 30,40, and the forced pointer release
    // is expected at the latter.
    translateEvent(motionEvent(SDL_BUTTON(SDL_BUTTON_LEFT), 30, 40));
    fakeGame.calls.clear();
    releaseHeldInput();
    std::vector<GameCall> released = fakeGame.calls;
    // The order in which held keys are let go is left open, so the calls are sorted by name and
    // then by code before they are compared.
    std::sort(released.begin(), released.end(), [](const GameCall& a, const GameCall& b) {
        return a.name != b.name ? a.name < b.name : a.first < b.first;
    });
    EXPECT_EQ(released,
        (std::vector<GameCall> {
            { "keyReleased", 2, 0 }, { "keyReleased", 'a', 0 }, { "pointerReleased", 30, 40 } }));
    // A second call finds nothing held, and the real release of 'a', arriving late, finds its key
    // already let go; neither may reach the game again.
    fakeGame.calls.clear();
    releaseHeldInput();
    translateEvent(keyEvent(SDL_KEYUP, SDLK_a));
    EXPECT_TRUE(fakeGame.calls.empty()) << "released once";
}

TEST_F(EventTranslation, AltF4AndClosingTheWindowRequestTheQuit)
{
    for (const SDL_Event& event : { keyEvent(SDL_KEYDOWN, SDLK_F4, 0, KMOD_LALT),
             keyEvent(SDL_KEYDOWN, SDLK_F4, 0, KMOD_RALT), plainEvent(SDL_QUIT) }) {
        // Cleared for every event, so that each must raise the request by itself and not pass on
        // the one before.
        quitRequested = 0;
        translateEvent(event);
        EXPECT_EQ(quitRequested, 1) << int(event.type);
    }
    EXPECT_TRUE(fakeGame.calls.empty());
}

// Of the nine events only three reach the game. The motion with left and right held together at
// 12,22 is no drag: the mask has to be the left button alone.
TEST_F(EventTranslation, OnlyTheLeftButtonPressesReleasesAndDrags)
{
    useScreen(800, 600, 800, 600);
    const Uint8 left = SDL_BUTTON(SDL_BUTTON_LEFT);
    const Uint8 right = SDL_BUTTON(SDL_BUTTON_RIGHT);
    translateEvent(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    translateEvent(motionEvent(left, 11, 21));
    translateEvent(motionEvent(left | right, 12, 22));
    translateEvent(motionEvent(0, 13, 23));
    translateEvent(motionEvent(right, 14, 24));
    translateEvent(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 25));
    translateEvent(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 16, 26));
    translateEvent(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 17, 27));
    translateEvent(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 18, 28));
    const std::vector<GameCall> expected
        = { { "pointerPressed", 10, 20 }, { "pointerDragged", 11, 21 }, { "pointerReleased", 15, 25 } };
    EXPECT_EQ(fakeGame.calls, expected);
}

// With scaling on, each coordinate is multiplied by the virtual size and divided by the window's
// size, rounding down: 1919 * 1066 / 1920 is 1065.4, giving 1065, the last virtual column. Nothing
// is clamped, so 65535 gives 36385, far outside the screen; the product there is 69,860,310. With
// scaling off the window's coordinates are passed on, even where the two sizes differ.
TEST_F(EventTranslation, PointerCoordinatesAreVirtualScreenPixels)
{
    const struct {
        int scale;
        int width, height, outputWidth, outputHeight;
        Uint16 x, y;
        int expectedX, expectedY;
    } cases[] = {
        { 1, 800, 600, 800, 600, 799, 599, 799, 599 },
        { 1, 1066, 600, 1920, 1080, 960, 540, 533, 300 },
        { 1, 1066, 600, 1920, 1080, 1919, 1079, 1065, 599 },
        // Window coordinates are unsigned 16-bit; the product still fits an int.
        { 1, 1066, 600, 1920, 1080, 65535, 65535, 36385, 36408 },
        { 0, 1920, 1080, 1920, 1080, 960, 540, 960, 540 },
        { 0, 1066, 600, 1920, 1080, 960, 540, 960, 540 },
    };
    for (const auto& c : cases) {
        fakeGame.calls.clear();
        scaleMode = c.scale;
        useScreen(c.width, c.height, c.outputWidth, c.outputHeight);
        translateEvent(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y));
        ASSERT_EQ(fakeGame.calls.size(), 1u);
        EXPECT_EQ(fakeGame.calls[0], (GameCall { "pointerPressed", c.expectedX, c.expectedY }))
            << c.x << "," << c.y << " in " << c.outputWidth << "x" << c.outputHeight;
    }
}

// The steps build on each other, as nothing is reset between them. The last one shows the
// precedence: the step before left the host paused, and a gain of mouse focus and activity
// together counts as mouse focus only, so the host stays paused.
TEST_F(EventTranslation, FocusPausesAndResumesTheHost)
{
    const struct {
        Uint8 state;
        Uint8 gain;
        bool paused;
        bool mouseInside;
    } steps[] = {
        { SDL_APPINPUTFOCUS, 0, true, true },
        { SDL_APPINPUTFOCUS, 1, false, true },
        { SDL_APPACTIVE, 0, true, true },
        { SDL_APPACTIVE, 1, false, true },
        { SDL_APPMOUSEFOCUS, 0, false, false },
        // Only the first bit set counts: mouse focus before activity before input focus.
        { SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS, 1, false, true },
        { SDL_APPACTIVE | SDL_APPINPUTFOCUS, 0, true, true },
        { SDL_APPMOUSEFOCUS | SDL_APPACTIVE, 1, true, true },
    };
    for (const auto& step : steps) {
        translateEvent(activeEvent(step.state, step.gain));
        EXPECT_EQ(hostPaused, step.paused) << int(step.state) << " " << int(step.gain);
        EXPECT_EQ(mouseInWindow, step.mouseInside) << int(step.state) << " " << int(step.gain);
    }
    EXPECT_TRUE(fakeGame.calls.empty());
}

// Presses made during the pause are still recorded as held, and the returning focus lets them go:
// Left (code 2) and the button at 10,20. Right came up during the pause, so it is not released
// again.
TEST_F(EventTranslation, WhatWasPressedWhilePausedIsReleasedWhenTheFocusComesBack)
{
    scaleMode = 0;
    translateEvent(keyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    translateEvent(activeEvent(SDL_APPINPUTFOCUS, 0));
    translateEvent(keyEvent(SDL_KEYUP, SDLK_RIGHT));
    translateEvent(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    translateEvent(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    // Clearing here leaves open what the game is told during the pause; only the calls made by the
    // returning focus are compared.
    fakeGame.calls.clear();
    translateEvent(activeEvent(SDL_APPINPUTFOCUS, 1));
    std::vector<GameCall> released = fakeGame.calls;
    std::sort(released.begin(), released.end(), [](const GameCall& a, const GameCall& b) {
        return a.name != b.name ? a.name < b.name : a.first < b.first;
    });
    EXPECT_EQ(released, (std::vector<GameCall> { { "keyReleased", 2, 0 }, { "pointerReleased", 10, 20 } }));
    EXPECT_FALSE(hostPaused);

    // A key held when the focus comes without a loss before it stays held.
    translateEvent(keyEvent(SDL_KEYDOWN, SDLK_UP));
    fakeGame.calls.clear();
    // The host is not paused at this point, so this gain ends no pause and must not let go of Up.
    translateEvent(activeEvent(SDL_APPINPUTFOCUS, 1));
    EXPECT_TRUE(fakeGame.calls.empty());
}

TEST_F(EventTranslation, OtherEventsAreIgnored)
{
    for (Uint8 type :
        { Uint8(SDL_VIDEOEXPOSE), Uint8(SDL_JOYAXISMOTION), Uint8(SDL_SYSWMEVENT), Uint8(SDL_USEREVENT) })
        translateEvent(plainEvent(type));
    EXPECT_TRUE(fakeGame.calls.empty());
    EXPECT_EQ(quitRequested, 0);
    EXPECT_FALSE(hostPaused);
}

// SDL's event queue and caption need the video subsystem; the dummy driver needs no display.
class EventQueue : public EventTranslation {
protected:
    void SetUp() override
    {
        EventTranslation::SetUp();
        // SDL reads the driver names while it initialises, so they have to be set before SDL_Init;
        // the final 1 replaces any value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override
    {
        // The sound slots are closed while SDL is still running, before SDL_Quit shuts its
        // subsystems down.
        closeSoundSlots();
        SDL_Quit();
        EventTranslation::TearDown();
    }

    // Taking the event by value lets callers pass a builder's result directly, although
    // SDL_PushEvent needs an address; SDL copies the event into its queue. A failed assertion
    // leaves only this helper, not the calling test.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }
};

TEST_F(EventQueue, DrainingTranslatesEveryQueuedEventInOrder)
{
    useScreen(800, 600, 800, 600);
    push(keyEvent(SDL_KEYDOWN, SDLK_2, '2'));
    push(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6));
    push(keyEvent(SDL_KEYUP, SDLK_2));
    push(plainEvent(SDL_QUIT));
    drainEvents();
    const std::vector<GameCall> expected
        = { { "keyPressed", '2', 0 }, { "pointerPressed", 5, 6 }, { "keyReleased", '2', 0 } };
    EXPECT_EQ(fakeGame.calls, expected);
    EXPECT_EQ(quitRequested, 1);
    SDL_Event left;
    // A result of 0 means that the queue is empty, so draining left nothing behind.
    EXPECT_EQ(SDL_PollEvent(&left), 0);
}

TEST_F(EventQueue, DiscardingDropsEveryQueuedEvent)
{
    push(keyEvent(SDL_KEYDOWN, SDLK_UP));
    push(plainEvent(SDL_QUIT));
    discardEvents();
    // Draining after the discard is the actual check: an event that survived would show up as a
    // game call or a quit request.
    drainEvents();
    EXPECT_TRUE(fakeGame.calls.empty());
    EXPECT_EQ(quitRequested, 0);
}

// A pass that falls in a new second shows the count, including itself, and starts again from zero.
// Starting at second -1, the pass at 500 shows 1; those at 600, 999 and 1000 make 3; those at 1001
// and 3500 make 2, although a whole second without passes lies between them.
TEST_F(EventQueue, TheCaptionCountsPassesOncePerSecond)
{
    fpsSecond = -1;
    fpsFrameCount = 0;
    const struct {
        Uint32 now;
        int shown; // 0: the caption is not changed
    } passes[] = { { 500, 1 }, { 600, 0 }, { 999, 0 }, { 1000, 3 }, { 1001, 0 }, { 3500, 2 } };
    for (const auto& pass : passes) {
        // The marker is set again before each pass, so a caption left alone can be told from one
        // rewritten with the same number.
        SDL_WM_SetCaption("unchanged", nullptr);
        updateFrameRateCaption(pass.now);
        char* caption = nullptr;
        SDL_WM_GetCaption(&caption, nullptr);
        ASSERT_NE(caption, nullptr);
        const std::string expected = pass.shown != 0 ? formatWindowCaption(pass.shown) : "unchanged";
        EXPECT_EQ(caption, expected) << pass.now;
    }
}

// A request made while there is no image is not lost: ownCursorWanted stays 1, and the next
// applyCursorRequest after the image is set turns the cursor on.
TEST_F(EventQueue, TheCursorRequestWaitsForTheCursorImage)
{
    HostSurface image = {};
    ownCursorActive = false;
    ownCursorWanted = 1;
    cursorImage = nullptr;
    applyCursorRequest();
    EXPECT_FALSE(ownCursorActive);
    cursorImage = &image;
    applyCursorRequest();
    EXPECT_TRUE(ownCursorActive);
    ownCursorWanted = 0;
    applyCursorRequest();
    EXPECT_FALSE(ownCursorActive);
    // The image is a local variable, so the global pointer must be cleared before it goes out of
    // scope.
    cursorImage = nullptr;
}

TEST_F(EventQueue, LosingFocusPausesTheSoundAndRegainingItResumes)
{
    // The environment variable names the data directory; without it the relative default only
    // works when the test runs from the directory that holds tests/data.
    const char* data = std::getenv("PELLUMO_TEST_DATA");
    const std::string music = std::string(data != nullptr ? data : "tests/data") + "/sound/tune.ogg";
    ASSERT_EQ(loadSoundSlot(music.c_str(), MUSIC_SLOT), 0);
    playSoundSlot(MUSIC_SLOT, -1);
    push(activeEvent(SDL_APPINPUTFOCUS, 0));
    // The loss is drained before the gain is pushed, so the paused state can be seen in between.
    drainEvents();
    EXPECT_TRUE(hostPaused);
    EXPECT_TRUE(Mix_PausedMusic());
    push(activeEvent(SDL_APPINPUTFOCUS, 1));
    drainEvents();
    EXPECT_FALSE(hostPaused);
    EXPECT_FALSE(Mix_PausedMusic());
}

} // namespace
