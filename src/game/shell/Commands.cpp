/*
 * Turns the current key actions into menu movement and commands. updateMenu first lets navigation
 * move the selection or go back, then runs the command of the item selected by then, and last
 * compares the shown menu with the one it started from to set up a slide. A command changes the
 * state, opens a text window, switches menus or falls through to the item's own action, after
 * which the option bits are collected again. Navigation and commands both wait while a slide runs.
 */
#include <cstdint>

#include "game/GameCanvas.h"
#include "host/HostShared.h"

using namespace qcl::lang;

namespace {

// The options word: the player's options in the low half, the features in the high half.
constexpr std::int32_t OPTION_BITS = 0xFFFF;
// The help window's text.
constexpr std::int32_t TEXT_INFO_BODY = 54;

} // namespace

// Reads through currentMenu without a check, so callers that may run before the menus exist test
// currentMenu first, as recordKeyHistory does.
MenuPtr GameCanvas::shownMenu()
{
    return currentMenu->current;
}

void GameCanvas::updateMenu()
{
    messageLines = nullptr;
    // Taken before navigation and commands, since either may switch the menu and the comparison at
    // the end needs the old one.
    const MenuPtr shownBefore = shownMenu();
    if (!slideRunning && actionsDue)
        navigateMenu();
    if (!slideRunning && actionsDue && (keyFire != 0 || actionSelect != 0))
        runMenuCommand(currentMenu->getSelectedId());
    if (shownMenu() != shownBefore)
        setUpMenuSlide(shownBefore);
}

void GameCanvas::navigateMenu()
{
    if (joyY != 0) {
        // Menu and index are noted on both sides of the move, so the slide fields also describe a
        // step that stays within one menu.
        slideFromMenu = shownMenu();
        slideFromIndex = slideFromMenu->selectedIndex;
        currentMenu->moveSelection(0, joyY);
        slideToMenu = shownMenu();
        slideToIndex = slideToMenu->selectedIndex;
    }
    if (actionBack == 0)
        return;
    const MenuPtr shown = shownMenu();
    if (shown == mainMenu) {
        // Back on the main menu ends the program; the progress is kept as Exit does.
        savePrefs();
        quitRequested = 1;
    }
    // A menu without a parent has nothing to go back to; returning here keeps a null menu out of
    // setCurrent.
    if (shown->parent == nullptr) {
        if (shown == mainMenu && runInProgress)
            state = STATE_PLAY;
        return;
    }
    currentMenu->setCurrent(shown->parent);
    slideBackward = true;
}

void GameCanvas::runMenuCommand(std::int32_t id)
{
    if (id == CMD_BACK) {
        const MenuPtr parent = shownMenu()->parent;
        if (parent != nullptr)
            currentMenu->setCurrent(parent);
        slideBackward = true;
    } else if (id == CMD_RESUME) {
        state = STATE_PLAY;
    } else if (id == CMD_EXIT_YES) {
        state = STATE_EXIT;
    } else if (id == CMD_ABOUT) {
        showText(Lang::TXT_ABOUT_ITEM, text(Lang::TXT_ABOUT), STATE_TEXT);
    } else if (id == CMD_INFO) {
        showText(Lang::TXT_INFO_ITEM, text(TEXT_INFO_BODY), STATE_TEXT);
    } else if (id == CMD_SCORES) {
        showText(Lang::TXT_SCORES_ITEM, getScoreListText(), STATE_SCORES);
    } else if (id == CMD_LEVEL_YES) {
        showSelectedLevel = true;
        newRun(selectedLevel);
    } else if (id == CMD_LEVEL_NO) {
        currentMenu->setCurrent(confirmReturnMenu);
    } else if (id >= CMD_LANGUAGE_BASE && id < CMD_LANGUAGE_BASE + languageCodes->size()) {
        // The id range grows with the list: with 3 language codes it covers CMD_LANGUAGE_BASE to
        // CMD_LANGUAGE_BASE + 2, so the index passed on is within the list.
        chooseLanguage(id - CMD_LANGUAGE_BASE);
    } else if (id >= CMD_LEVEL_BASE && id < CMD_LEVEL_END) {
        chooseLevel(id - CMD_LEVEL_BASE);
    } else if (id >= CMD_MODE_BASE) {
        // This range has no upper end, so the language and level ranges must be tested before it.
        chooseGameMode(id - CMD_MODE_BASE);
    } else {
        runOtherItem(id);
    }
}

