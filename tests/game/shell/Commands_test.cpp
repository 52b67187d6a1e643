#include "game/shell/ShellTest.h"

using G = GameCanvas;

namespace {

class Commands : public ShellTest {
protected:
    // Carries out the selected item of the shown node in one menu step.
    void choose(const MenuPtr& shown, int selected)
    {
        showMenu(shown, selected);
        G::actionsDue = true;
        G::keyFire = 1;
        G::updateState();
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

    G::score = 500;
    choose(levels, 3);
    EXPECT_EQ(G::shownMenu(), question);
    EXPECT_EQ(G::currentMenu->getSelectedId(), G::CMD_LEVEL_NO);
    choose(question, 1);
    EXPECT_EQ(G::shownMenu(), levels);
}

TEST_F(Commands, TheSecondModeShowsTheLevelListFromItsFirstItem)
{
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
    EXPECT_EQ(displayModeRequest, 2);
    EXPECT_NE(G::options & G::OPT_FULLSCREEN, 0);
    choose(optionsMenu, 2);
    EXPECT_EQ(displayModeRequest, 1);
}

TEST_F(Commands, WindowsAndTheExitQuestionTakeTheirTexts)
{
    choose(main, 5);
    EXPECT_EQ(G::pendingState, G::STATE_TEXT);
    EXPECT_EQ(text(G::messageText), "en6");
    EXPECT_EQ(text(G::messageTitle), "en54");
    choose(main, 6);
    EXPECT_EQ(text(exitMenu->text), "en27");
    G::score = 10;
    choose(main, 6);
    EXPECT_EQ(text(exitMenu->text), "en102\n\nen27");
}

TEST_F(Commands, ExitYesSavesAndEndsInTheSameTick)
{
    showMenu(exitMenu, 0);
    G::slideOutDone = true;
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
    EXPECT_EQ(text(G::messageText), "de" + std::to_string(Lang::TXT_LEVEL) + " 3");
    EXPECT_EQ(G::shownMenu(), G::mainMenu);

    // Back in play the level goes on.
    enterState(G::STATE_PLAY);
    passes(3);
    EXPECT_EQ(G::state, G::STATE_PLAY);
    EXPECT_EQ(G::level, 3);
}

TEST_F(Commands, TheOwnCursorFollowsThePointerBitThroughTogglesAndProgressResets)
{
    // The reset control sits on the level indicator while the options are shown.
    auto resetProgress = [&] {
        showMenu(optionsMenu, 0);
        made->pointerPressed(250, 20);
        made->pointerReleased(250, 20);
    };
    const MenuPtr toggle = G::mainMenu->findById(G::CMD_POINTER);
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
        if (((G::options & G::OPT_POINTER) != 0) == byDefault)
            choose(optionsMenu, 1);
        ASSERT_NE((G::options & G::OPT_POINTER) != 0, byDefault);
        resetProgress();
        EXPECT_EQ(G::options, G::defaultOptions);
        agrees("reset");
        choose(optionsMenu, 1);
        EXPECT_NE((G::options & G::OPT_POINTER) != 0, byDefault);
        agrees("toggle after the reset");
    }
}
