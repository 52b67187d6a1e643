#include "game/shell/ShellTest.h"

using G = GameCanvas;

namespace {

class States : public ShellTest { };

} // namespace

TEST_F(States, SplashesRunTheirTimeOrAreSkippedThenLoadingOpensTheMenu)
{
    // The first tick still sees the time 0.
    pass();
    EXPECT_EQ(G::splashIndex, 0);
    EXPECT_EQ(G::splashEnd, G::SPLASH_TIME);
    passes(50);
    EXPECT_EQ(G::splashIndex, 0);
    passes(2);
    EXPECT_EQ(G::splashIndex, 1);
    tap(CODE_FIRE);
    EXPECT_EQ(G::state, G::STATE_LOADING);
    pass();
    pass();
    EXPECT_EQ(G::state, G::STATE_MENU);
}

TEST_F(States, AnEmptySplashListGoesStraightToLoading)
{
    G::settings->put(qcl::lang::DStringPtr("splashes"), qcl::lang::DStringPtr(""));
    G::splashCount = 0;
    pass();
    EXPECT_EQ(G::state, G::STATE_LOADING);
}

TEST_F(States, AWindowChosenInTheMenuWaitsForTheMenuToSlideOut)
{
    showMenu(main, 4);
    G::actionsDue = true;
    G::keyFire = 1;
    G::updateState();
    EXPECT_EQ(G::state, G::STATE_MENU);
    EXPECT_EQ(G::pendingState, G::STATE_TEXT);
    EXPECT_TRUE(G::slideOutPending);
    G::actionsDue = false;
    G::updateState();
    EXPECT_EQ(G::state, G::STATE_MENU);
    G::slideOutDone = true;
    G::updateState();
    EXPECT_EQ(G::state, G::STATE_TEXT);
    EXPECT_EQ(text(G::messageText), "en5");
    EXPECT_EQ(text(G::messageTitle),
        text(qcl::lang::ptrCast<qcl::lang::DStringPtr>(G::texts->data[Lang::TXT_ABOUT])));
}

TEST_F(States, EachStateLeavesOnItsTrigger)
{
    struct Case {
        int from;
        int code;
        bool transitionDone;
        int to;
    };
    const Case cases[] = {
        { G::STATE_PLAY, CODE_SOFT_RIGHT, false, G::STATE_MENU },
        { G::STATE_PLAY, CODE_SOFT_LEFT, false, G::STATE_LEVEL_INFO },
        { G::STATE_LEVEL_INFO, CODE_SOFT_RIGHT, false, G::STATE_PLAY },
        { G::STATE_LEVEL_INTRO, CODE_SOFT_RIGHT, false, G::STATE_LEVEL_INTRO },
        { G::STATE_LEVEL_INTRO, CODE_SOFT_LEFT, false, G::STATE_PLAY },
        { G::STATE_TEXT, CODE_SOFT_RIGHT, false, G::STATE_MENU },
        { G::STATE_SCORES, CODE_SOFT_LEFT, false, G::STATE_MENU },
        { G::STATE_GAME_OVER, CODE_SOFT_LEFT, false, G::STATE_GAME_END },
        { G::STATE_GAME_END, 0, false, G::STATE_GAME_END },
        { G::STATE_GAME_END, 0, true, G::STATE_MENU },
        { G::STATE_SLIDE_OUT, 0, true, G::STATE_SLIDE_IN },
        { G::STATE_SLIDE_IN, 0, true, G::STATE_LEVEL_INTRO },
    };
    for (const Case& c : cases) {
        enterState(c.from);
        G::slideOutDone = true;
        G::transitionDone = c.transitionDone;
        if (c.code != 0)
            press(c.code);
        pass();
        pass();
        pass();
        EXPECT_EQ(G::state, c.to) << c.from << " " << c.code;
        G::clearKeys();
        pass();
    }
}

TEST_F(States, TheGoalSoundWaitsForAQuietFieldAndTheSlideOutFollows)
{
    enterState(G::STATE_PLAY);
    G::levelComplete = true;
    G::floatingTexts->addElement(qcl::lang::DObjectPtr(new qcl::util::DVector()));
    pass();
    EXPECT_FALSE(G::goalSoundPlayed);
    G::floatingTexts->removeAllElements();
    const std::vector<int> sounds = effectsOf([&] { pass(); });
    EXPECT_EQ(sounds, (std::vector<int> { G::SOUND_GOAL }));
    EXPECT_EQ(G::state, G::STATE_PLAY);
    pass();
    EXPECT_EQ(G::state, G::STATE_SLIDE_OUT);
    EXPECT_EQ(G::transitionStart, -1);
}

TEST_F(States, TheDisplayModeFlipsTheFullscreenBitOutsideSplashAndLoading)
{
    displayModeRequest = 2;
    enterState(G::STATE_LOADING);
    G::loaded = false;
    G::updateState();
    EXPECT_EQ(G::options & G::OPT_FULLSCREEN, 0);
    showMenu(main, 0);
    G::updateState();
    EXPECT_NE(G::options & G::OPT_FULLSCREEN, 0);
    EXPECT_TRUE(folders.prefsExists());
    displayModeRequest = 1;
    G::updateState();
    EXPECT_EQ(G::options & G::OPT_FULLSCREEN, 0);
}
