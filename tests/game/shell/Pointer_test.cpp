/*
 * Feeds press, drag and release points to the canvas and checks the outcome at each stage. A point
 * is first resolved to a target, a release on the pressed target leaves key bits in pointerKeys,
 * and a following host pass turns those bits into actions. The canvas state is static, so the
 * fixtures write captions, window box and button sizes straight into it instead of drawing a
 * frame. The tests depend on that order: state and geometry first, then the touch, then the
 * passes.
 */
#include <vector>

#include "game/shell/ShellTest.h"

using G = GameCanvas;

namespace {

// Play state with both soft keys captioned. The values 1 and 2 matter here only in not being -1,
// which would take the key away.
class Pointer : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        enterState(G::STATE_PLAY);
        G::leftSoftkeyText = 1;
        G::rightSoftkeyText = 2;
    }
};

// The key points lie inside the soft-key boxes; the left one spans x 0 to 60 and y 440 to 480. The
// field point is clear of both.
constexpr int LEFT_KEY_X = 30;
constexpr int KEY_Y = 460;
constexpr int RIGHT_KEY_X = 290;
constexpr int FIELD_X = 160;
constexpr int FIELD_Y = 200;

} // namespace

TEST_F(Pointer, NothingIsHoveredOrPressedBeforeTheFirstTouch)
{
    EXPECT_EQ(G::hoverItem, -1);
    EXPECT_EQ(G::pressedItem, -1);
    // So the first press and drag on the field is a drag, not a tap.
    made->pointerPressed(FIELD_X, FIELD_Y);
    // The press alone sets dragging, so the flag does not tell a drag from a tap. The move of 5
    // pixels does: without it the release would leave the fire key, as in the next test.
    EXPECT_TRUE(G::dragging);
    made->pointerDragged(FIELD_X + 5, FIELD_Y);
    made->pointerReleased(FIELD_X + 5, FIELD_Y);
    EXPECT_EQ(G::pointerKeys, 0);
    EXPECT_FALSE(G::dragging);
}

TEST_F(Pointer, ATapOnTheFieldIsFireOnTheNextTick)
{
    made->pointerPressed(FIELD_X, FIELD_Y);
    made->pointerReleased(FIELD_X, FIELD_Y);
    EXPECT_EQ(G::pointerKeys, G::KEY_FIRE);
    pass();
    EXPECT_EQ(G::keyFire, 1);
    EXPECT_TRUE(G::actionsDue);
}

TEST_F(Pointer, OffAndBackOnTheSoftKeyClicksEachWayAndFires)
{
    std::vector<int> sounds = effectsOf([&] { made->pointerPressed(LEFT_KEY_X, KEY_Y); });
    EXPECT_EQ(sounds, (std::vector<int> { G::SOUND_PRESS }));
    EXPECT_TRUE(G::leftSoftkeyDown);
    sounds = effectsOf([&] { made->pointerDragged(FIELD_X, FIELD_Y); });
    EXPECT_EQ(sounds, (std::vector<int> { G::SOUND_RELEASE }));
    // The first event back on the key still reads as off.
    sounds = effectsOf([&] { made->pointerDragged(LEFT_KEY_X, KEY_Y); });
    EXPECT_TRUE(sounds.empty());
    // One pixel further on, a second event on the key is needed to bring the press click back.
    sounds = effectsOf([&] { made->pointerDragged(LEFT_KEY_X + 1, KEY_Y); });
    EXPECT_EQ(sounds, (std::vector<int> { G::SOUND_PRESS }));
    sounds = effectsOf([&] { made->pointerReleased(LEFT_KEY_X + 1, KEY_Y); });
    EXPECT_EQ(sounds, (std::vector<int> { G::SOUND_RELEASE }));
    EXPECT_EQ(G::pointerKeys, G::KEY_SOFT_LEFT);
    pass();
    EXPECT_EQ(G::actionSelect, 1);
}

TEST_F(Pointer, AReleaseOnAnotherTargetFiresNothing)
{
    made->pointerPressed(LEFT_KEY_X, KEY_Y);
    // The right key has a caption too, so the release does hit a key, just not the pressed one.
    made->pointerDragged(RIGHT_KEY_X, KEY_Y);
    made->pointerReleased(RIGHT_KEY_X, KEY_Y);
    EXPECT_EQ(G::pointerKeys, 0);
    EXPECT_EQ(G::pointerTarget, -1);
    EXPECT_EQ(G::pressedItem, -1);
}

