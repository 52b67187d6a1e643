#include <utility>
#include <vector>

#include "game/shell/ShellTest.h"
#include "support/VideoWindow.h"

using namespace qcl::lang;
using G = GameCanvas;

namespace {

// The game's own menus laid out as the renderer does in the 320 x 480 view, with buttons 220
// wide: the main menu without a run shows play, scores, options, info, about and exit, one
// row of 35 each from y 135, x 50 to 270.
class MenuTouch : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        G::buttonWidth = G::getResWidth(G::getResource(DStringPtr("buttons")), 0);
        G::innerY = 0;
        G::innerHeight = 480;
        G::createMenus();
        G::state = G::STATE_MENU;
        G::pendingState = G::STATE_MENU;
        G::wasOutsidePlay = true;
        layOut();
    }

    // The renderer's layout pass of the menu window.
    static void layOut() { G::drawMenuWindow(G::graphics, 0, 0, false, false, false, true); }

    // Shows the submenu with the id, laid out, with nothing sliding.
    static MenuPtr open(std::int32_t id)
    {
        const MenuPtr shown = G::mainMenu->findById(id);
        G::currentMenu->setCurrent(shown);
        shown->selectedIndex = 0;
        layOut();
        return shown;
    }

    // The id of the shown node's child with the index, -1 for none.
    static int idOf(int index)
    {
        for (MenuPtr child = G::shownMenu()->firstChild; child != nullptr; child = child->next) {
            if (child->index == index)
                return child->id;
        }
        return -1;
    }

    std::vector<int> pressAt(int x, int y)
    {
        return effectsOf([&] { made->pointerPressed(x, y); });
    }
    std::vector<int> dragTo(int x, int y)
    {
        return effectsOf([&] { made->pointerDragged(x, y); });
    }
    std::vector<int> releaseAt(int x, int y)
    {
        return effectsOf([&] { made->pointerReleased(x, y); });
    }

    // Host passes after a touch: the first takes the released touch's keys, the second acts on
    // them, the third is idle, so that the next touch acts at once.
    void settle() { passes(3); }
};

const std::vector<int> PRESS { G::SOUND_PRESS };
const std::vector<int> RELEASE { G::SOUND_RELEASE };
const std::vector<int> SILENT {};

constexpr int MIDDLE = 160;
constexpr int SCORES_Y = 185;
constexpr int INFO_Y = 255;

TEST_F(MenuTouch, PointsOnTheMainMenuFindItsRowsAndNothingBesideThem)
{
    struct Case {
        int x, y, target, id;
    };
    const Case cases[] = {
        { MIDDLE, 150, G::TARGET_MENU_ITEM, G::CMD_PLAY },
        { 50, 135, G::TARGET_MENU_ITEM, G::CMD_PLAY },
        { 270, 169, G::TARGET_MENU_ITEM, G::CMD_PLAY },
        // A shared edge belongs to the lower row.
        { MIDDLE, 170, G::TARGET_MENU_ITEM, G::CMD_SCORES },
        { MIDDLE, 220, G::TARGET_MENU_ITEM, G::CMD_OPTIONS },
        { MIDDLE, INFO_Y, G::TARGET_MENU_ITEM, G::CMD_INFO },
        { MIDDLE, 290, G::TARGET_MENU_ITEM, G::CMD_ABOUT },
        { 270, 345, G::TARGET_MENU_ITEM, G::CMD_EXIT },
        // Beside and between the rows lies the field, outside it nothing.
        { 49, 150, G::TARGET_PLAY_FIELD, -1 },
        { 271, 150, G::TARGET_PLAY_FIELD, -1 },
        { MIDDLE, 134, G::TARGET_PLAY_FIELD, -1 },
        { MIDDLE, 346, G::TARGET_PLAY_FIELD, -1 },
        { MIDDLE, 20, G::TARGET_NONE, -1 },
        // The main menu has no soft-key captions and is not the options: no soft keys, no reset.
        { 30, 460, G::TARGET_NONE, -1 },
        { 290, 460, G::TARGET_NONE, -1 },
        { 250, 20, G::TARGET_NONE, -1 },
    };
    for (const Case& c : cases) {
        const int target = G::hitTest(c.x, c.y);
        EXPECT_EQ(target, c.target) << c.x << "," << c.y;
        EXPECT_EQ(target == G::TARGET_MENU_ITEM ? idOf(G::hoverItem) : -1, c.id) << c.x << "," << c.y;
        EXPECT_EQ(Menu::hoverIndex, target == G::TARGET_MENU_ITEM ? G::hoverItem : -1) << c.x << "," << c.y;
    }
}

