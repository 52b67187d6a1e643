/*
 * Checks what the menu commands do to the static GameCanvas state and to what the host is asked
 * for. Most tests set the action flags by hand and run a single updateState(), so they see a
 * command's direct effect: the coming screen is in pendingState while state is still the menu. The
 * tests that need the later switch go on with pass() or a drawn frame. Since the state is static,
 * loops over several cases put back what the case before them changed.
 */
#include <filesystem>
#include <iterator>
#include <string>

#include "game/shell/ShellTest.h"

using G = GameCanvas;

namespace {

// Reaches the command handling without going through the key timing: the helpers raise the flags
// that key processing would leave behind, then run one update.
class Commands : public ShellTest {
protected:
    // Carries out the selected item of the shown node in one menu step.
    void choose(const MenuPtr& shown, int selected)
    {
        // The number is the item's position in the shown node, not its command id: item 5 of the
        // main menu is the one with caption text 6.
        showMenu(shown, selected);
        G::actionsDue = true;
        G::keyFire = 1;
        G::updateState();
        // The flags are static; left set, they would still be up when a test calls updateState()
        // again to let a queued screen change happen.
        G::actionsDue = false;
        G::keyFire = 0;
    }
    void back()
    {
        G::actionsDue = true;
        G::actionBack = 1;
        G::updateState();
        G::actionsDue = false;
        G::actionBack = 0;
    }
};

} // namespace

TEST_F(Commands, BackOnTheMainMenuSavesAndEnds)
{
    showMenu(main, 0);
    G::runInProgress = true;
    back();
    EXPECT_EQ(quitRequested, 1);
    EXPECT_TRUE(folders.prefsExists());
}

TEST_F(Commands, BackInASubmenuReturnsToItsParentBackwards)
{
    // The selected item plays no part in going back; the parent alone decides where the step
    // leads.
    showMenu(optionsMenu, 1);
    back();
    EXPECT_EQ(G::shownMenu(), main);
    EXPECT_TRUE(G::slideBackward);
    EXPECT_TRUE(G::slideOutPending);
    EXPECT_EQ(G::slideFromMenu, optionsMenu);
    EXPECT_EQ(quitRequested, 0);
}

TEST_F(Commands, ALevelStartsAtOnceWithoutPointsAndAsksFirstWithThem)
{
    choose(levels, 2);
    EXPECT_EQ(G::pendingState, G::STATE_SLIDE_OUT);
    EXPECT_EQ(G::selectedLevel, 2);

    // With 500 points at stake the same kind of choice queues no level but shows the question,
    // which opens on No. Item 1 of it is that No and leads back to the level list.
    G::score = 500;
    choose(levels, 3);
    EXPECT_EQ(G::shownMenu(), question);
    EXPECT_EQ(G::currentMenu->getSelectedId(), G::CMD_LEVEL_NO);
    choose(question, 1);
    EXPECT_EQ(G::shownMenu(), levels);
}

TEST_F(Commands, TheSecondModeShowsTheLevelListFromItsFirstItem)
{
    // The two limits differ so that the 3 expected below can only come from the second mode. The
    // list selection starts at 2 to make the return to the first item visible.
    G::highestLevelFirst = 1;
    G::highestLevelSecond = 3;
    levels->selectedIndex = 2;
    choose(play, 2);
    EXPECT_EQ(G::gameMode, 0);
    EXPECT_EQ(G::highestLevel, 3);
    EXPECT_EQ(G::shownMenu(), levels);
    EXPECT_EQ(levels->selectedIndex, 0);
}

TEST_F(Commands, TheSliderSavesAndUnmutesThePointerToggleSetsTheCursor)
{
    G::muted = true;
    choose(optionsMenu, 3);
    EXPECT_FALSE(G::muted);
    EXPECT_TRUE(folders.prefsExists());

    // The bit has to be clear at this point: one choice is expected to set it and the next to
    // clear it, with the cursor request following each time.
    choose(optionsMenu, 1);
    EXPECT_NE(G::options & G::OPT_POINTER, 0);
    EXPECT_EQ(ownCursorWanted, 1);
    choose(optionsMenu, 1);
    EXPECT_EQ(G::options & G::OPT_POINTER, 0);
    EXPECT_EQ(ownCursorWanted, 0);
}

