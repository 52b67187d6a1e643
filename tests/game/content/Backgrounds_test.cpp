/*
 * Checks the arithmetic behind the background without reading a pixel: where the play backdrop
 * sits, how long a fade lasts and which states show the play backdrop. The tests use static fields
 * of GameCanvas both as inputs and as results, since playBackdropY and updateBackgroundFade also
 * change the state they work from. Repeated calls within a test therefore depend on their order.
 */
#include <cstdint>

#include "game/GameCanvas.h"
#include "game/GameTestUnits.h"

namespace {

// A view 480 pixels high at the origin: the play backdrop rests at -32 and slides down to 34.
class BackdropMotion : public GameUnitsTest {
protected:
    void SetUp() override
    {
        GameUnitsTest::SetUp();
        GameCanvas::viewY = 0;
        GameCanvas::viewHeight = 480;
        GameCanvas::transitionTime = 500;
    }
};

// The view's height less 512, 480 - 512 = -32, so that the lower edge of a backdrop 512 high meets
// the view's.
constexpr int REST = -32;
constexpr int LOW = 34;

} // namespace

// The way is 66 pixels, covered in proportion to the elapsed part of 500 ms. At 250 that is 33, so
// sliding in gives 34 - 33 = 1 and sliding out -32 + 33 = 1. With showSelectedLevel set, a slide
// out is already low at 250.
TEST_F(BackdropMotion, SlidesMoveThePlayBackdropBetweenRestAndLow)
{
    struct Case {
        std::int32_t state;
        bool showSelectedLevel;
        std::int64_t elapsed;
        std::int32_t y;
    };
    const Case cases[] = {
        { GameCanvas::STATE_SLIDE_IN, false, 0, LOW },
        { GameCanvas::STATE_SLIDE_IN, false, 250, 1 },
        { GameCanvas::STATE_SLIDE_IN, false, 500, REST },
        { GameCanvas::STATE_SLIDE_OUT, false, 0, REST },
        { GameCanvas::STATE_SLIDE_OUT, false, 250, -32 + 33 },
        { GameCanvas::STATE_SLIDE_OUT, false, 500, LOW },
        { GameCanvas::STATE_SLIDE_OUT, true, 250, LOW },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        GameCanvas::state = c.state;
        GameCanvas::showSelectedLevel = c.showSelectedLevel;
        GameCanvas::transitionElapsed = c.elapsed;
        EXPECT_EQ(GameCanvas::playBackdropY(), c.y);
    }
}

// Elapsed time cannot be divided by a length of 0, so such a slide counts as finished.
TEST_F(BackdropMotion, ASlideOfNoLengthIsDone)
{
    GameCanvas::state = GameCanvas::STATE_SLIDE_IN;
    GameCanvas::transitionTime = 0;
    GameCanvas::transitionElapsed = 100;

    EXPECT_EQ(GameCanvas::playBackdropY(), REST);
}

TEST_F(BackdropMotion, AnImpactBouncesTheBackdropForOneSecond)
{
    GameCanvas::state = GameCanvas::STATE_PLAY;
    GameCanvas::bumpStrength = 200;
    // -1 marks an impact whose end is not set yet; the first call to playBackdropY sets it to
    // gameTime + 1000.
    GameCanvas::bumpEndTime = -1;
    GameCanvas::gameTime = 5000;

    EXPECT_EQ(GameCanvas::playBackdropY(), REST + 16);
    EXPECT_EQ(GameCanvas::bumpEndTime, 6000);
    GameCanvas::gameTime = 5500;
    // Half the second is left, and with it half of the first 16 pixels.
    EXPECT_EQ(GameCanvas::playBackdropY(), REST + 8);
    GameCanvas::gameTime = 6000;
    EXPECT_EQ(GameCanvas::playBackdropY(), REST);
    // The end itself still belongs to the bounce; the strength is cleared one millisecond later.
    EXPECT_EQ(GameCanvas::bumpStrength, 200);
    GameCanvas::gameTime = 6001;
    EXPECT_EQ(GameCanvas::playBackdropY(), REST);
    EXPECT_EQ(GameCanvas::bumpStrength, 0);
}