TEST_F(MenuTouch, ASubmenuShowsItsBackSoftKeyAndTheOptionsTheResetControl)
{
    open(G::CMD_OPTIONS);
    EXPECT_EQ(G::hitTest(290, 460), G::TARGET_SOFT_RIGHT);
    EXPECT_EQ(G::hitTest(30, 460), G::TARGET_NONE);
    EXPECT_EQ(G::hitTest(250, 20), G::TARGET_RESET);
    open(G::CMD_PLAY);
    EXPECT_EQ(G::hitTest(250, 20), G::TARGET_NONE);
}

TEST_F(MenuTouch, ATapSelectsOnPressAndFiresOnReleaseWithItsClicksInOrder)
{
    EXPECT_EQ(pressAt(MIDDLE, SCORES_Y), PRESS);
    EXPECT_EQ(G::currentMenu->getSelectedId(), G::CMD_SCORES);
    EXPECT_EQ(Menu::pressedIndex, Menu::hoverIndex);
    EXPECT_EQ(G::pointerKeys, 0);
    EXPECT_EQ(releaseAt(MIDDLE, SCORES_Y), RELEASE);
    EXPECT_EQ(G::pointerKeys, G::KEY_FIRE);
    EXPECT_EQ(Menu::pressedIndex, -1);
    EXPECT_EQ(Menu::hoverIndex, -1);
    settle();
    EXPECT_EQ(G::pendingState, G::STATE_SCORES);
    EXPECT_EQ(text(G::messageText), "en24");
}

TEST_F(MenuTouch, OffAndBackOnARowClicksEachWayAndStillFires)
{
    std::vector<int> sounds = pressAt(MIDDLE, INFO_Y);
    for (const auto& point :
        { std::pair { 10, INFO_Y }, std::pair { MIDDLE, INFO_Y }, std::pair { MIDDLE, INFO_Y + 2 } }) {
        const std::vector<int> step = dragTo(point.first, point.second);
        sounds.insert(sounds.end(), step.begin(), step.end());
    }
    const std::vector<int> last = releaseAt(MIDDLE, INFO_Y + 2);
    sounds.insert(sounds.end(), last.begin(), last.end());
    EXPECT_EQ(
        sounds, (std::vector<int> { G::SOUND_PRESS, G::SOUND_RELEASE, G::SOUND_PRESS, G::SOUND_RELEASE }));
    settle();
    EXPECT_EQ(G::pendingState, G::STATE_TEXT);
    EXPECT_EQ(text(G::messageText), "en6");
}

TEST_F(MenuTouch, AReleaseOnAnotherRowOrOffTheRowsFiresNothing)
{
    for (int releaseY : { INFO_Y, 400 }) {
        EXPECT_EQ(pressAt(MIDDLE, SCORES_Y), PRESS) << releaseY;
        // Leaving the pressed row clicks once; the selection stays where the press put it.
        EXPECT_EQ(dragTo(MIDDLE, releaseY), RELEASE) << releaseY;
        EXPECT_EQ(dragTo(MIDDLE, releaseY + 1), SILENT) << releaseY;
        EXPECT_EQ(releaseAt(MIDDLE, releaseY + 1), SILENT) << releaseY;
        EXPECT_EQ(G::pointerKeys, 0) << releaseY;
        EXPECT_EQ(G::currentMenu->getSelectedId(), G::CMD_SCORES) << releaseY;
        settle();
        EXPECT_EQ(G::state, G::STATE_MENU) << releaseY;
    }
}

TEST_F(MenuTouch, ATapBesideTheRowsNeitherClicksNorFires)
{
    EXPECT_EQ(pressAt(10, SCORES_Y), SILENT);
    EXPECT_EQ(releaseAt(10, SCORES_Y), SILENT);
    EXPECT_EQ(G::pointerKeys, 0);
    settle();
    EXPECT_EQ(G::state, G::STATE_MENU);
    EXPECT_EQ(G::shownMenu(), G::mainMenu);
}

