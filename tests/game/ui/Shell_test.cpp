/*
 * Checks the geometry, hit testing, slide timing and captions of the shell's popups and menus by
 * numbers alone, without reading a pixel. The code under test keeps its state in statics of
 * GameCanvas, so each test first assigns the inputs it depends on, calls one step, then reads the
 * results back from the same statics or from the menu. Where a Graphics is expected, null is
 * passed. The first fixture fixes a small view for layout work; the second builds the real menus
 * from a text table and settings.
 */
#include <gtest/gtest.h>

#include "game/GameCanvas.h"
#include "game/ui/UiTest.h"

using namespace qcl::lang;

namespace {

// The expected coordinates in the tests below are worked out from the numbers set here, so
// changing one of them shifts several expectations at once.
class ShellLayoutTest : public UiTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that the values below are the ones that stand when a test
        // starts.
        UiTest::SetUp();
        GameCanvas::viewX = 0;
        GameCanvas::viewY = 0;
        GameCanvas::viewWidth = 240;
        GameCanvas::viewHeight = 320;
        GameCanvas::baseWidth = 240;
        GameCanvas::baseHeight = 320;
        // The inner frame covers rows 20 to 300 of the view; popups are centred in this and not in
        // the whole view.
        GameCanvas::innerY = 20;
        GameCanvas::innerHeight = 280;
        // The order is left, top, right, bottom: with a popup at 10, 94 the text starts at 10 + 8
        // = 18 and 94 + 24 = 118.
        GameCanvas::textMargins = margins(8, 24, 8, 8);
        GameCanvas::currentMenu = nullptr;
    }

    // A root showing itself with n enabled children.
    static MenuPtr menuOf(std::int32_t n)
    {
        MenuPtr root = new Menu(0, 0, 0, "root");
        for (std::int32_t i = 0; i < n; ++i)
            root->add(0, 10 + i, 0, "item");
        // The root is made its own current menu, so the rows laid out and hit are its direct
        // children.
        root->setCurrent(root);
        return root;
    }
};

TEST_F(ShellLayoutTest, PopupHugsTheContentAndIsCentredOnTheInnerFrame)
{
    // A content width of -1 takes all the margins leave: 240 - 10 - 10 = 220. The height is 100 +
    // 24 + 8 = 132, and the top is 20 + (280 - 132) / 2 = 94.
    GameCanvas::layoutPopup(0, 0, 240, 320, 100, -1, margins(10, 20, 10, 20));
    EXPECT_EQ(GameCanvas::popupX, 10);
    EXPECT_EQ(GameCanvas::popupWidth, 220);
    EXPECT_EQ(GameCanvas::popupHeight, 132);
    EXPECT_EQ(GameCanvas::popupY, 94);
    EXPECT_EQ(GameCanvas::popupTextX, 18);
    EXPECT_EQ(GameCanvas::popupTextY, 118);
    EXPECT_EQ(GameCanvas::popupTextWidth, 204);
    EXPECT_EQ(GameCanvas::popupTextHeight, 100);

    // A given content width shrinks the box to 100 + 8 + 8 = 116, centred in the 220 available:
    // (220 - 116) / 2 = 52 further right.
    GameCanvas::layoutPopup(0, 0, 240, 320, 100, 100, margins(10, 20, 10, 20));
    EXPECT_EQ(GameCanvas::popupX, 10 + 52);
    EXPECT_EQ(GameCanvas::popupWidth, 116);

    // Content too tall for the frame: centring 400 + 32 = 432 in it would put the top at 20 - 76 =
    // -56, but the top is held at 2.
    GameCanvas::layoutPopup(0, 0, 240, 320, 400, -1, margins(10, 20, 10, 20));
    EXPECT_EQ(GameCanvas::popupY, 2);
}

