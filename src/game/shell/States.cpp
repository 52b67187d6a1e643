/*
 * Runs the screen state machine, one step per updateState call. A step applies the display mode,
 * the play clock and pause requests, then hands control to the handler of the current state.
 * Handlers ask for a change by assigning state; finishStep compares it with the state the step
 * began in and does the redraw, key clearing and transition resets. While the screen is unsettled,
 * a change away from a window or the menu is parked in pendingState until slideOutDone lets it
 * through.
 */
#include <cstdint>

#include "game/GameCanvas.h"
#include "host/HostShared.h"

using namespace qcl::lang;
using qcl::util::DVectorPtr;

namespace {

// No state takes it, yet it counts as a window state.
constexpr std::int32_t UNUSED_WINDOW_STATE = 11;
// Language texts of the pause window.
constexpr std::int32_t TEXT_PAUSE_CAPTION = 103;
constexpr std::int32_t TEXT_PAUSE_BODY = 53;

} // namespace

// Besides the menu, these are the states that holdBackStateChange does not let go before their
// slide-out is done.
bool GameCanvas::isPopupState(std::int32_t screen)
{
    switch (screen) {
    case STATE_PAUSED:
    case STATE_TEXT:
    case STATE_LEVEL_INTRO:
    case STATE_GAME_OVER:
    case STATE_NAME_ENTRY:
    case STATE_SCORES:
    case UNUSED_WINDOW_STATE:
    case STATE_LEVEL_INFO:
        return true;
    default:
        return false;
    }
}

// Outside a step with actionsDue set, a pressed key confirms nothing.
bool GameCanvas::confirmed()
{
    return actionsDue && (keyFire != 0 || actionSelect != 0);
}

// A missing table or an index outside it gives a null string, so callers need no check of their
// own.
DStringPtr GameCanvas::text(std::int32_t n)
{
    return texts != nullptr && n >= 0 && n < texts->length ? ptrCast<DStringPtr>(texts->data[n])
                                                           : DStringPtr();
}

void GameCanvas::updateState()
{
    applyDisplayMode();
    if (bufferImage == nullptr)
        return;
    // Taken before the pause request, so that entering the pause also counts as a change in
    // finishStep.
    const std::int32_t entered = state;
    if (screenSettled)
        slideRunning = false;
    if (!slidesEnabled)
        screenSettled = true;
    if (state == STATE_PLAY) {
        // Time spent in other states is subtracted, so the clock resumes where it stopped. It
        // stays at 0 until PLAY_CLOCK_DELAY has passed.
        gameTime = now - playClockBase - timeOutsidePlay - PLAY_CLOCK_DELAY;
        if (gameTime < 0)
            gameTime = 0;
    }
    // A pause request that arrives while paused is set stays pending, as it is read only below.
    if (paused)
        return;
    // The request is used up even in the states that ignore it, so it cannot take effect later.
    if (pauseRequested) {
        pauseRequested = false;
        if (state != STATE_PAUSED && state != STATE_SPLASH)
            enterPause();
    }
    switch (state) {
    case STATE_SPLASH:
        updateSplash();
        // Leaving the splashes skips the common tail.
        if (state == STATE_LOADING)
            return;
        break;
    case STATE_LOADING:
        updateLoading();
        break;
    case STATE_MENU:
        updateMenu();
        break;
    case STATE_PLAY:
        updatePlayState();
        break;
    case STATE_PAUSED:
        updatePaused();
        break;
    case STATE_TEXT:
    case STATE_SCORES:
    case STATE_LEVEL_INTRO:
    case STATE_LEVEL_INFO:
        updateWindow();
        break;
    case STATE_SLIDE_OUT:
        updateSlideOut();
        break;
    case STATE_SLIDE_IN:
        updateSlideIn();
        break;
    case STATE_GAME_OVER:
        updateGameOver();
        break;
    case STATE_GAME_END:
        updateGameEnd();
        break;
    case STATE_NAME_ENTRY:
        updateNameEntry();
        break;
    default:
        break;
    }
    finishStep(entered);
}

void GameCanvas::applyDisplayMode()
{
    if (displayModeRequest == 0 || state == STATE_LOADING || state == STATE_SPLASH)
        return;
    const bool fullscreen = (options & OPT_FULLSCREEN) != 0;
    const bool wanted = displayModeRequest == DISPLAY_FULLSCREEN;
    if (fullscreen == wanted)
        return;
    // Toggling is enough because the bit is known to differ here. The request itself stays set;
    // later steps return early once the bit matches, so preferences are not saved again.
    options ^= OPT_FULLSCREEN;
    mainMenu->applyOptionBits(options);
    redrawBackground = true;
    savePrefs();
}

