#include <vector>

#include "game/GameDataBytes.h"
#include "game/shell/ShellTest.h"

using G = GameCanvas;

namespace {

class States : public ShellTest { };

// A level held for one second, without pieces: a ball rests in a cup of five stones that slides
// three cells right and back along the floor every 1.2 s, striking sparks off the ball twice a
// period for as long as it runs. The ball comes first: the first object's group, -1, also marks a
// broken body, whose balls collide with each other, and the cup's stones would link and pop.
const char* const STRIKING_LEVEL = "00 00 00 16 "
                                   // Shapes 0 and 1: one cell each, of the first and second colour.
                                   "00 00 00 05 01 01 00 01 00 "
                                   "00 00 00 05 01 01 00 02 00 "
                                   // Hold out 1 s; no pieces; two objects.
                                   "00 00 00 43 01 08 03 00 00 05 01 00 01 ff ff 00 00 00 02 "
                                   // The ball at (3, 9).
                                   "03 01 00 00 00 03 00 09 00 00 00 00 00 00 00 00 ff ff "
                                   // The cup of stones at (2, 9), its path [1200, 0, 0, 3, 0, 0, 0].
                                   "03 00 07 01 00 02 00 09 07 04 b0 00 00 03 00 00 00 00 00 00 "
                                   "06 01 00 01 01 01 01 02 03 02 00 01 ff ff";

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

// After the last level of either mode the slide-out ends the run: the game-over dialog comes and
// stays, and no level past the last one starts.
TEST_F(States, TheSlideOutAfterTheLastLevelEndsTheRun)
{
    G::ownClass = G::classRecord;
    G::readGameData();
    // The field the loading phase sets up: the level's balls lie in it, not in a world of no size.
    G::setWorld(8, 11, 1, 40, 4);
    for (const bool second : { false, true }) {
        G::gameMode = second ? 0 : -1;
        G::secondMode = second;
        const std::int32_t last = G::levelRecordCount() - (second ? G::LEVEL_LIMIT + 1 : 0);
        G::startLevel(last);
        enterState(G::STATE_PLAY);
        // The goal reached: the goal sound once the field is quiet (the level's moving stone may
        // have struck sparks), then the slide-out.
        G::score = G::goalScore;
        for (int i = 0; i < 200 && G::state == G::STATE_PLAY; ++i)
            pass();
        ASSERT_EQ(G::state, G::STATE_SLIDE_OUT) << second;
        G::transitionDone = true;
        passes(5);
        EXPECT_EQ(G::state, G::STATE_GAME_OVER) << second;
        EXPECT_EQ(G::level, last) << second;
        EXPECT_EQ(text(G::messageText), "en100") << second;
    }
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

TEST_F(States, ThePlayClockStartsAtTheFirstEntryIntoPlayAndStandsStillOutsideIt)
{
    G::playClockStarted = 0;
    enterState(G::STATE_LEVEL_INTRO);
    passes(5);
    // Confirmed in the intro window, which has slid out: this tick's state step enters play.
    G::slideOutDone = true;
    G::actionsDue = true;
    G::keyFire = 1;
    const std::int64_t entered = G::now;
    pass();
    ASSERT_EQ(G::state, G::STATE_PLAY);
    EXPECT_EQ(G::playClockStarted, 1);
    // The clock stays 0 for the first 150 ms of play; the steps see the previous tick's time.
    std::vector<std::int64_t> clockAt;
    for (int i = 0; i < 10; ++i) {
        pass();
        clockAt.push_back(G::gameTime);
    }
    EXPECT_EQ(clockAt, (std::vector<std::int64_t> { 0, 0, 0, 0, 0, 0, 0, 10, 30, 50 }));
    EXPECT_EQ(G::now - entered, 220);

    // Back to the menu for ten seconds, then resumed: the clock goes on from where it stood.
    G::actionsDue = true;
    G::actionBack = 1;
    pass();
    ASSERT_EQ(G::state, G::STATE_MENU);
    const std::int64_t stood = G::gameTime;
    EXPECT_EQ(stood, 70);
    passes(500);
    EXPECT_EQ(G::gameTime, stood);
    showMenu(main, 0);
    G::slideOutDone = true;
    G::actionsDue = true;
    G::keyFire = 1;
    pass();
    ASSERT_EQ(G::state, G::STATE_PLAY);
    pass();
    EXPECT_EQ(G::gameTime, stood + 20);
}

TEST_F(States, APauseHoldsTheMachineThenItsWindowReturnsToTheWindowBefore)
{
    enterState(G::STATE_TEXT);
    G::messageText = "caption";
    G::messageTitle = "body";
    pass();
    made->hideNotify();
    // Paused, the machine ignores a confirm.
    for (int i = 0; i < 3; ++i) {
        G::actionsDue = true;
        G::keyFire = 1;
        pass();
    }
    EXPECT_EQ(G::state, G::STATE_TEXT);
    made->showNotify();
    // The pause window waits for the text window to slide out.
    pass();
    EXPECT_EQ(G::pendingState, G::STATE_PAUSED);
    pass();
    EXPECT_EQ(G::state, G::STATE_PAUSED);
    EXPECT_EQ(G::previousState, G::STATE_TEXT);
    EXPECT_EQ(text(G::messageText), "en103");
    EXPECT_EQ(text(G::messageTitle), "en53");
    G::musicPending = false;
    passes(10);
    EXPECT_EQ(G::state, G::STATE_PAUSED) << "only a confirm leaves the pause";

    tap(CODE_FIRE);
    EXPECT_EQ(G::pendingState, G::STATE_TEXT);
    pass();
    EXPECT_EQ(G::state, G::STATE_TEXT);
    EXPECT_EQ(text(G::messageText), "caption");
    EXPECT_EQ(text(G::messageTitle), "body");
    EXPECT_TRUE(G::musicPending);
}

// Sparks that a level object keeps striking hold a reached goal only so long; what pops and
// fades out still holds it past that time.
TEST_F(States, AReachedGoalEndsTheLevelWhileAnObjectKeepsStrikingSparks)
{
    G::gameData = gameDataOf(bytesOfHex(STRIKING_LEVEL));
    G::setWorld(8, 11, 1, 40, 4);
    G::startLevel(1);
    enterState(G::STATE_PLAY);
    G::playClockBase = clock;
    while (G::goalReachedTime == -1 && G::gameTime < 2000)
        pass();
    // The first pass at one second of play.
    ASSERT_GE(G::goalReachedTime, 1000);
    ASSERT_LT(G::goalReachedTime, 1020);
    const std::int64_t bound = G::goalReachedTime + G::SETTLE_TIME_LIMIT;
    int strikes = 0;
    std::vector<int> sounds;
    while (G::state == G::STATE_PLAY && G::gameTime < bound + 1000) {
        // The field never goes quiet of itself.
        ASSERT_GT(G::debris->size(), 0) << "t " << G::gameTime;
        // A floating text from 100 ms before the limit to 500 ms after it.
        G::floatingTexts->removeAllElements();
        if (G::gameTime >= bound - 100 && G::gameTime < bound + 500)
            G::floatingTexts->addElement(qcl::lang::DObjectPtr(new qcl::util::DVector()));
        const int sparks = G::debris->size();
        const std::vector<int> played = effectsOf([&] { pass(); });
        sounds.insert(sounds.end(), played.begin(), played.end());
        strikes += G::debris->size() > sparks;
    }
    EXPECT_GE(strikes, 5);
    EXPECT_EQ(G::state, G::STATE_SLIDE_OUT);
    EXPECT_GE(G::gameTime, bound + 500);
    EXPECT_LE(G::gameTime, bound + 560);
    EXPECT_EQ(sounds, (std::vector<int> { G::SOUND_GOAL }));
    EXPECT_EQ(G::selectedLevel, 2);
}