TEST_F(ShellLayoutTest, PagingShowsTheSelectionWithArrows)
{
    struct Case {
        std::int32_t children, selected, first, last;
        bool up, down;
    };
    // A height of 175 holds five rows of 35, and an arrow takes the place of an item. Twelve
    // children therefore split into 0-3, 4-6, 7-9 and 10-11: the first page has one arrow, the
    // middle ones have two, and the last has only the way up.
    const Case cases[] = {
        { 8, 0, 0, 3, false, true },
        { 8, 4, 4, 7, true, false },
        { 12, 6, 4, 6, true, true },
        { 12, 11, 10, 11, true, false },
    };
    for (const Case& c : cases) {
        const MenuPtr menu = menuOf(c.children);
        menu->selectedIndex = c.selected;
        GameCanvas::buttonWidth = 100;
        // The page shown follows from the selection during this call, so firstShown and lastShown
        // are read only after it.
        menu->paintItemsOnly(nullptr, 0, 0, 100, 175, 0);
        EXPECT_EQ(menu->firstShown, c.first) << c.children << " " << c.selected;
        EXPECT_EQ(menu->lastShown, c.last) << c.children << " " << c.selected;
        // The arrows sit in the top and bottom rows of the list.
        const std::int32_t top = 175 / 2 - 175 / 2;
        // Here top is 0, so the points at 10 and 165 lie in the first row (0 to 35) and the fifth
        // (140 to 175). Without an arrow, the same point must give something other than the scroll
        // index.
        EXPECT_EQ(Menu::hitTest(menu, nullptr, 0, 0, 100, 175, 50, top + 10) == Menu::SCROLL_UP_INDEX, c.up);
        EXPECT_EQ(
            Menu::hitTest(menu, nullptr, 0, 0, 100, 175, 50, top + 165) == Menu::SCROLL_DOWN_INDEX, c.down);
    }
}

TEST_F(ShellLayoutTest, HitTestsFindTheLowerRowOnASharedEdgeAndNothingOutside)
{
    const MenuPtr menu = menuOf(6);
    GameCanvas::buttonWidth = 100;
    // Six rows centred in 300: the top row at 150 - 105.
    EXPECT_EQ(Menu::hitTest(menu, nullptr, 0, 0, 100, 300, 50, 45 + 1), 0);
    // Row 0 spans 45 to 80 and row 1 starts at 80, so the shared edge belongs to row 1. The two
    // misses after it lie above the first row and to the right of the 100-wide list.
    EXPECT_EQ(Menu::hitTest(menu, nullptr, 0, 0, 100, 300, 50, 45 + 35), 1);
    EXPECT_EQ(Menu::hitTest(menu, nullptr, 0, 0, 100, 300, 50, 20), -1);
    EXPECT_EQ(Menu::hitTest(menu, nullptr, 0, 0, 100, 300, 150, 60), -1);
}

TEST_F(ShellLayoutTest, SlidesMoveOverTheirTimeAndEndAtTheEndPoint)
{
    GameCanvas::popupX = 10;
    GameCanvas::popupWidth = 220;
    GameCanvas::slideTime = 300;
    GameCanvas::state = GameCanvas::STATE_TEXT;
    GameCanvas::slideOutPending = false;
    // A set redrawBackground makes stepSlide begin a new slide at the current time. It is cleared
    // before the later steps, as otherwise each would start over. The start offset is 240 - 10 =
    // 230, which puts the box just outside the view's right edge.
    GameCanvas::redrawBackground = true;
    GameCanvas::now = 1000;
    GameCanvas::stepSlide();
    EXPECT_EQ(GameCanvas::slideX, 230);
    GameCanvas::redrawBackground = false;
    GameCanvas::now = 1150;
    GameCanvas::stepSlide();
    // Half of the 300 ms has passed: 230 - 230 * 150 / 300 = 115.
    EXPECT_EQ(GameCanvas::slideX, 115);
    GameCanvas::now = 1300;
    GameCanvas::stepSlide();
    EXPECT_EQ(GameCanvas::slideX, 0);
    EXPECT_FALSE(GameCanvas::slideRunning);

    // A closing slide in the level info leaves to the right whatever the direction says.
    GameCanvas::state = GameCanvas::STATE_LEVEL_INFO;
    // With this direction a text dialog would close to the left, to 0 - 10 - 220 = -230; the level
    // info must end at +230 instead.
    GameCanvas::slideBackward = false;
    GameCanvas::slideOutPending = true;
    GameCanvas::redrawBackground = true;
    GameCanvas::stepSlide();
    EXPECT_EQ(GameCanvas::slideEndX, 230);
    GameCanvas::redrawBackground = false;
    // The clock still stood at 1300 when the closing slide began, so 1600 is exactly its end.
    GameCanvas::now = 1600;
    GameCanvas::stepSlide();
    EXPECT_TRUE(GameCanvas::slideOutDone);
    // The test cleared this flag before the last step, so finding it set shows that the end of the
    // closing slide asks for a redraw itself.
    EXPECT_TRUE(GameCanvas::redrawBackground);
    EXPECT_TRUE(GameCanvas::slideArrived);
    EXPECT_FALSE(GameCanvas::slideOutPending);
}