void GameCanvas::enterPause()
{
    previousState = state;
    state = STATE_PAUSED;
    // updatePaused runs in this same step; a key left set would confirm and end the pause at once.
    actionSelect = 0;
    keyFire = 0;
    clearKeys();
    // Replaces any older parked state, which a finishing slide-out would otherwise put in place of
    // the pause.
    pendingState = STATE_PAUSED;
    messageText = text(TEXT_PAUSE_CAPTION);
    messageTitle = text(TEXT_PAUSE_BODY);
    messageLines = nullptr;
}

void GameCanvas::updateSplash()
{
    // A splashEnd of -1 means no splash has started. A pending redraw restarts the current splash
    // with its full time, without advancing the index.
    const bool confirm = confirmed();
    if (!confirm && splashEnd != -1 && now < splashEnd && !redrawBackground)
        return;
    if ((splashEnd != -1 && now >= splashEnd) || confirm) {
        if (splashIndex + 1 >= splashCount) {
            state = STATE_LOADING;
            return;
        }
        splashIndex += 1;
    }
    startSplash();
}

void GameCanvas::startSplash()
{
    const DVectorPtr splashes = getSettingList("splashes");
    // An empty list (or one shorter than counted) has nothing to show.
    if (splashes == nullptr || splashIndex >= splashes->size()) {
        state = STATE_LOADING;
        return;
    }
    const std::int32_t resource = getResource(ptrCast<DStringPtr>(splashes->elementAt(splashIndex)));
    // A missing resource keeps this 0 and so gets SPLASH_TIME, like one without a time of its own.
    std::int64_t duration = 0;
    if (resource >= 0)
        duration = getRes(resource)->ttl;
    // A resource without a time of its own answers a negative one.
    if (duration <= 0)
        duration = SPLASH_TIME;
    splashEnd = now + duration;
}

void GameCanvas::updateLoading()
{
    if (loaded)
        state = STATE_MENU;
    else
        postLoad();
}

void GameCanvas::updatePlayState()
{
    // Neither key ends the step: the goal check below still runs, and a finished level overrides
    // the chosen state with STATE_SLIDE_OUT.
    if (actionsDue) {
        if (actionBack != 0)
            state = STATE_MENU;
        if (actionSelect != 0) {
            messageLines = nullptr;
            updateLevelGoal(false);
            state = STATE_LEVEL_INFO;
        }
    }
    const std::int32_t next = updateLevelGoal(false);
    spawning = true;
    // Any number other than the current level means the goal is reached. Spawning then stops while
    // the field settles.
    if (next != level) {
        levelComplete = true;
        spawning = false;
    }
    // Keeps the play time of the first complete step, so the settling limit counts from one fixed
    // moment; -1 means no goal reached.
    if (!levelComplete)
        goalReachedTime = -1;
    else if (goalReachedTime == -1)
        goalReachedTime = gameTime;
    // Pops, their texts and effects run out with the balls; sparks do not while a level object keeps
    // striking a ball, so debris holds a reached goal only so long.
    const bool debrisHolds
        = debris->size() != 0 && !(levelComplete && gameTime - goalReachedTime >= SETTLE_TIME_LIMIT);
    fieldQuiet
        = floatingTexts->size() == 0 && !debrisHolds && removalEffects->size() == 0 && pendingPops == 0;
    if (levelComplete && fieldQuiet && !goalSoundPlayed) {
        playSoundEffect(SOUND_GOAL, 0);
        goalSoundPlayed = true;
        // The level ends one step after the sound at the earliest.
        fieldQuiet = false;
    }
    if (levelComplete && fieldQuiet) {
        for (std::int32_t i = 0; i < BLOCK_TYPE_COUNT; ++i)
            typeCounts->data[i] = 0;
        // level is left alone here; updateSlideOut passes this number to startLevel once the slide
        // has ended.
        selectedLevel = next;
        state = STATE_SLIDE_OUT;
        goalSoundPlayed = false;
    } else {
        updatePlay();
    }
}

void GameCanvas::updatePaused()
{
    if (!confirmed())
        return;
    musicPending = true;
    state = previousState;
    messageTitle = pausedText;
    messageText = pausedTitle;
    messageLines = nullptr;
    redrawBackground = true;
}

bool GameCanvas::turnPage()
{
    // Pages wrap around: with three pages, right from 2 gives 0 and left from 0 gives 2. A single
    // page wraps onto itself and counts as no turn.
    const std::int32_t page = pageIndex;
    // Without pages there is nothing to turn to.
    if (pageCount > 0 && joyX > 0)
        pageIndex = pageIndex + 1 >= pageCount ? 0 : pageIndex + 1;
    if (pageCount > 0 && joyX < 0)
        pageIndex = pageIndex - 1 < 0 ? pageCount - 1 : pageIndex - 1;
    if (slidesEnabled)
        screenSettled = false;
    if (pageIndex != page) {
        // The window comes back after its slide-out; no older held-back state may replace it.
        pendingState = state;
        redrawBackground = true;
        slideOutPending = true;
        previousPage = page;
        targetPage = pageIndex;
        return true;
    }
    // Even without a turn the screen becomes unsettled, so a state change that updateWindow makes
    // in this step waits for the slide-out.
    screenSettled = false;
    previousPage = pageIndex;
    return false;
}