void GameCanvas::showText(std::int32_t caption, const DStringPtr& body, std::int32_t screen)
{
    // The caption is a text id and is looked up here; the body arrives as a finished string.
    messageText = text(caption);
    messageTitle = body;
    state = screen;
}

void GameCanvas::chooseLevel(std::int32_t n)
{
    showSelectedLevel = true;
    if (score == 0) {
        newRun(n);
        return;
    }
    // A run has points to lose: ask first, with the refusing answer selected.
    selectedLevel = n;
    // Must be noted before the switch below; afterwards shownMenu() would give the confirmation
    // menu itself and the refusing answer would lead nowhere.
    confirmReturnMenu = shownMenu();
    currentMenu->setCurrent(levelConfirmMenu);
    currentMenu->selectById(CMD_LEVEL_NO);
}

void GameCanvas::chooseLanguage(std::int32_t k)
{
    // The pack loader starts the level count again; a running level stays what it is.
    const std::int32_t runningLevel = level;
    language = ptrCast<DStringPtr>(languageCodes->elementAt(k));
    texts = loadLanguage(language);
    // Without a run in progress the level stays as the loader left it.
    if (runInProgress)
        level = runningLevel;
    createMenus();
    mainMenu->selectById(CMD_PLAY);
    updateLevelGoal(false);
}

void GameCanvas::chooseGameMode(std::int32_t k)
{
    // Item 0 gives mode -1 and the first mode's highest level; item 1 gives mode 0 and, like any
    // later item, the second's.
    gameMode = k - 1;
    highestLevel = gameMode == -1 ? highestLevelFirst : highestLevelSecond;
    currentMenu->setCurrent(levelMenu);
    levelMenu->selectedIndex = 0;
}

void GameCanvas::runOtherItem(std::int32_t id)
{
    currentMenu->activateSelected();
    if (id == CMD_EXIT && exitConfirmMenu != nullptr) {
        // The question is rebuilt on each visit because it depends on the score: a run with points
        // gets the warning put in front.
        if (score == 0)
            exitConfirmMenu->text = text(Lang::TXT_EXIT_QUESTION);
        else {
            const DStringPtr warning = DString::concat(text(Lang::TXT_LEVEL_WILL_END).get(), PARAGRAPH.get());
            exitConfirmMenu->text = DString::concat(warning.get(), text(Lang::TXT_EXIT_QUESTION).get());
        }
    }
    collectOptions(id);
    if (id == CMD_MUSIC_VOLUME || id == CMD_SFX_VOLUME)
        muted = false;
    if (id == CMD_POINTER)
        applyPointerOption();
    if (id == CMD_FULLSCREEN) {
        // Any request other than fullscreen turns into fullscreen, so the item works as a toggle.
        // Clearing the keys keeps a held key from carrying over into the new display mode.
        displayModeRequest = displayModeRequest != DISPLAY_FULLSCREEN ? DISPLAY_FULLSCREEN : DISPLAY_WINDOW;
        clearKeys();
    }
}

void GameCanvas::collectOptions(std::int32_t id)
{
    const std::int32_t old = options | features;
    // The menu works on both halves as one word, which is split again here: 0x00030005 becomes
    // options 0x0005 and features 0x00030000. The volume items save even when the word is
    // unchanged.
    const std::int32_t word = mainMenu->collectOptionBits(old);
    options = word & OPTION_BITS;
    features = word & ~OPTION_BITS;
    if (word != old || id == CMD_MUSIC_VOLUME || id == CMD_SFX_VOLUME)
        savePrefs();
}

void GameCanvas::applyPointerOption()
{
    ownCursorWanted = (options & OPT_POINTER) != 0 ? 1 : 0;
}

void GameCanvas::setUpMenuSlide(const MenuPtr& shownBefore)
{
    redrawBackground = true;
    slideOutPending = true;
    // This runs after the command, so state and shownMenu() already hold the destination, and only
    // the parameter still knows the menu being left.
    pendingState = state;
    slideFromMenu = shownBefore;
    slideToMenu = shownMenu();
    slideFromIndex = shownBefore->selectedIndex;
    slideToIndex = slideToMenu->selectedIndex;
}
