#include <filesystem>
#include <string>
#include <vector>

#include "game/shell/ShellTest.h"

using namespace qcl::lang;
using G = GameCanvas;

namespace {

std::string name()
{
    return G::playerName->toCString() != nullptr ? G::playerName->toCString() : "";
}

// The name entry after a result of 300 against list 0 of 500 to 100, returning to the menu.
class NameEntry : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        for (int i = 0; i < G::SCORE_ROWS; ++i)
            G::scores->data[i] = 500 - 100 * i;
        G::score = 300;
        ASSERT_TRUE(G::checkHighScore());
        G::state = G::STATE_NAME_ENTRY;
        G::returnState = G::STATE_MENU;
        G::playerName = "";
        G::keyboardText = G::KEYBOARD_UPPER;
        G::slideOutPending = false;
        std::filesystem::remove(folders.prefsPath());
    }

    // One step of the name entry with these actions due.
    static void step(int joyX, int joyY, bool fire, bool back = false)
    {
        G::actionsDue = true;
        G::joyX = joyX;
        G::joyY = joyY;
        G::keyFire = fire ? 1 : 0;
        G::actionSelect = 0;
        G::actionBack = back ? 1 : 0;
        G::updateNameEntry();
    }
};

TEST_F(NameEntry, PhysicalKeysTypeDeleteAndStopAtNineCharacters)
{
    for (char c : std::string("ab1 Z-?xyQ"))
        G::typeNameKey(c);
    EXPECT_EQ(name(), "ab1 Z-?xy");
    G::typeNameKey('<');
    EXPECT_EQ(name(), "ab1 Z-?x");
    G::typeNameKey('Q');
    EXPECT_EQ(name(), "ab1 Z-?xQ");
    for (int code :
        { static_cast<int>('^'), static_cast<int>('*'), static_cast<int>('_'), 0x00E9, -6, 0x10041 })
        G::typeNameKey(code);
    EXPECT_EQ(name(), "ab1 Z-?xQ");
    for (int i = 0; i < 12; ++i)
        G::typeNameKey('<');
    EXPECT_EQ(name(), "");
}

TEST_F(NameEntry, KeyboardKeysTypeDeleteAndCycleTheLayout)
{
    G::typeKeyboardKey(1);
    G::typeKeyboardKey(29);
    G::typeKeyboardKey(27);
    EXPECT_EQ(name(), "Q M");
    G::typeKeyboardKey(28);
    EXPECT_EQ(name(), "Q ");
    for (int expected : { 1, 2, 0 }) {
        G::typeKeyboardKey(20);
        EXPECT_EQ(G::keyboardLayout, expected);
    }
    EXPECT_EQ(name(), "Q ");
    for (int key : { 0, 30, -1 })
        G::typeKeyboardKey(key);
    EXPECT_EQ(name(), "Q ");
}

TEST_F(NameEntry, TheCursorMovesByRowsAndWrapsAtBothEnds)
{
    struct Case {
        int from, joyX, joyY, to;
    };
    const Case cases[] = {
        { 25, 0, 1, 0 },
        { 3, 0, -1, 29 },
        { 0, -1, 0, 29 },
        { 29, 1, 0, 0 },
        { 5, 1, 1, 15 },
    };
    for (const Case& c : cases) {
        G::keyboardCursor = c.from;
        step(c.joyX, c.joyY, false);
        EXPECT_EQ(G::keyboardCursor, c.to) << c.from;
        EXPECT_EQ(G::state, G::STATE_NAME_ENTRY);
    }
}

TEST_F(NameEntry, NothingMovesWithoutDueActionsOrWhileASlideOutIsPending)
{
    G::keyboardCursor = 4;
    G::actionsDue = false;
    G::joyX = 1;
    G::keyFire = 1;
    G::updateNameEntry();
    G::slideOutPending = true;
    step(1, 0, true);
    EXPECT_EQ(G::keyboardCursor, 4);
    EXPECT_EQ(name(), "");
}