TEST_F(Commands, FullscreenFlipsTheHostRequest)
{
    choose(optionsMenu, 2);
    // The request is 2 for fullscreen and 1 for the window, so leaving fullscreen is a request of
    // its own and not a return to some neutral value.
    EXPECT_EQ(displayModeRequest, 2);
    EXPECT_NE(G::options & G::OPT_FULLSCREEN, 0);
    choose(optionsMenu, 2);
    EXPECT_EQ(displayModeRequest, 1);
}

TEST_F(Commands, WindowsAndTheExitQuestionTakeTheirTexts)
{
    choose(main, 5);
    EXPECT_EQ(G::pendingState, G::STATE_TEXT);
    // The test texts read as language plus text number. The caption is found in messageText and
    // the body in messageTitle.
    EXPECT_EQ(text(G::messageText), "en6");
    EXPECT_EQ(text(G::messageTitle), "en54");
    choose(main, 6);
    EXPECT_EQ(text(exitMenu->text), "en27");
    // Any points put the warning, text 102, and a blank line ahead of the plain question, so the
    // check without the warning has to come first.
    G::score = 10;
    choose(main, 6);
    EXPECT_EQ(text(exitMenu->text), "en102\n\nen27");
}

TEST_F(Commands, ExitYesSavesAndEndsInTheSameTick)
{
    showMenu(exitMenu, 0);
    G::slideOutDone = true;
    // This goes through real key handling: the first pass arms Yes, and the release makes the
    // second pass mark the action as due. Nothing has been carried out yet, so the first check
    // still finds no request to end.
    press(CODE_FIRE);
    pass();
    release(CODE_FIRE);
    pass();
    EXPECT_EQ(quitRequested, 0);
    // The exit waits for the menu to slide out.
    pass();
    pass();
    EXPECT_EQ(G::state, G::STATE_EXIT);
    EXPECT_EQ(quitRequested, 1);
    EXPECT_TRUE(folders.prefsExists());
}

namespace {

TEST_F(Commands, WindowItemsOpenTheirScreenWithCaptionAndBody)
{
    struct Case {
        int selected;
        int screen;
        std::string caption;
    };
    // The bodies below are matched to these rows by index, so the two arrays have to keep the same
    // order and length.
    const Case cases[] = {
        { 4, G::STATE_TEXT, "en5" },
        { 5, G::STATE_TEXT, "en6" },
        { 3, G::STATE_SCORES, "en24" },
    };
    // The about text is made from its template, text 107, when the pack is read.
    const std::string bodies[] = { "en107", "en54", text(G::getScoreListText()) };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        choose(main, c.selected);
        EXPECT_EQ(G::pendingState, c.screen) << c.selected;
        EXPECT_EQ(G::state, G::STATE_MENU) << c.selected;
        EXPECT_EQ(text(G::messageText), c.caption) << c.selected;
        EXPECT_EQ(text(G::messageTitle), bodies[i]) << c.selected;
    }
}

TEST_F(Commands, ResumeGoesBackToPlayOnceTheMenuHasSlidOut)
{
    G::runInProgress = true;
    choose(main, 0);
    EXPECT_EQ(G::state, G::STATE_MENU);
    EXPECT_EQ(G::pendingState, G::STATE_PLAY);
    EXPECT_TRUE(G::slideOutPending);
    // The choice has only queued the play state; this frame is drawn before the update that makes
    // the switch.
    renderFrame();
    G::updateState();
    EXPECT_EQ(G::state, G::STATE_PLAY);
}

