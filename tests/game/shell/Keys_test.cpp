/*
 * Checks the way from raw key codes to actions. Presses and releases change the bits in keyState,
 * key processing turns these into flags such as actionsDue, keyFire and joyX, and the following
 * tick acts on the flags. In play a press is due at once, while in menus and windows it first arms
 * an item and fires when let go. Time is simulated by the length given to pass(), which lets the
 * tests count repeats exactly.
 */
#include <vector>

#include "game/shell/ShellTest.h"

using G = GameCanvas;

namespace {

class Keys : public ShellTest { };

// The times (as the key processing sees them) of the ticks whose actions were due.
template <class Test> std::vector<std::int64_t> firings(Test& test, int count)
{
    std::vector<std::int64_t> times;
    for (int i = 0; i < count; ++i) {
        // The clock is read before the pass because the pass moves it on; read afterwards, each
        // time would be one step late.
        const std::int64_t seen = G::now;
        test.pass(10);
        if (G::actionsDue)
            times.push_back(seen);
    }
    return times;
}

} // namespace

TEST_F(Keys, AHeldArrowFiresAtOnceThenAfter350MsThenEvery100Ms)
{
    enterState(G::STATE_PLAY);
    pass(10);
    const std::int64_t start = G::now;
    press(CODE_RIGHT);
    // Sixty ticks of 10 ms see the times from 0 to 590 ms after the press, so the repeat at 550 is
    // the last one and the next, at 650, falls outside.
    const std::vector<std::int64_t> times = firings(*this, 60);
    EXPECT_EQ(times, (std::vector<std::int64_t> { start, start + 350, start + 450, start + 550 }));
    EXPECT_EQ(G::joyX, 1);
}

TEST_F(Keys, FireHeldAloneFiresOnceThenOnlyAfterTenSeconds)
{
    enterState(G::STATE_PLAY);
    pass(10);
    const std::int64_t start = G::now;
    press(CODE_FIRE);
    // The 1100 ticks reach 10990 ms, just far enough to show the one late repeat at 10000.
    const std::vector<std::int64_t> times = firings(*this, 1100);
    EXPECT_EQ(times, (std::vector<std::int64_t> { start, start + 10000 }));
    // The flag is still 1 on a tick that is not due, so keyFire alone does not mean a new action;
    // actionsDue has to be read with it.
    EXPECT_EQ(G::keyFire, 1);
    EXPECT_FALSE(G::keyRepeats);
}

TEST_F(Keys, SoftKeysAreRecordedOnlyBesideFireAndWinOverIt)
{
    struct Case {
        int held;
        int code;
        bool swapped;
        int keys;
    };
    // A held direction keeps the soft key out, and '6' counts as one because it maps to right.
    // Held fire gives way instead: its bit is replaced, leaving only the soft key.
    const Case cases[] = {
        { CODE_UP, CODE_SOFT_LEFT, false, G::KEY_UP },
        { CODE_FIRE, CODE_SOFT_LEFT, false, G::KEY_SOFT_LEFT },
        { 0, CODE_SOFT_RIGHT, false, G::KEY_SOFT_RIGHT },
        { '6', CODE_SOFT_RIGHT, false, G::KEY_RIGHT },
    };
    for (const Case& c : cases) {
        // The keys of a case are never released, so their bits have to be cleared here before the
        // next one.
        G::keyState = 0;
        if (c.held != 0)
            press(c.held);
        press(c.code);
        EXPECT_EQ(G::keyState, c.keys) << c.held << " " << c.code;
    }
}

TEST_F(Keys, EachSoftKeyGivesItsActionAndSwappingExchangesThem)
{
    struct Case {
        int code;
        bool swapped;
        int select;
        int back;
    };
    const Case cases[] = {
        { CODE_SOFT_LEFT, false, 1, 0 },
        { CODE_SOFT_RIGHT, false, 0, 1 },
        { CODE_SOFT_LEFT, true, 0, 1 },
        { CODE_SOFT_RIGHT, true, 1, 0 },
    };
    enterState(G::STATE_GAME_OVER);
    for (const Case& c : cases) {
        G::swapSoftkeys = c.swapped;
        press(c.code);
        G::processKeys();
        EXPECT_EQ(G::actionSelect, c.select) << c.code << " " << c.swapped;
        EXPECT_EQ(G::actionBack, c.back) << c.code << " " << c.swapped;
        // No release is sent either; the two extra runs let the soft key lapse, so that the next
        // case starts with a fresh press.
        G::processKeys();
        G::processKeys();
    }
}