TEST_F(ShellLayoutTest, ListCaptionsFollowThePage)
{
    // The table must reach past the highest index used, 78. Captions do not follow the table's
    // order: pages 0, 1 and 2 take texts 78, 61 and 64.
    GameCanvas::texts = new DStringArray(100);
    GameCanvas::texts->data[61] = DStringPtr("balls");
    GameCanvas::texts->data[64] = DStringPtr("time");
    GameCanvas::texts->data[78] = DStringPtr("points");
    EXPECT_TRUE(GameCanvas::getListCaption(0, -1)->equals("points"));
    EXPECT_TRUE(GameCanvas::getListCaption(1, -1)->equals("balls"));
    EXPECT_TRUE(GameCanvas::getListCaption(2, -1)->equals("time"));
}

} // namespace

namespace {

class GameMenusTest : public UiTest { };

TEST_F(GameMenusTest, LevelListLanguagesAndTogglesFollowTheSettings)
{
    GameCanvas::texts = new DStringArray(120);
    GameCanvas::texts->data[35] = DStringPtr("Level");
    // The language items are built from these two parallel lists, so they are filled before
    // createMenus; one entry gives one item, at CMD_LANGUAGE_BASE + 0.
    GameCanvas::languageCodes->addElement(DStringPtr("en"));
    GameCanvas::languageNames->addElement(DStringPtr("English"));
    GameCanvas::options = GameCanvas::OPT_SPECIAL_FX;
    GameCanvas::features = 0;
    GameCanvas::createMenus();
    ASSERT_NE(GameCanvas::levelMenu, nullptr);
    EXPECT_EQ(GameCanvas::levelMenu->findById(GameCanvas::CMD_LEVEL_BASE + 3)->index, 3);
    EXPECT_TRUE(GameCanvas::levelMenu->findById(GameCanvas::CMD_LEVEL_BASE + 2)->label->equals("Level 2"));
    EXPECT_EQ(GameCanvas::languageMenu->findById(GameCanvas::CMD_LANGUAGE_BASE + 1), nullptr);
    EXPECT_NE(GameCanvas::languageMenu->findById(GameCanvas::CMD_LANGUAGE_BASE), nullptr);
    const MenuPtr pointer = GameCanvas::mainMenu->findById(GameCanvas::CMD_POINTER);
    // The bit is masked out, so other flags on the item do not matter here, unlike the exact
    // comparisons below.
    EXPECT_NE(pointer->flags & Menu::MENU_FLAG_UNCHECKED, 0);

    // One language: the language item is skipped; the resume item gives way to play.
    GameCanvas::highestLevel = 1;
    // Applies the new highestLevel to the menus already built: level 1 becomes selectable and
    // level 2 is skipped.
    GameCanvas::updateMenuCommands();
    EXPECT_EQ(GameCanvas::mainMenu->findById(GameCanvas::CMD_LANGUAGE)->flags, Menu::MENU_FLAG_SKIP);
    EXPECT_EQ(GameCanvas::mainMenu->getSelectedId(), GameCanvas::CMD_PLAY);
    EXPECT_EQ(GameCanvas::levelMenu->findById(GameCanvas::CMD_LEVEL_BASE + 1)->flags, 0);
    EXPECT_EQ(GameCanvas::levelMenu->findById(GameCanvas::CMD_LEVEL_BASE + 2)->flags, Menu::MENU_FLAG_SKIP);
}

// Both modes open the one level list; its window is captioned with the mode chosen.
TEST_F(GameMenusTest, TheLevelListIsCaptionedWithItsMode)
{
    GameCanvas::texts = new DStringArray(120);
    GameCanvas::texts->data[1] = DStringPtr("Main menu");
    GameCanvas::texts->data[114] = DStringPtr("Classic");
    GameCanvas::texts->data[115] = DStringPtr("Aim");
    GameCanvas::createMenus();
    GameCanvas::currentMenu = GameCanvas::mainMenu;
    // The first mode comes round again at the end, to show that the caption changes back and does
    // not stick at the second.
    for (const auto& mode :
        { std::pair<int, const char*> { 0, "Classic" }, { 1, "Aim" }, { 0, "Classic" } }) {
        GameCanvas::chooseGameMode(mode.first);
        EXPECT_EQ(GameCanvas::shownMenu(), GameCanvas::levelMenu);
        EXPECT_TRUE(GameCanvas::menuCaption(GameCanvas::shownMenu())->equals(mode.second)) << mode.second;
        // The play list keeps the first mode's label on its item.
        EXPECT_TRUE(GameCanvas::levelMenu->label->equals("Classic"));
    }
    EXPECT_TRUE(GameCanvas::menuCaption(GameCanvas::mainMenu)->equals("Main menu"));
}

} // namespace