TEST_F(Commands, PlayOpensTheModesAndTheFirstModeItsLevelList)
{
    choose(main, 1);
    EXPECT_EQ(G::shownMenu(), play);
    EXPECT_TRUE(G::slideOutPending);
    EXPECT_EQ(G::slideFromMenu, main);
    EXPECT_EQ(G::slideToMenu, play);
    // Different limits again show which one is taken: the first mode is stored as -1 and brings
    // its own limit of 2, not the 3 of the other.
    G::highestLevelFirst = 2;
    G::highestLevelSecond = 3;
    levels->selectedIndex = 2;
    choose(play, 1);
    EXPECT_EQ(G::gameMode, -1);
    EXPECT_EQ(G::highestLevel, 2);
    EXPECT_EQ(G::shownMenu(), levels);
    EXPECT_EQ(levels->selectedIndex, 0);
}

// Yes on the start-level question starts the run at the asked level: within the level limit
// from 0 points, above it with the points, after the name entry when they enter the list.
TEST_F(Commands, YesOnTheLevelQuestionStartsTheRun)
{
    struct Case {
        int level;
        int lowestListed;
        int screen;
        int score;
    };
    // Level 2 is within the limit, so the 500 points drop to 0. Level 3 is above it and keeps
    // them: with 1000 in every row of the list 500 does not enter and the level starts directly,
    // with 0 in every row it does and the name entry comes first.
    const Case cases[] = {
        { 2, 0, G::STATE_SLIDE_OUT, 0 },
        { 3, 1000, G::STATE_SLIDE_OUT, 500 },
        { 3, 0, G::STATE_NAME_ENTRY, 500 },
    };
    for (const Case& c : cases) {
        for (int i = 0; i < G::SCORE_ROWS; ++i)
            G::scores->data[i] = c.lowestListed;
        // The case before left the run flag set and may have left the score at 0. Without 500
        // points the question would not appear, and a flag still set would hide a run that was
        // never started.
        G::runInProgress = false;
        G::score = 500;
        choose(levels, c.level);
        ASSERT_EQ(G::shownMenu(), question) << c.level;
        choose(question, 0);
        EXPECT_EQ(G::pendingState, c.screen) << c.level << " " << c.lowestListed;
        EXPECT_EQ(G::selectedLevel, c.level) << c.level;
        EXPECT_EQ(G::score, c.score) << c.level << " " << c.lowestListed;
        EXPECT_TRUE(G::runInProgress);
        EXPECT_EQ(G::shownMenu(), main);
    }
    // The last case is heading for the name entry, so returnState holds the screen that comes
    // after it.
    EXPECT_EQ(G::returnState, G::STATE_SLIDE_OUT);
}

// A run that ended without entering the list leaves no points to lose: the next level starts at
// once and the exit question gives no warning.
TEST_F(Commands, AfterAGameOverNothingIsLeftToLose)
{
    // With 1000 in every row, the 500 points of this run cannot enter the list, so no name entry
    // comes between the game over and the menu.
    for (int i = 0; i < G::SCORE_ROWS; ++i)
        G::scores->data[i] = 1000;
    G::runInProgress = true;
    G::score = 500;
    enterState(G::STATE_GAME_OVER);
    G::slideOutDone = true;
    press(CODE_SOFT_LEFT);
    passes(3);
    release(CODE_SOFT_LEFT);
    ASSERT_EQ(G::state, G::STATE_GAME_END);
    // The end screen waits for its transition; setting the flag by hand lets the next pass go on
    // to the menu.
    G::transitionDone = true;
    pass();
    ASSERT_EQ(G::state, G::STATE_MENU);
    EXPECT_FALSE(G::runInProgress);
    choose(main, 6);
    EXPECT_EQ(text(exitMenu->text), "en27");
    choose(levels, 1);
    EXPECT_NE(G::shownMenu(), question);
    EXPECT_EQ(G::pendingState, G::STATE_SLIDE_OUT);
}