TEST_F(Pointer, TheOnScreenSoftKeysKeepTheirActionsWhenTheKeysAreSwapped)
{
    G::swapSoftkeys = true;
    made->pointerPressed(LEFT_KEY_X, KEY_Y);
    made->pointerReleased(LEFT_KEY_X, KEY_Y);
    pass();
    EXPECT_EQ(G::actionSelect, 1);
    EXPECT_EQ(G::actionBack, 0);
    // A pass without a touch parts the two taps, so that the second one acts on its first pass.
    pass();
    made->pointerPressed(RIGHT_KEY_X, KEY_Y);
    made->pointerReleased(RIGHT_KEY_X, KEY_Y);
    pass();
    EXPECT_EQ(G::actionBack, 1);
}

TEST_F(Pointer, TargetsFollowTheCaptionsTheIndicatorsAndTheState)
{
    struct Case {
        int state;
        int leftCaption;
        int x;
        int y;
        int target;
    };
    // The box of a soft key includes its edges: 0,440 and 60,480 hit, 61,480 misses. The last
    // three cases share one point, which only the state turns into dialog, keyboard or field.
    const Case cases[] = {
        { G::STATE_PLAY, 1, LEFT_KEY_X, KEY_Y, G::TARGET_SOFT_LEFT },
        // A key without a caption is not there: the field lies under it.
        { G::STATE_PLAY, -1, LEFT_KEY_X, 420, G::TARGET_PLAY_FIELD },
        { G::STATE_PLAY, -1, LEFT_KEY_X, KEY_Y, G::TARGET_NONE },
        { G::STATE_PLAY, 1, 0, 440, G::TARGET_SOFT_LEFT },
        { G::STATE_PLAY, 1, 60, 480, G::TARGET_SOFT_LEFT },
        { G::STATE_PLAY, 1, 61, 480, G::TARGET_NONE },
        { G::STATE_TEXT, -1, FIELD_X, FIELD_Y, G::TARGET_DIALOG },
        { G::STATE_NAME_ENTRY, -1, FIELD_X, FIELD_Y, G::TARGET_KEYBOARD },
        { G::STATE_MENU, -1, FIELD_X, FIELD_Y, G::TARGET_PLAY_FIELD },
    };
    for (const Case& c : cases) {
        enterState(c.state);
        // Set after the state is entered, so that the caption of the case is the one in force.
        G::leftSoftkeyText = c.leftCaption;
        EXPECT_EQ(G::hitTest(c.x, c.y), c.target) << c.state << " " << c.x << "," << c.y;
    }
}

TEST_F(Pointer, IndicatorSlotsWithoutARectangleHitNothing)
{
    EXPECT_TRUE(G::hitIndicator(G::rightSoftkeyIndicator, RIGHT_KEY_X, KEY_Y));
    // With edges counted as inside, 0,0 would hit a rectangle of four zeros, so this point also
    // catches an empty slot taken for a real one.
    for (int slot : { -1, 10, 11, 1000 })
        EXPECT_FALSE(G::hitIndicator(slot, 0, 0)) << slot;
    // The right key is found through its slot number: moved to a slot without a rectangle, it
    // cannot be hit although its caption is still set.
    G::rightSoftkeyIndicator = 12;
    EXPECT_EQ(G::hitTest(RIGHT_KEY_X, KEY_Y), G::TARGET_NONE);
    G::indicatorRects = nullptr;
    EXPECT_FALSE(G::hitIndicator(0, 1, 1));
}

TEST_F(Pointer, PressesDuringAMenuSlideAreDropped)
{
    showMenu(main, 0);
    G::slideRunning = true;
    // A marker value: an accepted press would overwrite it with 30.
    G::pointerX = 7;
    made->pointerPressed(LEFT_KEY_X, KEY_Y);
    EXPECT_EQ(G::pointerX, 7);
    EXPECT_EQ(G::pointerDown, 0);
    made->pointerReleased(LEFT_KEY_X, KEY_Y);
    EXPECT_EQ(G::pointerKeys, 0);
}

