#include <filesystem>
#include <string>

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

} // namespace
