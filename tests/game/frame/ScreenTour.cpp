#include "ScreenTour.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "BusyPlay.h"
#include "game/GameCanvas.h"
#include "host/HostFrame.h"
#include "host/HostInput.h"
#include "host/HostShared.h"
#include "host/HostState.h"

namespace tour {

namespace {

using GC = GameCanvas;

// More passes than any screen takes to settle; a tour that waits longer has lost its way.
constexpr std::int32_t MAX_WAIT_PASSES = 3000;
// Passes a key is held, and passes after its release: a tick reads it, the next acts on it.
constexpr std::int32_t KEY_PASSES = 2;
constexpr std::int32_t SPLASH_PASSES = 10;
// More rows than a menu has.
constexpr std::int32_t MAX_MENU_ROWS = 20;
// Into the main menu's slide-in, which takes 300 ms.
constexpr std::int32_t SLIDE_PASSES = 6;
// The splash is shown again well before its 2.5 s are over.
constexpr std::int32_t SPLASH_RENEW_PASSES = 100;
// A score that enters the high-score table below its first row, unless the first level asks
// for more.
constexpr std::int32_t RUN_SCORE = 1500;

std::int32_t clockMillis = 0;

void passes(std::int32_t n)
{
    for (std::int32_t i = 0; i < n; ++i)
        pass();
}

// The screen takes keys, as the state trace has it.
bool still()
{
    return GC::screenStill();
}

// Passes until the screen is reached, as the state trace sees it: after a tick, before its frame
// is drawn (which may end a slide without yet starting the next).
void waitUntil(const std::function<bool()>& reached, const char* what)
{
    for (std::int32_t i = 0; i < MAX_WAIT_PASSES; ++i) {
        clockMillis += busy::PASS_MILLIS;
        gameTimeMillis = clockMillis;
        gameTick();
        const bool done = reached();
        composeFrame();
        finishPass();
        if (done)
            return;
    }
    std::fprintf(stderr, "The tour did not reach %s (state %d)\n", what, GC::state);
    std::exit(1);
}

void waitStill(std::int32_t state, const char* what)
{
    waitUntil([state] { return GC::state == state && still(); }, what);
}

void tap(std::int32_t code)
{
    gameKeyPressed(code);
    passes(KEY_PASSES);
    gameKeyReleased(code);
    passes(KEY_PASSES);
}

bool shows(const MenuPtr& menu)
{
    return GC::state == GC::STATE_MENU && GC::shownMenu() == menu && still();
}

// Moves the selection of the still menu down to the item and fires it. A still menu takes every
// key: a Down that does not move the selection was sent at the wrong moment.
void choose(std::int32_t id)
{
    waitStill(GC::STATE_MENU, "a still menu");
    for (std::int32_t i = 0; i < MAX_MENU_ROWS && GC::currentMenu->getSelectedId() != id; ++i) {
        const std::int32_t before = GC::shownMenu()->selectedIndex;
        tap(KEY_CODE_DOWN);
        if (GC::shownMenu()->selectedIndex == before) {
            std::fprintf(stderr, "The still menu did not take a Down (state %d)\n", GC::state);
            std::exit(1);
        }
    }
    if (GC::currentMenu->getSelectedId() != id) {
        std::fprintf(stderr, "The menu has no item %d\n", id);
        std::exit(1);
    }
    tap(KEY_CODE_FIRE);
}

void back()
{
    tap(KEY_CODE_SOFT_RIGHT);
}

void reachSplash()
{
    busy::openWindow();
    passes(SPLASH_PASSES);
}

bool splashDue(std::int32_t passes)
{
    return passes >= SPLASH_RENEW_PASSES;
}

void renewSplash()
{
    GC::startSplash();
}

void reachLanguage()
{
    waitStill(GC::STATE_MENU, "the language question");
}

void reachMainMenuSliding()
{
    choose(GC::CMD_LANGUAGE_BASE);
    waitUntil([] { return GC::shownMenu() == GC::mainMenu && GC::slideRunning && !GC::slideOutPending; },
        "the main menu's slide");
    passes(SLIDE_PASSES);
}

bool slideDue(std::int32_t)
{
    return still();
}

// Slides the main menu out and in again.
void renewSlide()
{
    GC::setUpMenuSlide(GC::shownMenu());
}

void reachMainMenu()
{
    waitUntil([] { return shows(GC::mainMenu); }, "the main menu");
}

void reachOptions()
{
    choose(GC::CMD_OPTIONS);
    waitUntil([] { return GC::state == GC::STATE_MENU && GC::shownMenu() != GC::mainMenu && still(); },
        "the options");
}

void reachHelp()
{
    back();
    reachMainMenu();
    choose(GC::CMD_INFO);
    waitStill(GC::STATE_TEXT, "the help");
}

void reachLevels()
{
    back();
    reachMainMenu();
    choose(GC::CMD_PLAY);
    choose(GC::CMD_MODE_BASE);
    waitUntil([] { return shows(GC::levelMenu); }, "the level list");
}

void reachLevelIntro()
{
    choose(GC::CMD_LEVEL_BASE + 1);
    waitStill(GC::STATE_LEVEL_INTRO, "the level introduction");
}

void reachBusyPlay()
{
    tap(KEY_CODE_FIRE);
    waitUntil([] { return GC::state == GC::STATE_PLAY; }, "play");
    busy::buildScene(clockMillis);
}

bool busyDue(std::int32_t passes)
{
    return passes >= busy::SCENE_PASSES;
}

void renewBusyPlay()
{
    busy::buildScene(clockMillis);
}

// As a window that loses and regains the focus pauses and resumes the application.
void reachPause()
{
    GC::pause();
    GC::resume();
    waitStill(GC::STATE_PAUSED, "the pause window");
}

// Play goes on; the points of the level's goal end the first level once the field is quiet. In
// the second the field is full, the next piece finds no room, and the run's points enter the
// table.
void reachNameEntry()
{
    tap(KEY_CODE_FIRE);
    waitStill(GC::STATE_PLAY, "play after the pause");
    // The busy scene's balls go, so that no pop follows: the level ends as its last effects run
    // out, not seconds later.
    GC::clearWorld();
    GC::score = std::max(RUN_SCORE, GC::goalScore);
    waitStill(GC::STATE_LEVEL_INTRO, "the second level's introduction");
    tap(KEY_CODE_FIRE);
    waitStill(GC::STATE_PLAY, "the second level");
    busy::fillWholeField();
    waitStill(GC::STATE_GAME_OVER, "the game over");
    tap(KEY_CODE_FIRE);
    waitStill(GC::STATE_NAME_ENTRY, "the name entry");
    // A name typed on the keyboard, so that the OK button enters it.
    for (const char c : { 'A', 'n', 'n' })
        tap(c);
}

void reachHighScores()
{
    GC::keyboardCursor = GC::ID_OK;
    tap(KEY_CODE_FIRE);
    waitStill(GC::STATE_SCORES, "the high scores");
}

} // namespace

const std::vector<Stop>& stops()
{
    static const std::vector<Stop> all = {
        { "splash", reachSplash, splashDue, renewSplash },
        { "language", reachLanguage, nullptr, nullptr },
        { "main menu sliding", reachMainMenuSliding, slideDue, renewSlide },
        { "main menu", reachMainMenu, nullptr, nullptr },
        { "options", reachOptions, nullptr, nullptr },
        { "help", reachHelp, nullptr, nullptr },
        { "levels", reachLevels, nullptr, nullptr },
        { "level intro", reachLevelIntro, nullptr, nullptr },
        { "busy play", reachBusyPlay, busyDue, renewBusyPlay },
        { "pause", reachPause, nullptr, nullptr },
        { "name entry", reachNameEntry, nullptr, nullptr },
        { "high scores", reachHighScores, nullptr, nullptr },
    };
    return all;
}

Stay::Stay(const Stop& stop)
    : stop(&stop)
{
}

bool Stay::due() const
{
    return stop->due != nullptr && stop->due(passesSinceRenewal);
}

void Stay::renew()
{
    stop->renew();
    passesSinceRenewal = 0;
}

void Stay::pass()
{
    tour::pass();
    ++passesSinceRenewal;
}

void Stay::leave()
{
    if (stop->renew != nullptr && passesSinceRenewal > 0)
        renew();
}

void stay(const Stop& stop, std::int32_t passes)
{
    Stay kept(stop);
    for (std::int32_t i = 0; i < passes; ++i) {
        if (kept.due())
            kept.renew();
        kept.pass();
    }
    kept.leave();
}

void pass()
{
    composeNext();
    finishPass();
}

void composeNext()
{
    clockMillis += busy::PASS_MILLIS;
    busy::tickAndCompose(clockMillis);
}

void finishPass()
{
    busy::finishPass();
}

} // namespace tour