TEST_F(Commands, NoOnTheExitQuestionReturnsToTheMainMenu)
{
    choose(exitMenu, 1);
    EXPECT_EQ(G::shownMenu(), main);
    EXPECT_TRUE(G::slideBackward);
    EXPECT_EQ(G::slideFromMenu, exitMenu);
    EXPECT_EQ(quitRequested, 0);
    // The menu stays the pending state, so No queues neither the exit nor any other screen.
    EXPECT_EQ(G::pendingState, G::STATE_MENU);
}

TEST_F(Commands, ALanguageRebuildsTheMenusInItWithPlaySelected)
{
    choose(languages, 2);
    EXPECT_EQ(text(G::language), "de");
    EXPECT_EQ(text(G::text(5)), "de5");
    // The rebuild makes new nodes, so the fixture's main is now the old menu. The checks that
    // follow have to read G::mainMenu, and would prove nothing if both were the same node.
    ASSERT_NE(G::mainMenu, main);
    EXPECT_EQ(G::currentMenu, G::mainMenu);
    EXPECT_EQ(G::shownMenu(), G::mainMenu);
    EXPECT_EQ(G::mainMenu->getSelectedId(), G::CMD_PLAY);
    EXPECT_EQ(text(G::mainMenu->findById(G::CMD_PLAY)->label), "de3");
    // The old list slides out, the new main menu in.
    EXPECT_TRUE(G::slideOutPending);
    EXPECT_EQ(G::slideFromMenu, languages);
    EXPECT_EQ(G::slideToMenu, G::mainMenu);
    // An id past the languages is no language.
    choose(languages, 1);
    EXPECT_EQ(text(G::language), "en");
}

// The game's own options: the special effects toggle carries no command of its own.
TEST_F(Commands, TheGamesOptionsToggleTheirBitsAndSaveTheRecord)
{
    G::createMenus();
    const MenuPtr options = G::mainMenu->findById(G::CMD_OPTIONS);
    struct Case {
        int id;
        int bit;
    };
    // The special effects row has id 0 and is known only by its option bit. The volume row has bit
    // 0 because choosing it must change no option.
    const Case cases[] = { { 0, G::OPT_SPECIAL_FX }, { G::CMD_POINTER, G::OPT_POINTER },
        { G::CMD_FULLSCREEN, G::OPT_FULLSCREEN }, { G::CMD_SFX_VOLUME, 0 } };
    for (const Case& c : cases) {
        // The file is removed and muting set again for each case, so that what is checked
        // afterwards was done by this choice and not by an earlier one.
        std::filesystem::remove(folders.prefsPath());
        G::muted = true;
        int index = 0;
        for (MenuPtr child = options->firstChild; child != nullptr; child = child->next) {
            // Id 0 alone does not identify an item, so the bit is compared as well; for the other
            // rows the id is enough.
            if (child->id == c.id && (c.id != 0 || child->optionBit == c.bit))
                index = child->index;
        }
        const int before = G::options;
        choose(options, index);
        // The exclusive or leaves just the bits that changed, so this also fails when a second
        // option flips along with the expected one.
        EXPECT_EQ(G::options ^ before, c.bit) << c.id;
        EXPECT_TRUE(folders.prefsExists()) << c.id;
        EXPECT_EQ(G::muted, c.id != G::CMD_SFX_VOLUME) << c.id;
    }
}

} // namespace
TEST_F(Commands, ALanguageChangeDuringARunKeepsTheRunningLevel)
{
    G::gameMode = -1;
    G::newRun(3);
    G::startLevel(3);
    ASSERT_EQ(G::level, 3);
    choose(languages, 2);
    EXPECT_EQ(text(G::language), "de");
    EXPECT_EQ(text(G::text(0)), "de0");
    EXPECT_EQ(G::level, 3);
    // The level caption is composed from a text and the level number, so it has to be made again
    // in the new language while the number stays 3.
    EXPECT_EQ(text(G::messageText), "de" + std::to_string(Lang::TXT_LEVEL) + " 3");
    EXPECT_EQ(G::shownMenu(), G::mainMenu);

    // Back in play the level goes on.
    enterState(G::STATE_PLAY);
    passes(3);
    EXPECT_EQ(G::state, G::STATE_PLAY);
    EXPECT_EQ(G::level, 3);
}