TEST_F(MenuTouch, TouchesWhileTheMenuSlidesAreDropped)
{
    G::mainMenu->selectById(G::CMD_PLAY);
    G::slideRunning = true;
    EXPECT_EQ(pressAt(MIDDLE, SCORES_Y), SILENT);
    EXPECT_EQ(G::currentMenu->getSelectedId(), G::CMD_PLAY);
    EXPECT_EQ(Menu::pressedIndex, -1);
    EXPECT_EQ(releaseAt(MIDDLE, SCORES_Y), SILENT);
    EXPECT_EQ(G::pointerKeys, 0);
    // Once the slide has ended the same tap works.
    G::slideRunning = false;
    EXPECT_EQ(pressAt(MIDDLE, SCORES_Y), PRESS);
    EXPECT_EQ(releaseAt(MIDDLE, SCORES_Y), RELEASE);
    EXPECT_EQ(G::pointerKeys, G::KEY_FIRE);
}

TEST_F(MenuTouch, TappingASubmenuRowOpensItAndItsBackRowReturns)
{
    pressAt(MIDDLE, 220);
    releaseAt(MIDDLE, 220);
    settle();
    EXPECT_EQ(G::shownMenu(), G::mainMenu->findById(G::CMD_OPTIONS));
    EXPECT_EQ(G::slideFromMenu, G::mainMenu);
    EXPECT_FALSE(G::slideBackward);
    layOut();
    // Seven rows from 240 - 122: back is the first.
    pressAt(MIDDLE, 120);
    releaseAt(MIDDLE, 120);
    settle();
    EXPECT_EQ(G::shownMenu(), G::mainMenu);
    EXPECT_TRUE(G::slideBackward);
}

// The first start shows the language list, a tree of its own: two rows from y 205.
TEST_F(MenuTouch, OnTheFirstStartATouchedLanguageIsTaken)
{
    G::currentMenu = G::languageMenu;
    layOut();
    ASSERT_EQ(G::hitTest(MIDDLE, 250), G::TARGET_MENU_ITEM);
    EXPECT_EQ(idOf(G::hoverItem), G::CMD_LANGUAGE_BASE + 1);
    EXPECT_EQ(G::hitTest(MIDDLE, 204), G::TARGET_PLAY_FIELD);
    EXPECT_EQ(pressAt(MIDDLE, 250), PRESS);
    EXPECT_EQ(releaseAt(MIDDLE, 250), RELEASE);
    settle();
    EXPECT_EQ(text(G::language), "de");
    EXPECT_EQ(G::currentMenu, G::mainMenu);
    EXPECT_EQ(G::mainMenu->getSelectedId(), G::CMD_PLAY);
    EXPECT_EQ(text(G::mainMenu->findById(G::CMD_PLAY)->label), "de3");
}

// A menu window with room for four rows: the options' seven items are paged with arrows.
TEST_F(MenuTouch, TheArrowsOfAPagedMenuScrollWithoutFiring)
{
    G::menuMargins->data[1] = 170;
    G::menuMargins->data[3] = 170;
    const MenuPtr options = open(G::CMD_OPTIONS);
    // Rows from 170: three items, then the down arrow at 275.
    ASSERT_EQ(G::popupTextY, 170);
    EXPECT_EQ(G::hitTest(MIDDLE, 290), G::TARGET_MENU_ITEM);
    EXPECT_EQ(G::hoverItem, Menu::SCROLL_DOWN_INDEX);
    EXPECT_EQ(G::currentMenu->lastShown, 2);

    EXPECT_EQ(pressAt(MIDDLE, 290), PRESS);
    EXPECT_EQ(options->selectedIndex, 0);
    EXPECT_EQ(releaseAt(MIDDLE, 290), RELEASE);
    EXPECT_EQ(G::pointerKeys, 0);
    EXPECT_EQ(options->selectedIndex, 3);
    layOut();
    EXPECT_EQ(G::currentMenu->firstShown, 3);
    EXPECT_EQ(G::hitTest(MIDDLE, 180), G::TARGET_MENU_ITEM);
    EXPECT_EQ(G::hoverItem, Menu::SCROLL_UP_INDEX);

    pressAt(MIDDLE, 180);
    releaseAt(MIDDLE, 180);
    EXPECT_EQ(G::pointerKeys, 0);
    EXPECT_EQ(options->selectedIndex, 2);
    layOut();
    EXPECT_EQ(G::currentMenu->firstShown, 0);
    settle();
    EXPECT_EQ(G::shownMenu(), options);
    EXPECT_EQ(G::state, G::STATE_MENU);
}