void GameCanvas::updateWindow()
{
    if (slideRunning || !actionsDue)
        return;
    turnPage();
    // actionsDue is known to hold here, so this equals confirmed().
    const bool confirm = keyFire != 0 || actionSelect != 0;
    if (state == STATE_LEVEL_INTRO && confirm) {
        currentMenu->setCurrent(mainMenu);
        currentMenu->selectById(CMD_RESUME);
        state = STATE_PLAY;
    } else if (state == STATE_LEVEL_INFO && (confirm || actionBack != 0)) {
        state = STATE_PLAY;
    } else if ((state == STATE_TEXT || state == STATE_SCORES) && (confirm || actionBack != 0)) {
        // The return state serves one window only; the next one goes back to the menu unless it is
        // set again.
        state = returnState;
        returnState = STATE_MENU;
    }
}

void GameCanvas::updateSlideOut()
{
    if (!transitionDone)
        return;
    startLevel(selectedLevel);
    // finishStep clears this only on entry to a slide or the game end, so the case where
    // startLevel ends the run needs it here.
    transitionDone = false;
    // Past the last record the level start has ended the run: its game-over dialog stays, over the
    // level just finished, which stays the current one.
    if (state == STATE_SLIDE_OUT)
        state = STATE_SLIDE_IN;
}

void GameCanvas::updateSlideIn()
{
    if (transitionDone)
        state = STATE_LEVEL_INTRO;
}

void GameCanvas::updateGameOver()
{
    if (confirmed())
        state = STATE_GAME_END;
}

void GameCanvas::updateGameEnd()
{
    if (!transitionDone)
        return;
    clearWorld();
    currentMenu->setCurrent(mainMenu);
    runInProgress = false;
    if (checkHighScore()) {
        messageLines = nullptr;
        messageTitle = text(Lang::TXT_HIGH_SCORE_TITLE);
        messageText = text(Lang::TXT_HIGH_SCORE_TEXT);
        state = STATE_NAME_ENTRY;
    } else {
        // The run is over: no points are left to lose, as after the name entry.
        score = 0;
        state = STATE_MENU;
    }
}

void GameCanvas::finishStep(std::int32_t entered)
{
    // Has to come first: it may put state back to entered, and a change held back must not clear
    // keys or reset a transition.
    holdBackStateChange(entered);
    const bool changed = state != entered;
    if (changed) {
        redrawBackground = true;
        clearKeys();
    }
    trackTimeOutsidePlay();
    // Without the reset the new state's handler would take the previous transition's end for its
    // own.
    if (changed && (state == STATE_SLIDE_IN || state == STATE_SLIDE_OUT || state == STATE_GAME_END)) {
        transitionStart = -1;
        transitionDone = false;
        impactAnims->removeAllElements();
        lastImpactTime = 0;
        lastImpactSoundTime = 0;
    }
    if (changed) {
        // The level's clock starts at its first entry into play.
        if (state == STATE_PLAY && playClockStarted == 0) {
            // Relies on trackTimeOutsidePlay having run. First entry at 5000 with 3000 spent
            // outside gives a base of 2000; at 5600 the clock reads 600 less the delay.
            playClockStarted = 1;
            playClockBase = now - timeOutsidePlay;
        }
        slideBackward = false;
    }
}

void GameCanvas::holdBackStateChange(std::int32_t entered)
{
    if (screenSettled || !(isPopupState(entered) || entered == STATE_MENU))
        return;
    floatingTexts->removeAllElements();
    debris->removeAllElements();
    popped->removeAllElements();
    // The target is parked and the old state stays on screen. A later request during the wait
    // replaces the parked one.
    if (state != entered) {
        pendingState = state;
        state = entered;
        if (!slideRunning) {
            redrawBackground = true;
            slideOutPending = true;
        }
    }
    if (slideOutDone) {
        redrawBackground = true;
        state = pendingState;
    }
}

void GameCanvas::trackTimeOutsidePlay()
{
    const bool outside = state != STATE_PLAY;
    // Only the crossings count: leaving play at 8000 and returning at 9500 adds 1500.
    if (outside != wasOutsidePlay) {
        if (outside)
            leftPlayAt = now;
        else
            timeOutsidePlay += now - leftPlayAt;
    }
    wasOutsidePlay = outside;
}