TEST_F(BackdropMotion, ABounceEndTooFarAheadOrClearedDoesNotMove)
{
    GameCanvas::state = GameCanvas::STATE_LEVEL_INFO;
    GameCanvas::gameTime = 5000;
    GameCanvas::bumpStrength = 9;
    // An end 2000 ms ahead is further than a bounce lasts, so the call drops the bounce and clears
    // its strength.
    GameCanvas::bumpEndTime = 7000;
    EXPECT_EQ(GameCanvas::playBackdropY(), REST);
    EXPECT_EQ(GameCanvas::bumpStrength, 0);
    GameCanvas::bumpEndTime = 0;
    GameCanvas::gameTime = 0;
    EXPECT_EQ(GameCanvas::playBackdropY(), REST);
}

TEST_F(BackdropMotion, ANewBackdropFadesInOverHalfASecond)
{
    // Any two different indices will do, since nothing is drawn.
    GameCanvas::previousBackgroundIndex = 3;
    GameCanvas::backgroundIndex = 5;
    GameCanvas::now = 1000;
    GameCanvas::updateBackgroundFade();
    EXPECT_EQ(GameCanvas::backgroundFadeEnd, 1500);
    EXPECT_EQ(GameCanvas::previousBackgroundIndex, 3);

    GameCanvas::now = 1500;
    GameCanvas::updateBackgroundFade();
    EXPECT_EQ(GameCanvas::previousBackgroundIndex, 3) << "the last moment still fades";

    GameCanvas::now = 1501;
    GameCanvas::updateBackgroundFade();
    EXPECT_EQ(GameCanvas::backgroundFadeEnd, 0);
    EXPECT_EQ(GameCanvas::previousBackgroundIndex, 5);
}

TEST_F(BackdropMotion, AFadeEndingFarAheadIsOver)
{
    GameCanvas::previousBackgroundIndex = 3;
    GameCanvas::backgroundIndex = 5;
    // A fade lasts 500 ms, so an end 8000 ms ahead cannot belong to one running now. It is closed
    // at once instead of holding the old backdrop.
    GameCanvas::backgroundFadeEnd = 9000;
    GameCanvas::now = 1000;

    GameCanvas::updateBackgroundFade();

    EXPECT_EQ(GameCanvas::backgroundFadeEnd, 0);
    EXPECT_EQ(GameCanvas::previousBackgroundIndex, 5);
}

TEST_F(BackdropMotion, OnlyTheSevenPlayStatesShowThePlayBackdrop)
{
    const std::int32_t play[] = { GameCanvas::STATE_PLAY, GameCanvas::STATE_LEVEL_INFO,
        GameCanvas::STATE_GAME_OVER, GameCanvas::STATE_PAUSED, GameCanvas::STATE_LEVEL_INTRO,
        GameCanvas::STATE_SLIDE_IN, GameCanvas::STATE_SLIDE_OUT };
    // A new state has to be added to one of the two lists by hand, as the loops test just what is
    // listed.
    const std::int32_t other[] = { GameCanvas::STATE_MENU, GameCanvas::STATE_TEXT, GameCanvas::STATE_SCORES,
        GameCanvas::STATE_NAME_ENTRY, GameCanvas::STATE_GAME_END, GameCanvas::STATE_EXIT,
        GameCanvas::STATE_LOADING, GameCanvas::STATE_SPLASH };
    for (std::int32_t s : play)
        EXPECT_TRUE(GameCanvas::isPlayScreen(s)) << s;
    for (std::int32_t s : other)
        EXPECT_FALSE(GameCanvas::isPlayScreen(s)) << s;
}