TEST_F(NameEntry, FireOnAKeyTypesItsCharacter)
{
    G::keyboardCursor = 2;
    step(0, 0, true);
    EXPECT_EQ(name(), "W");
    EXPECT_EQ(G::hoverItem, 2);
    EXPECT_EQ(G::state, G::STATE_NAME_ENTRY);
}

TEST_F(NameEntry, ConfirmEntersTheNameSavesAndShowsTheScores)
{
    G::playerName = "ANNA";
    G::ballsRemoved = 7;
    G::keyboardCursor = G::ID_OK;
    step(0, 0, true);
    EXPECT_EQ(G::state, G::STATE_SCORES);
    EXPECT_EQ(G::scores->data[3], 300);
    EXPECT_EQ(G::scores->data[4], 200);
    EXPECT_STREQ(ptrCast<DStringPtr>(G::scoreNames->data[3])->toCString(), "ANNA");
    EXPECT_TRUE(folders.prefsExists());
    EXPECT_EQ(G::score, 0);
    EXPECT_EQ(G::ballsRemoved, 0);
    EXPECT_TRUE(G::slideOutPending);
    EXPECT_STREQ(G::messageText->toCString(), "en24");
}

// An empty name at confirm and the back action both leave without entering or saving.
TEST_F(NameEntry, AnEmptyConfirmAndBackLeaveWithoutEntering)
{
    for (bool back : { false, true }) {
        G::state = G::STATE_NAME_ENTRY;
        G::score = 300;
        G::playerName = back ? "ANNA" : "";
        G::keyboardCursor = G::ID_OK;
        step(0, 0, !back, back);
        EXPECT_EQ(G::state, G::STATE_MENU) << back;
        EXPECT_EQ(G::score, 0) << back;
        EXPECT_EQ(G::scores->data[3], 200) << back;
        EXPECT_FALSE(folders.prefsExists()) << back;
    }
}

// A run whose start asks for the name goes on to its slide-out when the entry is left, and a
// window opened later (the about text) closes back to the menu, not into another slide-out.
TEST_F(NameEntry, LeavingTheEntryBeforeARunUsesUpItsReturn)
{
    for (bool back : { false, true }) {
        G::slideOutPending = false;
        G::score = 300;
        G::gameMode = -1;
        G::newRun(3);
        ASSERT_EQ(G::state, G::STATE_NAME_ENTRY) << back;
        G::playerName = back ? "ANNA" : "";
        G::keyboardCursor = G::ID_OK;
        step(0, 0, !back, back);
        EXPECT_EQ(G::state, G::STATE_SLIDE_OUT) << back;
        enterState(G::STATE_TEXT);
        G::actionsDue = true;
        G::keyFire = 0;
        G::actionBack = 1;
        G::updateState();
        EXPECT_EQ(G::pendingState, G::STATE_MENU) << back;
    }
}

} // namespace

namespace {

// The name entry on screen as the renderer leaves it: the keyboard in the window box of 300 x 300
// at (10, 20) with its OK button of 80 x 40 at the bottom centre, and the right soft key
// captioned. Row 0 of the keys runs from x 18 in steps of 28 at y 38 to 68.
class NameEntryTouch : public NameEntry {
protected:
    void SetUp() override
    {
        NameEntry::SetUp();
        G::popupTextX = 10;
        G::popupTextY = 20;
        G::popupTextWidth = 300;
        G::popupTextHeight = 300;
        G::dialogButtonWidth = 80;
        G::dialogButtonHeight = 40;
        G::rightSoftkeyText = 21;
        G::pendingState = G::STATE_NAME_ENTRY;
        G::wasOutsidePlay = true;
    }

    static int keyX(int key) { return 18 + 28 * (key - 1) + 14; }

    std::vector<int> touch(int x, int y)
    {
        return effectsOf([&] {
            made->pointerPressed(x, y);
            made->pointerReleased(x, y);
        });
    }