TEST_F(Keys, ASoftKeyActsOnOneTickEvenWhenNeverReleased)
{
    enterState(G::STATE_PLAY);
    pass();
    press(CODE_SOFT_LEFT);
    int selects = 0;
    // Thirty ticks of 50 ms make 1500 ms, well past the 350 ms after which a held arrow starts to
    // repeat, so a soft key that repeated would be counted more than once.
    for (int i = 0; i < 30; ++i) {
        pass(50);
        selects += G::actionsDue && G::actionSelect != 0 ? 1 : 0;
    }
    EXPECT_EQ(selects, 1);
}

// A key pressed and let go between two ticks acts once, as if held for one tick: in play, in the
// menus (moving, and arming then firing) and on the soft keys.
TEST_F(Keys, AKeyPressedAndLetGoBetweenTwoTicksActsOnce)
{
    enterState(G::STATE_PLAY);
    pass();
    int moves = 0;
    press(CODE_RIGHT);
    release(CODE_RIGHT);
    for (int i = 0; i < 30; ++i) {
        pass();
        moves += G::actionsDue && G::joyX == 1 ? 1 : 0;
    }
    EXPECT_EQ(moves, 1);

    showMenu(main, 2);
    pass();
    press(CODE_DOWN);
    release(CODE_DOWN);
    passes(30);
    // One step down from item 2 gives 3; a key still taken as held over the thirty passes would
    // have moved further.
    EXPECT_EQ(main->selectedIndex, 3);
    G::currentMenu->selectById(G::CMD_ABOUT);
    press(CODE_FIRE);
    release(CODE_FIRE);
    pass();
    // The key is already up, yet the first pass treats it as held and arms the item. Only a later
    // pass sees it let go and fires.
    EXPECT_TRUE(G::keyPressArmed);
    passes(3);
    EXPECT_EQ(G::state, G::STATE_TEXT);

    // The right soft key is the back action here, so it closes the window again.
    press(CODE_SOFT_RIGHT);
    release(CODE_SOFT_RIGHT);
    passes(3);
    EXPECT_EQ(G::state, G::STATE_MENU);
}

TEST_F(Keys, AMenuKeyPressArmsTheSelectedItemAndFiresWhenLetGo)
{
    showMenu(main, 4);
    pass();
    std::vector<int> sounds = effectsOf([&] {
        press(CODE_FIRE);
        pass();
    });
    EXPECT_EQ(sounds, (std::vector<int> { G::SOUND_PRESS }));
    EXPECT_TRUE(G::keyPressArmed);
    EXPECT_FALSE(G::actionsDue);
    EXPECT_EQ(Menu::pressedIndex, 4);
    EXPECT_EQ(G::pressedItem, 4);
    // Holding the key for another tick must not carry out the item; only the release does.
    pass();
    EXPECT_EQ(G::state, G::STATE_MENU);

    sounds = effectsOf([&] {
        release(CODE_FIRE);
        pass();
    });
    EXPECT_EQ(sounds, (std::vector<int> { G::SOUND_RELEASE }));
    EXPECT_FALSE(G::keyPressArmed);
    EXPECT_TRUE(G::actionsDue);
    EXPECT_EQ(G::keyFire, 1);
    // The value -1 means that no item is drawn as pressed any more.
    EXPECT_EQ(Menu::pressedIndex, -1);
    // The next step carries out the about item; the window waits for the menu's slide-out.
    pass();
    pass();
    EXPECT_EQ(G::state, G::STATE_TEXT);
}

TEST_F(Keys, LeftAndRightArmOnlyInAWindowOfSeveralPages)
{
    struct Case {
        int state;
        int pages;
        bool arms;
    };
    // Both conditions are needed: the text window with three pages arms, but not with one page,
    // and three pages do nothing in the other states.
    const Case cases[] = {
        { G::STATE_TEXT, 1, false },
        { G::STATE_TEXT, 3, true },
        { G::STATE_NAME_ENTRY, 3, false },
        { G::STATE_MENU, 3, false },
    };
    for (const Case& c : cases) {
        // These statics outlive a case. An old armed press or old previous keys could keep the
        // next press from counting as new.
        G::keyPressArmed = false;
        G::armedAction = 0;
        G::previousKeys = 0;
        enterState(c.state);
        // The count is set after the state is entered, so that entering cannot replace it.
        G::pageCount = c.pages;
        press(CODE_RIGHT);
        G::processKeys();
        EXPECT_EQ(G::keyPressArmed, c.arms) << c.state << " " << c.pages;
        release(CODE_RIGHT);
        G::processKeys();
    }
}