// After a progress reset the level lists of both modes still offer level 1, and it starts.
TEST_F(Commands, AfterAProgressResetLevelOneIsPlayable)
{
    // The loop value is the item's position in the mode menu, not the value stored in gameMode.
    for (const int mode : { 1, 2 }) {
        G::highestLevelFirst = 3;
        G::highestLevelSecond = 3;
        // The reset control sits on the level indicator while the options are shown.
        showMenu(optionsMenu, 0);
        made->pointerPressed(250, 20);
        made->pointerReleased(250, 20);
        // The reset leaves -1, which is below level 1, so the first row must stay selectable
        // although the stored limit does not reach it.
        ASSERT_EQ(G::highestLevelFirst, -1);
        choose(play, mode);
        ASSERT_EQ(G::shownMenu(), levels);
        // The layout pass of the shown menu sets the level rows.
        G::updateMenuCommands();
        EXPECT_EQ(levels->findById(G::CMD_LEVEL_BASE + 1)->flags & Menu::MENU_FLAG_SKIP, 0) << mode;
        EXPECT_NE(levels->findById(G::CMD_LEVEL_BASE + 2)->flags & Menu::MENU_FLAG_SKIP, 0) << mode;
        choose(levels, 1);
        EXPECT_EQ(G::pendingState, G::STATE_SLIDE_OUT) << mode;
        EXPECT_EQ(G::selectedLevel, 1) << mode;
    }
}

TEST_F(Commands, TheOwnCursorFollowsThePointerBitThroughTogglesAndProgressResets)
{
    // The reset control sits on the level indicator while the options are shown.
    auto resetProgress = [&] {
        showMenu(optionsMenu, 0);
        made->pointerPressed(250, 20);
        made->pointerReleased(250, 20);
    };
    // The node is fetched once and used throughout, so its check mark has to be kept up to date in
    // place.
    const MenuPtr toggle = G::mainMenu->findById(G::CMD_POINTER);
    // Three things must agree after each step: the option bit, the cursor asked of the host and
    // the check mark on the item.
    auto agrees = [&](const char* step) {
        const bool on = (G::options & G::OPT_POINTER) != 0;
        EXPECT_EQ(ownCursorWanted, on ? 1 : 0) << step;
        EXPECT_EQ((toggle->flags & Menu::MENU_FLAG_CHECKED) != 0, on) << step;
    };
    for (const bool byDefault : { true, false }) {
        SCOPED_TRACE(byDefault ? "pointer on by default" : "pointer off by default");
        G::defaultOptions
            = byDefault ? G::DEFAULT_OPTIONS | G::OPT_POINTER : G::DEFAULT_OPTIONS & ~G::OPT_POINTER;
        choose(optionsMenu, 1);
        agrees("first toggle");
        // The reset shows something only when the option differs from its default. If the first
        // toggle landed on the default, a second one moves it away: with the pointer on by default
        // and off at the start, it goes on, then off, and the reset has to turn it on.
        if (((G::options & G::OPT_POINTER) != 0) == byDefault)
            choose(optionsMenu, 1);
        ASSERT_NE((G::options & G::OPT_POINTER) != 0, byDefault);
        resetProgress();
        EXPECT_EQ(G::options, G::defaultOptions);
        agrees("reset");
        // Starting from the default, one toggle has to give the opposite; a mark or cursor that
        // had missed the reset would show here.
        choose(optionsMenu, 1);
        EXPECT_NE((G::options & G::OPT_POINTER) != 0, byDefault);
        agrees("toggle after the reset");
    }
}