    // The touch's keys are taken by the first pass and acted on by the second.
    void settle() { passes(3); }
};

constexpr int ROW_0_Y = 50;
constexpr int ENTRY_OK_X = 160;
constexpr int ENTRY_OK_Y = 300;

TEST_F(NameEntryTouch, TouchedKeysTypeAtOnceWithTheirClicksAndTakeTheCursor)
{
    ASSERT_EQ(G::hitTest(keyX(1), ROW_0_Y), G::TARGET_KEYBOARD);
    ASSERT_EQ(G::hoverItem, 1);
    EXPECT_EQ(touch(keyX(1), ROW_0_Y), (std::vector<int> { G::SOUND_PRESS, G::SOUND_RELEASE }));
    EXPECT_EQ(name(), "Q");
    EXPECT_EQ(G::keyboardCursor, 1);
    EXPECT_EQ(G::pointerKeys, 0);
    touch(keyX(2), ROW_0_Y);
    EXPECT_EQ(name(), "QW");
    // Pressed on one key and let go on the next: nothing is typed.
    made->pointerPressed(keyX(3), ROW_0_Y);
    EXPECT_EQ(
        effectsOf([&] { made->pointerDragged(keyX(4), ROW_0_Y); }), (std::vector<int> { G::SOUND_RELEASE }));
    made->pointerReleased(keyX(4), ROW_0_Y);
    // Beside the keys: no click, no key.
    EXPECT_TRUE(touch(5, 5).empty());
    settle();
    EXPECT_EQ(name(), "QW");
    EXPECT_EQ(G::state, G::STATE_NAME_ENTRY);
}

// The cursor stands on a character key: touching OK moves it there, so the fire confirms.
TEST_F(NameEntryTouch, TouchingOkConfirmsTheName)
{
    G::playerName = "ANNA";
    G::keyboardCursor = 5;
    ASSERT_EQ(G::hitTest(ENTRY_OK_X, ENTRY_OK_Y), G::TARGET_KEYBOARD);
    ASSERT_EQ(G::hoverItem, G::ID_OK);
    touch(ENTRY_OK_X, ENTRY_OK_Y);
    EXPECT_EQ(G::pointerKeys, G::KEY_FIRE);
    EXPECT_EQ(G::keyboardCursor, G::ID_OK);
    settle();
    EXPECT_EQ(name(), "ANNA");
    EXPECT_EQ(G::scores->data[3], 300);
    EXPECT_STREQ(ptrCast<DStringPtr>(G::scoreNames->data[3])->toCString(), "ANNA");
    EXPECT_TRUE(folders.prefsExists());
    EXPECT_EQ(G::state, G::STATE_SCORES);
}

// The back soft key, touched or pressed, is the back action: nothing is entered or saved.
TEST_F(NameEntryTouch, TheBackSoftKeyLeavesWithoutEntering)
{
    for (bool touched : { true, false }) {
        SCOPED_TRACE(touched ? "touched" : "pressed");
        enterState(G::STATE_NAME_ENTRY);
        G::score = 300;
        G::playerName = "ANNA";
        if (touched) {
            touch(290, 460);
            EXPECT_EQ(G::pointerKeys, G::KEY_SOFT_RIGHT);
            settle();
        } else {
            tap(CODE_SOFT_RIGHT);
            pass();
        }
        EXPECT_EQ(G::state, G::STATE_MENU);
        EXPECT_EQ(G::score, 0);
        EXPECT_EQ(name(), "ANNA");
        EXPECT_EQ(G::scores->data[3], 200);
        EXPECT_FALSE(folders.prefsExists());
    }
}

// Character keys type by their code, the digits too, which steer outside the name entry; keys
// that carry key bits do not type, nor does anything while such a key is held.
TEST_F(NameEntryTouch, PhysicalKeysTypeByTheirCodes)
{
    for (char c : std::string("An#2 4568")) {
        press(c);
        release(c);
    }
    EXPECT_EQ(name(), "An#2 4568");
    G::playerName = "";
    for (int code : { CODE_FIRE, CODE_LEFT, CODE_UP }) {
        press(code);
        release(code);
    }
    press(CODE_LEFT);
    press('x');
    release('x');
    release(CODE_LEFT);
    EXPECT_EQ(name(), "");
    press('x');
    EXPECT_EQ(name(), "x");
}

} // namespace