TEST_F(Keys, ARightPressTurnsAPagedWindowWhenLetGo)
{
    enterState(G::STATE_TEXT);
    G::pageCount = 3;
    G::pageIndex = 0;
    pass();
    press(CODE_RIGHT);
    pass();
    EXPECT_EQ(G::pressedItem, G::PAGE_NEXT);
    pass();
    EXPECT_EQ(G::pageIndex, 0);
    // The release only sets joyX to 1; the page turns from 0 to 1 on the pass after that, with the
    // old page kept in previousPage.
    release(CODE_RIGHT);
    pass();
    EXPECT_EQ(G::joyX, 1);
    pass();
    EXPECT_EQ(G::pageIndex, 1);
    EXPECT_EQ(G::targetPage, 1);
    EXPECT_EQ(G::previousPage, 0);
    EXPECT_EQ(G::state, G::STATE_TEXT);
}

TEST_F(Keys, DigitsAreDirectionsExceptInTheNameEntry)
{
    enterState(G::STATE_PLAY);
    for (int code : { '2', '4', '5', '6', '8', '*', '#' })
        press(code);
    EXPECT_EQ(G::keyState,
        G::KEY_UP | G::KEY_LEFT | G::KEY_FIRE | G::KEY_RIGHT | G::KEY_DOWN | G::KEY_STAR | G::KEY_POUND);
    for (int code : { '2', '4', '5', '6', '8', '*', '#' })
        release(code);
    EXPECT_EQ(G::keyState, 0);

    enterState(G::STATE_NAME_ENTRY);
    // In the name entry the digits leave keyState alone, while the arrow codes still give
    // directions.
    press('2');
    press('6');
    EXPECT_EQ(G::keyState, 0);
    press(CODE_LEFT);
    EXPECT_EQ(G::keyState, G::KEY_LEFT);
}

TEST_F(Keys, TheSequenceIsComparedWithTheNewestSlotsOfTheRing)
{
    qcl::lang::DintArrayPtr history(new qcl::lang::DintArray(16));
    qcl::lang::DintArrayPtr pattern(new qcl::lang::DintArray(5));
    // The five newest entries of a 16-slot ring that ends at slot 3 wrap round its end, oldest
    // first: 15, 0, 1, 2, 3.
    const int slots[] = { 15, 0, 1, 2, 3 };
    for (int i = 0; i < 5; ++i) {
        pattern->data[i] = 100 + i;
        history->data[slots[i]] = 100 + i;
    }
    EXPECT_TRUE(G::matchKeySequence(history, 3, pattern));
    // The position may be a running count: 16003 modulo 16 is 3 again, so the same slots are
    // compared.
    EXPECT_TRUE(G::matchKeySequence(history, 3 + 16 * 1000, pattern));
    // Ending one slot later shifts the comparison: slot 0 holds 101 where the pattern begins with
    // 100.
    EXPECT_FALSE(G::matchKeySequence(history, 4, pattern));
    // Slot 2 should hold 103, so a single wrong entry inside the sequence is enough to fail.
    history->data[2] = G::KEY_UP | G::KEY_DOWN;
    EXPECT_FALSE(G::matchKeySequence(history, 3, pattern));
}

TEST_F(Keys, TheHiddenSequenceTogglesTheLevelsOnlyOnTheLevelList)
{
    G::fillKeyPattern();
    std::vector<int> codes;
    for (int i = 0; i < 5; ++i) {
        const int bit = G::keyPattern->data[i];
        // The codes are derived from the pattern itself, so the test follows a changed sequence as
        // long as it uses arrows only; any other bit would be entered as right.
        codes.push_back(bit == G::KEY_UP ? CODE_UP
                : bit == G::KEY_DOWN     ? CODE_DOWN
                : bit == G::KEY_LEFT     ? CODE_LEFT
                                         : CODE_RIGHT);
    }
    auto enter = [&] {
        for (int code : codes) {
            // Each key gets one tick down and one tick up, so that it is seen as a separate press
            // even when the same arrow comes twice in a row.
            press(code);
            pass();
            release(code);
            pass();
        }
    };
    showMenu(main, 0);
    enter();
    EXPECT_FALSE(G::levelsUnlocked);

    showMenu(levels, 0);
    enter();
    EXPECT_TRUE(G::levelsUnlocked);
    // The sequence is a toggle, so entering it again on the same list locks the levels once more.
    enter();
    EXPECT_FALSE(G::levelsUnlocked);
}