TEST_F(Pointer, TheResetControlResetsTheProgressAndTheOwnCursor)
{
    // The reset control can be hit only while the options are shown.
    showMenu(optionsMenu, 0);
    G::options |= G::OPT_POINTER;
    ownCursorWanted = 1;
    G::level = 3;
    made->pointerPressed(250, 20);
    EXPECT_EQ(G::pointerTarget, G::TARGET_RESET);
    made->pointerReleased(250, 20);
    EXPECT_EQ(G::options, G::defaultOptions);
    // Compared with the options as they are after the reset, so the check holds whether or not the
    // defaults include the pointer bit.
    EXPECT_EQ(ownCursorWanted, (G::options & G::OPT_POINTER) != 0 ? 1 : 0);
    EXPECT_TRUE(G::redrawBackground);
}

TEST_F(Pointer, AFieldPressInTheSecondModeAnchorsTheDrag)
{
    G::secondMode = true;
    made->pointerPressed(FIELD_X, FIELD_Y);
    // The anchor is the press point itself, set before any drag event, and no particle is held
    // yet.
    EXPECT_EQ(G::dragAnchorX, FIELD_X);
    EXPECT_EQ(G::dragAnchorY, FIELD_Y);
    EXPECT_EQ(G::draggedParticle, -1);
    EXPECT_EQ(G::pointerDown, 1);
}

namespace {

// A score page in its window of 300 x 200 at (10, 100), its OK control of 80 x 40 at the bottom
// centre (x 120 to 200, y 260 to 300).
class WindowTouch : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        enterState(G::STATE_SCORES);
        G::returnState = G::STATE_MENU;
        // The button box follows from these: x is 10 + (300 - 80) / 2 = 120, y is 100 + 200 - 40 =
        // 260.
        G::popupX = 10;
        G::popupY = 100;
        G::popupWidth = 300;
        G::popupHeight = 200;
        G::dialogButtonWidth = 80;
        G::dialogButtonHeight = 40;
        G::pageCount = 1;
    }
};

constexpr int POINTER_OK_X = 160;
constexpr int POINTER_OK_Y = 280;

TEST_F(WindowTouch, TappingOkClicksAndClosesTheWindow)
{
    // Checked first, so that a wrong layout fails here and not as a missing click further down.
    ASSERT_EQ(G::hitTest(POINTER_OK_X, POINTER_OK_Y), G::TARGET_DIALOG);
    ASSERT_EQ(G::hoverItem, G::ID_OK);
    EXPECT_EQ(effectsOf([&] { made->pointerPressed(POINTER_OK_X, POINTER_OK_Y); }),
        (std::vector<int> { G::SOUND_PRESS }));
    EXPECT_EQ(effectsOf([&] { made->pointerReleased(POINTER_OK_X, POINTER_OK_Y); }),
        (std::vector<int> { G::SOUND_RELEASE }));
    EXPECT_EQ(G::pointerKeys, G::KEY_FIRE);
    passes(4);
    EXPECT_EQ(G::state, G::STATE_MENU);
}

// Pressed beside the controls, or on OK and let go beside it: silent where nothing was hit, and
// the window stays.
TEST_F(WindowTouch, TouchesThatEndOffOkLeaveTheWindowOpen)
{
    std::vector<int> sounds = effectsOf([&] {
        // Height 200 is inside the window, which spans 100 to 300, but above the button at 260.
        made->pointerPressed(POINTER_OK_X, 200);
        made->pointerReleased(POINTER_OK_X, 200);
    });
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(G::pointerKeys, 0);
    sounds = effectsOf([&] {
        made->pointerPressed(POINTER_OK_X, POINTER_OK_Y);
        made->pointerDragged(POINTER_OK_X, 200);
        made->pointerReleased(POINTER_OK_X, 200);
    });
    // Leaving the button and letting go beside it give one release click together, not two.
    EXPECT_EQ(sounds, (std::vector<int> { G::SOUND_PRESS, G::SOUND_RELEASE }));
    EXPECT_EQ(G::pointerKeys, 0);
    // As many passes as the OK test needs to close the window, so a late close would show here.
    passes(4);
    EXPECT_EQ(G::state, G::STATE_SCORES);
}

} // namespace