// The options drawn in a window, so that the sliders follow the pointer. Back, music and the
// effects are the first rows of seven from y 118, x 50 to 270. The font has no glyphs, 12 wide
// each: a slider's label takes 60, and the buttons have no knob frame, so its track and its hit
// box run from 110 to 270.
class SliderTouchWindow : public MenuTouch {
protected:
    void SetUp() override
    {
        MenuTouch::SetUp();
        if (!startVideoForTest())
            GTEST_SKIP() << "no DISPLAY: the window tests need an X server (Xvfb)";
        windowOpened = true;
        createScreenSurface();
        screen = new javax::microedition::lcdui::Image(screenSurface);
        G::graphics = screen->getGraphics();
        G::fontWidth = 13;
        music = open(G::CMD_OPTIONS)->findById(G::CMD_MUSIC_VOLUME);
        music->sliderValue = 100;
        effects = G::mainMenu->findById(G::CMD_SFX_VOLUME);
        effects->sliderValue = 100;
    }

    void TearDown() override
    {
        G::graphics = nullptr;
        screen = nullptr;
        MenuTouch::TearDown();
    }

    // The renderer's drawing pass of the menu window.
    static void draw() { G::drawMenuWindow(G::graphics, 0, 0, true, true, true, false); }

    javax::microedition::lcdui::ImagePtr screen;
    MenuPtr music;
    MenuPtr effects;
};

constexpr int MUSIC_Y = 170;
constexpr int EFFECTS_Y = 205;

TEST_F(SliderTouchWindow, ADraggedSliderFollowsThePointerAndItsReleaseSetsTheVolume)
{
    pressAt(MIDDLE, MUSIC_Y);
    EXPECT_EQ(G::currentMenu->getSelectedId(), G::CMD_MUSIC_VOLUME);
    draw();
    EXPECT_EQ(music->sliderValue, 50 * Menu::SLIDER_MAX / 160);
    struct Step {
        int x, value;
    };
    // Past either end of the track, over the label too, the knob stays at that end.
    const Step steps[] = { { 270, 255 }, { 120, 15 }, { 110, 0 }, { 230, 191 }, { 100, 0 }, { 40, 0 },
        { 280, 255 }, { 230, 191 } };
    for (const Step& s : steps) {
        dragTo(s.x, MUSIC_Y);
        draw();
        EXPECT_EQ(music->sliderValue, s.value) << s.x;
    }
    // Off its row it keeps its value, and the other slider does not take the drag.
    dragTo(150, EFFECTS_Y);
    draw();
    EXPECT_EQ(music->sliderValue, 191);
    EXPECT_EQ(effects->sliderValue, 100);
    // Back on the track the drag goes on; the other slider never moved.
    dragTo(270, MUSIC_Y);
    dragTo(269, MUSIC_Y);
    draw();
    EXPECT_EQ(music->sliderValue, 159 * Menu::SLIDER_MAX / 160);
    EXPECT_EQ(effects->sliderValue, 100);
    G::muted = true;
    releaseAt(269, MUSIC_Y);
    settle();
    EXPECT_EQ(G::musicVolume, 253);
    EXPECT_FALSE(G::muted);
    EXPECT_TRUE(folders.prefsExists());
}

TEST_F(SliderTouchWindow, ASlidersLabelIsNoPartOfItsRow)
{
    EXPECT_EQ(G::hitTest(100, EFFECTS_Y), G::TARGET_PLAY_FIELD);
    EXPECT_EQ(G::hitTest(110, EFFECTS_Y), G::TARGET_MENU_ITEM);
    EXPECT_EQ(G::hoverItem, effects->index);
    pressAt(100, EFFECTS_Y);
    draw();
    EXPECT_EQ(G::currentMenu->getSelectedIndex(), 0);
    EXPECT_EQ(effects->sliderValue, 100);
    releaseAt(100, EFFECTS_Y);
    // A tap on the track sets the value where it lands.
    pressAt(270, EFFECTS_Y);
    draw();
    releaseAt(270, EFFECTS_Y);
    EXPECT_EQ(effects->sliderValue, 255);
    settle();
    EXPECT_EQ(G::sfxVolume, 255);
}

} // namespace
