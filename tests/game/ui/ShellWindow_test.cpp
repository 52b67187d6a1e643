#include <cstdlib>
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/content/Lang.h"
#include "game/core/GameMIDlet.h"
#include "game/core/StartFixture.h"
#include "game/ui/UiWindow.h"
#include "host/HostShared.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

constexpr int SIGN_LEFT = 101;
constexpr int SIGN_RIGHT = 102;
constexpr int BUTTON_FRAMES = 103;
constexpr int TOGGLE_ON_BIT = 0x100000;
constexpr int TOGGLE_OFF_BIT = 0x200000;
const Pixel FRAME_FILL { 0x20, 0x30, 0x40 };

// Each frame of "buttons" is one colour: its region of the sheet says which.
struct ButtonFrame {
    int frame;
    MapRect rect;
    Rgba colour;
};

const ButtonFrame BUTTON_SHEET[] = {
    { 0, { 0, 0, 100, 30 }, { 200, 40, 40, 255 } },
    { 1, { 0, 30, 100, 30 }, { 40, 200, 40, 255 } },
    { 2, { 0, 60, 60, 20 }, { 40, 40, 200, 255 } },
    { 3, { 60, 60, 60, 20 }, { 200, 200, 40, 255 } },
    { 7, { 0, 80, 20, 20 }, { 200, 40, 200, 255 } },
    { 8, { 20, 80, 20, 20 }, { 40, 200, 200, 255 } },
    { SIGN_LEFT, { 40, 80, 8, 8 }, { 120, 60, 0, 255 } },
    { SIGN_RIGHT, { 48, 80, 8, 8 }, { 0, 60, 120, 255 } },
};
// Every other frame.
const ButtonFrame OTHER_FRAME { -1, { 60, 80, 20, 20 }, { 90, 90, 90, 255 } };

const ButtonFrame& buttonFrame(int frame)
{
    for (const ButtonFrame& f : BUTTON_SHEET) {
        if (f.frame == frame)
            return f;
    }
    return OTHER_FRAME;
}

Pixel framePixel(int frame)
{
    return pixelOf(buttonFrame(frame).colour);
}

Rgba sheetPixel(int x, int y)
{
    for (const ButtonFrame& f : BUTTON_SHEET) {
        if (x >= f.rect.x && x < f.rect.x + f.rect.width && y >= f.rect.y && y < f.rect.y + f.rect.height)
            return f.colour;
    }
    return OTHER_FRAME.colour;
}

Rgba ballColour(int i)
{
    return Rgba { static_cast<std::uint8_t>(50 * i + 30), 230, static_cast<std::uint8_t>(230 - 50 * i), 255 };
}

Rgba handColour(int frame)
{
    return Rgba { 250, static_cast<std::uint8_t>(60 * frame), 250, 255 };
}

Rgba keyColour(int frame)
{
    return Rgba { static_cast<std::uint8_t>(30 * frame), 250, 120, 255 };
}

// The slide sounds played, in order.
std::vector<int> played;

void recordPlay(int slot, int)
{
    played.push_back(slot);
}

int loadNothing(const char*, int)
{
    return 0;
}

void slotNothing(int) { }

void volumeNothing(int, int) { }

// The shell's screens in the 320 by 480 view on the 800 by 600 screen (view at 240, 60), with
// button frames, a solid window frame captioned at its top, digit fonts, five ball colours and
// the hint hand and key caps of the test's own. Every language text is its own number.
class ShellWindow : public UiWindowTest {
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        if (IsSkipped())
            return;
        std::string settings = std::string(PLAY_VIEW_SETTINGS)
            + "preload=buttons,frame,font,font2,b1,b2,b3,b4,b5,hand,bg0,bg1,bg2,bg3\n"
              "[buttons]\nimage=buttons.png\nmap=buttons.map\n"
              "[frame]\nimage=none.png\nbackground=solid,0x203040\ncaption=center,top\n"
              "[hand]\nimage=hand.png\nmap=hand.map\n"
              "[keys]\nimage=keys.png\nmap=keys.map\n"
            + digitFontSettings({ "font", "font2" });
        for (int i = 0; i < 5; ++i) {
            const std::string name = "b" + std::to_string(i + 1);
            files.writeSolidImage("balls/" + name + ".png", 4, 4, ballColour(i));
            settings += "[" + name + "]\nimage=balls/" + name + ".png\nmap=balls/ball.map\n";
        }
        // Black backdrops, so that the screen shows only what the windows draw.
        files.writeSolidImage("black.png", 4, 4, Rgba { 0, 0, 0, 255 });
        for (int i = 0; i <= 3; ++i)
            settings += "[bg" + std::to_string(i) + "]\nimage=black.png\n";
        settings += "[items]\nimage=black.png\nmap=items.map\n";
        files.writeMap("items.map", fontMapValues(std::vector<MapRect>(40, MapRect { 0, 0, 4, 4 }), {}));
        files.writeMap("balls/ball.map", mapValues({ { 0, 0, 4, 4 } }, { { { 1, { { 0, 0, 0 } } } } }));
        std::vector<MapRect> frames(BUTTON_FRAMES, OTHER_FRAME.rect);
        for (const ButtonFrame& f : BUTTON_SHEET)
            frames[static_cast<std::size_t>(f.frame)] = f.rect;
        files.writeMap("buttons.map", fontMapValues(frames, {}));
        files.writeImage("buttons.png", 100, 100, sheetPixel);
        std::vector<MapRect> hands;
        for (int k = 0; k < 4; ++k)
            hands.push_back({ 10 * k, 0, 10, 10 });
        files.writeMap("hand.map", fontMapValues(hands, {}));
        files.writeImage("hand.png", 40, 10, [](int x, int) { return handColour(x / 10); });
        std::vector<MapRect> keys;
        for (int k = 0; k < 8; ++k)
            keys.push_back({ 10 * k, 0, 10, 10 });
        files.writeMap("keys.map", fontMapValues(keys, {}));
        files.writeImage("keys.png", 80, 10, [](int x, int) { return keyColour(x / 10); });
        writeDigitFont();
        ResourceFiles::useSettings(settings);
        GameCanvas::preloadResources();

        using G = GameCanvas;
        layOutPlayView();
        G::buttonWidth = 100;
        G::dialogButtonWidth = 60;
        G::dialogButtonHeight = 20;
        G::popupMargins = margins(20, 40, 20, 40);
        G::menuMargins = margins(20, 40, 20, 40);
        G::textMargins = margins(8, 16, 8, 8);
        G::texts = new DStringArray(Lang::TEXT_COUNT);
        for (int k = 0; k < Lang::TEXT_COUNT; ++k)
            G::texts->data[k] = DString::valueOf(k);
        G::showFocus = false;
        G::slidesEnabled = false;
        G::screenSettled = true;
        G::slideOutPending = false;
        G::slideArrived = false;
        G::redrawBackground = true;
        G::transitionDone = true;
        savedSlots = G::soundSlots;
        played.clear();
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            GameCanvas::soundSlots = savedSlots;
            GameCanvas::clearWorld();
        }
        UiWindowTest::TearDown();
    }

    // Sounds go to the recorder.
    static void recordSounds()
    {
        GameCanvas::soundSlots
            = SoundSlots { loadNothing, recordPlay, slotNothing, slotNothing, volumeNothing };
        GameCanvas::hasSound = true;
        GameCanvas::muted = false;
        GameCanvas::options |= GameCanvas::OPT_SOUND;
    }

    // A message shown in a dialog state from its first layout on.
    static void showMessage(std::int32_t state, const char* body)
    {
        GameCanvas::state = state;
        GameCanvas::messageTitle = DStringPtr(body);
        GameCanvas::messageText = DStringPtr("9");
        GameCanvas::messageLines = nullptr;
        GameCanvas::redrawBackground = true;
    }

    static void expectFrame(int x, int y, int frame)
    {
        EXPECT_TRUE(near(readPixel(x, y), framePixel(frame), 3))
            << "at (" << x << ", " << y << ") " << readPixel(x, y) << " wanted frame " << frame;
    }

    static bool showsFrame(int x, int y, int frame) { return near(readPixel(x, y), framePixel(frame), 3); }

    // The left edge of the window frame along the row y; -1 when the row shows none.
    static int frameLeft(int y)
    {
        for (int x = 0; x < 800; ++x) {
            if (near(readPixel(x, y), FRAME_FILL, 2))
                return x;
        }
        return -1;
    }

    SoundSlots savedSlots {};
};

TEST_F(ShellWindow, MenuShowsTogglesSlidersByValueThePressedRowAndTheFocusedRowTinted)
{
    using G = GameCanvas;
    MenuPtr root = new Menu(0, 0, 0, "6");
    root->add(Menu::MENU_FLAG_UNCHECKED, 1, TOGGLE_ON_BIT, "7");
    root->add(Menu::MENU_FLAG_UNCHECKED, 2, TOGGLE_OFF_BIT, "8");
    const std::int32_t values[] = { 0, 102, 255 };
    for (std::int32_t v : values)
        root->add(Menu::MENU_FLAG_SLIDER, 3, v, "3");
    root->add(0, 4, 0, "5");
    root->setCurrent(root);
    root->selectedIndex = 5;
    G::currentMenu = root;
    G::options = TOGGLE_ON_BIT;
    G::features = 0;
    G::texts->data[10] = DStringPtr("24");
    G::texts->data[11] = DStringPtr("35");
    G::showFocus = true;
    G::buttonTint = 0x80FF80;
    Menu::pressedIndex = 1;
    Menu::hoverIndex = 1;
    G::state = G::STATE_MENU;
    G::options &= ~G::OPT_ROTATE_SPRITES;
    // Slides are off: the window is drawn in place though the offsets still hold their start.
    ASSERT_EQ(G::slideX, 1000);
    G::render(g);

    // Six rows stacked from the top of the content, centred on it.
    EXPECT_EQ(G::popupTextHeight, 6 * Menu::ROW_HEIGHT);
    EXPECT_EQ(frameLeft(G::popupY + 1), G::popupX);
    const int bx = G::popupTextX + G::popupTextWidth / 2 - 50;
    const auto rowTop = [](int row) { return GameCanvas::popupTextY + row * Menu::ROW_HEIGHT; };
    // Toggles: the checked one shows the on text, the unchecked one the off text, pressed.
    expectFrame(bx + 3, rowTop(0) + 4, 0);
    EXPECT_EQ(digitsIn(bx, rowTop(0), 100, 35), (std::vector<int> { 7, 2, 4 }));
    expectFrame(bx + 3, rowTop(1) + 4, 1);
    EXPECT_EQ(digitsIn(bx, rowTop(1), 100, 35), (std::vector<int> { 8, 3, 5 }));
    // Sliders: "Music" is 25 wide in the digit font, so the knob runs from bx + 35 to bx + 80.
    const int knobs[] = { bx + 35, bx + 35 + 102 * 45 / 255, bx + 80 };
    for (int k = 0; k < 3; ++k) {
        const int y = rowTop(2 + k) + 10;
        EXPECT_TRUE(showsFrame(knobs[k], y, 7) && showsFrame(knobs[k] + 19, y, 7)) << "slider " << k;
        EXPECT_FALSE(showsFrame(knobs[k] - 1, y, 7)) << "slider " << k;
        EXPECT_FALSE(showsFrame(knobs[k] + 20, y, 7)) << "slider " << k;
        // The track under the knob's row, where the knob is not.
        const int trackX = k == 2 ? bx + 40 : bx + 90;
        EXPECT_TRUE(near(readPixel(trackX, rowTop(2 + k) + 12), Pixel { 0x80, 0x80, 0x80 }, 2))
            << "track " << k;
    }
    // The selected row in the focus tint; the others untinted.
    const Rgba button = buttonFrame(0).colour;
    EXPECT_TRUE(near(
        readPixel(bx + 3, rowTop(5) + 4), Pixel { button.r * 128 / 255, button.g, button.b * 128 / 255 }, 3))
        << readPixel(bx + 3, rowTop(5) + 4);
    EXPECT_EQ(digitsIn(bx, rowTop(5), 100, 35), (std::vector<int> { 5 }));
    Menu::pressedIndex = -1;
    Menu::hoverIndex = -1;
}

TEST_F(ShellWindow, PagedDialogHasPageArrowsAndTheOkButtonAndAOnePageMessageNoArrows)
{
    using G = GameCanvas;
    showMessage(G::STATE_TEXT, "1\n---\n2\n---\n3");
    G::render(g);
    ASSERT_EQ(G::pageCount, 3);
    // The box hugs the page and the two arrows with their margins.
    EXPECT_EQ(G::messageContentWidth, 6 + 2 * 20 + 8 * 64 / 255 + 8 * 64 / 255);
    EXPECT_EQ(frameLeft(G::popupY + 1), G::popupX);
    const int ay = G::popupY + G::popupHeight / 2 - 10;
    const int left = G::popupX + 8;
    const int right = G::popupX + G::popupWidth - 8 - 20;
    expectFrame(left + 15, ay + 15, 7);
    expectFrame(left + 3, ay + 3, SIGN_LEFT);
    expectFrame(right + 15, ay + 15, 7);
    // The right sign one pixel right of its button.
    expectFrame(right, ay + 3, 7);
    expectFrame(right + 1 + 3, ay + 3, SIGN_RIGHT);
    const int okX = G::popupX + G::popupWidth / 2 - 30;
    const int okY = G::popupY + G::popupHeight - 20 - 8;
    expectFrame(okX + 2, okY + 2, 2);
    EXPECT_EQ(digitsIn(okX, okY, 60, 20), (std::vector<int> { 4, 2 }));
    EXPECT_EQ(digitsIn(G::popupTextX, G::popupTextY, G::popupTextWidth, 10), (std::vector<int> { 1 }));
    // Hits at rest: the left arrow's right edge still hits it, one pixel further nothing.
    EXPECT_EQ(G::drawDialogButtonRow(g, 0, 0, 3, false, left + 20, ay + 5), G::PAGE_PREVIOUS);
    EXPECT_EQ(G::drawDialogButtonRow(g, 0, 0, 3, false, left + 21, ay + 5), -1);
    EXPECT_EQ(G::drawDialogButtonRow(g, 0, 0, 3, false, okX + 1, okY + 1), G::ID_OK);

    clearBackBuffer();
    showMessage(G::STATE_TEXT, "1");
    G::render(g);
    EXPECT_EQ(G::pageCount, 1);
    EXPECT_EQ(G::messageContentWidth, -1);
    EXPECT_EQ(G::popupWidth, 320 - 40);
    for (int x = G::popupX; x < G::popupX + G::popupWidth; ++x)
        ASSERT_FALSE(showsFrame(x, G::popupY + G::popupHeight / 2, 7)) << x;
    expectFrame(G::popupX + G::popupWidth / 2 - 30 + 2, G::popupY + G::popupHeight - 28 + 2, 2);
}

// The popup leaves 20 free on both sides of the 320-wide view and holds text 264 wide; with the
// arrows' 2 x 22 a paged window's text fits in 264 - 44 + 2 x 20 = 260. Digits are 6 wide, a
// space 5.
TEST_F(ShellWindow, PagedWindowsWrapTheirTextSoThatTheyStayInsideTheView)
{
    using G = GameCanvas;
    const std::string word(14, '1');
    const std::string line262 = word + " " + word + " " + word;
    const std::string line260 = "11111111 11111111 11111111 11111111 11111111";
    struct Case {
        std::string body;
        std::string firstPage;
        std::int32_t contentWidth;
    };
    const Case cases[] = {
        // One page keeps the popup's whole text width and has no arrows.
        { line262, line262, -1 },
        // Paged, 262 + 44 + 16 would be 2 wider than the view: the last word goes down a line.
        { line262 + "\n---\n2", word + " " + word + "\n" + word, 173 + 44 },
        // Paged, the window of a 260-wide line fills the view's width and keeps its lines.
        { line260 + "\n---\n2", line260, 260 + 44 },
    };
    for (const Case& c : cases) {
        showMessage(G::STATE_TEXT, c.body.c_str());
        G::render(g);
        ASSERT_NE(G::messageLines, nullptr) << c.body;
        EXPECT_EQ(std::string(ptrCast<DStringPtr>(G::messageLines->elementAt(0))->toCString()), c.firstPage);
        EXPECT_EQ(G::messageContentWidth, c.contentWidth) << c.body;
        EXPECT_GE(G::popupX, G::viewX) << c.body;
        EXPECT_LE(G::popupX + G::popupWidth, G::viewX + G::viewWidth) << c.body;
    }
}

TEST_F(ShellWindow, LevelIntroductionDrawsTheColourRowCentredOnTheMarker)
{
    using G = GameCanvas;
    struct Case {
        std::int32_t cellSize, step;
    };
    // The popup text is 320 - 40 - 16 = 264 wide: five balls side by side fit at 20 a cell, at 120
    // they are squeezed together into the width.
    const Case cases[] = { { 20, 20 }, { 120, (264 - 120) / 4 } };
    for (const Case& c : cases) {
        clearBackBuffer();
        showMessage(G::STATE_LEVEL_INTRO, "1\n%colors%\n2");
        G::options &= ~G::OPT_ROTATE_SPRITES;
        G::paletteSize = 5;
        G::cellSize = c.cellSize;
        G::render(g);
        ASSERT_EQ(G::popupTextWidth, 264);
        ASSERT_NE(G::colourMarkerX, -1);
        EXPECT_EQ(G::colourMarkerX, G::popupTextX + 132);
        const int rowWidth = std::min(c.cellSize * 5, 264);
        const int rx = G::colourMarkerX + 2 - rowWidth / 2;
        const int ry = G::colourMarkerY - c.cellSize / 2 + 2 + 5;
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(near(readPixel(rx + i * c.step + 1, ry + 1), pixelOf(ballColour(i)), 2))
                << "cell " << c.cellSize << " ball " << i << ": " << readPixel(rx + i * c.step + 1, ry + 1);
        EXPECT_FALSE(near(readPixel(rx - 1, ry + 1), pixelOf(ballColour(0)), 2));
        EXPECT_FALSE(near(readPixel(rx + 4 * c.step + 5, ry + 1), pixelOf(ballColour(4)), 2));
        // The text around the marker.
        EXPECT_EQ(digitsIn(G::popupTextX, G::popupTextY, 264, G::colourMarkerY - G::popupTextY),
            (std::vector<int> { 1 }));
    }
    // A page without the marker has no row.
    clearBackBuffer();
    showMessage(G::STATE_LEVEL_INTRO, "1\n2");
    G::render(g);
    EXPECT_EQ(G::colourMarkerX, -1);
}

TEST_F(ShellWindow, ScorePageCaptionFollowsThePageShown)
{
    using G = GameCanvas;
    showMessage(G::STATE_SCORES, "1\n---\n2\n---\n3");
    struct Case {
        std::int32_t page;
        std::vector<int> caption, body;
    };
    const Case cases[] = { { 0, { 7, 8 }, { 1 } }, { 2, { 6, 4 }, { 3 } }, { 1, { 6, 1 }, { 2 } } };
    for (const Case& c : cases) {
        clearBackBuffer();
        G::targetPage = c.page;
        G::render(g);
        EXPECT_EQ(G::pageIndex, c.page);
        EXPECT_EQ(digitsIn(G::popupX, G::popupY, G::popupWidth, 12), c.caption) << c.page;
        EXPECT_EQ(digitsIn(G::popupTextX, G::popupTextY, G::popupTextWidth, 10), c.body) << c.page;
        G::redrawBackground = true;
    }
}

TEST_F(ShellWindow, PauseWindowIsDrawnOverTheField)
{
    using G = GameCanvas;
    G::options &= ~G::OPT_ROTATE_SPRITES;
    const ParticlePtr corner = G::addParticle(0, 0, 2, 7, false);
    corner->angle = 0;
    showMessage(G::STATE_PAUSED, "1");
    G::render(g);
    // The ball in the field's corner is outside the window and shows; the window covers the middle.
    EXPECT_TRUE(near(readPixel(corner->screenX + 1, corner->screenY + 1), pixelOf(ballColour(2)), 2))
        << readPixel(corner->screenX + 1, corner->screenY + 1);
    EXPECT_GT(G::popupY, corner->screenY + 4);
    EXPECT_EQ(frameLeft(G::popupY + 1), G::popupX);
    EXPECT_EQ(digitsIn(G::popupX, G::popupY, G::popupWidth, 12), (std::vector<int> { 9 }));
}

TEST_F(ShellWindow, DialogSlidesInAndOutOverTheFxTimeWithItsSounds)
{
    using G = GameCanvas;
    recordSounds();
    showMessage(G::STATE_TEXT, "1");
    G::render(g);
    G::slidesEnabled = true;
    G::slideTime = 300;
    G::slideBackward = false;
    // In: from just right of the view to in place; out: to just left of it.
    const std::int64_t w = G::viewX + G::viewWidth - G::popupX;
    const std::int64_t l = G::viewX - G::popupX - G::popupWidth;
    struct Step {
        std::int64_t now;
        bool redraw, closing;
        std::int64_t offset;
        std::vector<int> sounds;
    };
    const Step steps[] = {
        { 1000, true, false, w, { 12 } },
        { 1150, false, false, w - w * 150 / 300, { 12 } },
        { 1299, false, false, w - w * 299 / 300, { 12 } },
        { 1300, false, false, 0, { 12 } },
        { 2000, false, false, 0, { 12 } },
        { 3000, true, true, 0, { 12, 1 } },
        { 3100, false, true, l * 100 / 300, { 12, 1 } },
        { 3300, false, true, l, { 12, 1 } },
    };
    played.clear();
    for (const Step& s : steps) {
        clearBackBuffer();
        G::now = s.now;
        G::redrawBackground = s.redraw;
        G::screenSettled = false;
        if (s.redraw)
            G::slideOutPending = s.closing;
        G::render(g);
        EXPECT_EQ(G::slideX, s.offset) << s.now;
        EXPECT_EQ(G::slideY, 0) << s.now;
        EXPECT_EQ(played, s.sounds) << s.now;
        // The box shows where it is, cut at the view's edges.
        const int shown = G::popupX + static_cast<int>(s.offset);
        const bool inView = shown + G::popupWidth > G::viewX && shown < G::viewX + G::viewWidth;
        EXPECT_EQ(frameLeft(G::popupY + 1), inView ? std::max(shown, G::viewX) : -1) << s.now;
    }
    // The closing slide ended: the state machine is told, and the slide stays at its end.
    EXPECT_TRUE(G::slideOutDone);
    EXPECT_FALSE(G::slideOutPending);
    // A slide of 1 ms makes no sound; one of 2 ms does.
    for (std::int64_t time : { 1, 2 }) {
        played.clear();
        G::slideTime = time;
        G::now = 4000;
        G::redrawBackground = true;
        G::screenSettled = false;
        G::render(g);
        EXPECT_EQ(played.size(), time == 1 ? 0U : 1U) << time;
    }
}

TEST_F(ShellWindow, LevelTransitionsMoveTheFieldOverHalfASecond)
{
    using G = GameCanvas;
    G::pileTop = 5 * ONE;
    // The offsets from the field's height, which the backdrop sets to the view's on the first frame.
    using Offset = std::int64_t (*)(std::int64_t height);
    struct Case {
        std::int32_t state;
        int elapsed;
        Offset shakeY;
        bool done;
    };
    const Case cases[] = {
        { G::STATE_SLIDE_OUT, 0, [](std::int64_t) -> std::int64_t { return 0; }, false },
        { G::STATE_SLIDE_OUT, 250, [](std::int64_t h) { return (h - 5) * 250 / 500; }, false },
        { G::STATE_SLIDE_OUT, 600, [](std::int64_t h) { return h - 5; }, true },
        // The rise keeps the offset it found on its first frame (77 here).
        { G::STATE_SLIDE_IN, 0, [](std::int64_t) -> std::int64_t { return 77; }, false },
        { G::STATE_SLIDE_IN, 100,
            [](std::int64_t h) {
                const std::int64_t rise
                    = h - ((GameCanvas::fieldY + GameCanvas::worldScale * GameCanvas::pileTop) >> 16);
                return rise + (-rise * 100) / 500;
            },
            false },
        { G::STATE_SLIDE_IN, 500, [](std::int64_t) -> std::int64_t { return 0; }, true },
        { G::STATE_GAME_END, 250, [](std::int64_t h) { return h * 250 / 500; }, false },
        { G::STATE_GAME_END, 500, [](std::int64_t h) { return h; }, true },
    };
    const int savedClock = gameTimeMillis;
    for (const Case& c : cases) {
        G::state = c.state;
        G::shakeY = 77;
        G::transitionStart = -1;
        G::transitionDone = false;
        gameTimeMillis = 5000;
        G::render(g);
        gameTimeMillis = 5000 + c.elapsed;
        G::shakeX = 5;
        G::shakeY = 77;
        G::render(g);
        EXPECT_EQ(G::shakeY, c.shakeY(G::fieldHeight)) << c.state << " at " << c.elapsed;
        EXPECT_EQ(G::shakeX, c.state == G::STATE_SLIDE_IN && c.elapsed == 0 ? 5 : 0) << c.state;
        EXPECT_EQ(G::transitionDone, c.done) << c.state << " at " << c.elapsed;
    }
    gameTimeMillis = savedClock;
    // After the game's end every dialog is far right.
    EXPECT_EQ(G::slideX, 1600);
    EXPECT_EQ(G::slideY, 0);
}

TEST_F(ShellWindow, HintsDrawTheFrameTheirStatePicksInTheModeLeftOfTheirScreenPoint)
{
    using G = GameCanvas;
    G::worldScale = 40;
    const auto animator = [](const DVectorPtr& animators, std::int32_t role, bool keys, std::int32_t state) {
        ParticlePtr a = new Particle(3 * ONE, 2 * ONE + ONE / 2, 0, 0, 0, 0);
        a->x = 3 * ONE;
        a->y = 2 * ONE + ONE / 2;
        a->role = role;
        a->stateValue = state;
        a->screenX = -5;
        if (keys)
            a->stateKeys = new DintArray(2);
        animators->addElement(a);
        return a;
    };
    // The pointer mode shows the hand; the keys mode, which takes no drag, key caps from
    // KEY_HINT_BASE on. A state of the other mode's kind, or off, draws nothing.
    struct Case {
        bool secondMode;
        std::int32_t state;
        int handFrame;
        int keyFrame;
    };
    const Case cases[] = {
        { true, 2, 2, -1 },
        { true, 0, 0, -1 },
        { true, G::KEY_HINT_BASE + 1, -1, -1 },
        { true, -1, -1, -1 },
        { false, G::KEY_HINT_BASE + 3, -1, 3 },
        { false, G::KEY_HINT_BASE + 7, -1, 7 },
        { false, 2, -1, -1 },
        { false, -1, -1, -1 },
    };
    const bool savedMode = G::secondMode;
    for (const Case& c : cases) {
        clearBackBuffer();
        G::secondMode = c.secondMode;
        const DVectorPtr animators = new DVector();
        const ParticlePtr hint = animator(animators, 1, true, c.state);
        const ParticlePtr bare = animator(animators, 1, false, G::KEY_HINT_BASE);
        const ParticlePtr object = animator(animators, -1, true, G::KEY_HINT_BASE);
        G::paintHandHints(g, 240, 60, animators);
        EXPECT_EQ(G::hintFrame(c.state), c.secondMode ? c.handFrame : c.keyFrame) << c.state;
        EXPECT_EQ(hint->screenX, 240 + 120);
        EXPECT_EQ(hint->screenY, 60 + 100);
        const Pixel shown = readPixel(hint->screenX - 8, hint->screenY);
        if (c.handFrame >= 0)
            EXPECT_TRUE(near(shown, pixelOf(handColour(c.handFrame)), 2)) << c.state << ": " << shown;
        else if (c.keyFrame >= 0)
            EXPECT_TRUE(near(shown, pixelOf(keyColour(c.keyFrame)), 2)) << c.state << ": " << shown;
        else
            EXPECT_EQ(shown, BLACK) << c.secondMode << " " << c.state;
        EXPECT_EQ(readPixel(hint->screenX - 9, hint->screenY), BLACK);
        EXPECT_EQ(readPixel(hint->screenX + 2, hint->screenY), BLACK);
        // Only hints with state keys are drawn and placed.
        EXPECT_EQ(bare->screenX, -5);
        EXPECT_EQ(object->screenX, -5);
    }
    G::secondMode = savedMode;
}

TEST_F(ShellWindow, IndicesOutsideDrawNothingAndHitNothing)
{
    using G = GameCanvas;
    // The dialog: a page outside the message draws no text and no colour row.
    showMessage(G::STATE_LEVEL_INTRO, "1\n%colors%\n---\n2");
    G::paletteSize = 5;
    G::render(g);
    ASSERT_EQ(G::pageCount, 2);
    for (std::int32_t page : { -1, 2, 99 }) {
        clearBackBuffer();
        G::targetPage = page;
        G::render(g);
        EXPECT_EQ(digitsIn(G::popupTextX, G::popupTextY, G::popupTextWidth, 12), std::vector<int> {}) << page;
        EXPECT_EQ(G::colourMarkerX, -1) << page;
    }
    // More colours than ball pictures, or none at all, draws the balls there are.
    G::targetPage = 0;
    for (std::int32_t colours : { 40, 5 }) {
        clearBackBuffer();
        G::paletteSize = colours;
        if (colours == 5)
            G::resourceIndex->remove(DStringPtr("b1"));
        G::redrawBackground = true;
        G::render(g);
        EXPECT_NE(G::colourMarkerX, -1) << colours;
    }
    // Points outside every button, key and row hit nothing.
    G::state = G::STATE_NAME_ENTRY;
    G::playerName = DStringPtr("");
    MenuPtr root = new Menu(0, 0, 0, "6");
    for (int i = 0; i < 3; ++i)
        root->add(0, 4, 0, "5");
    root->setCurrent(root);
    G::currentMenu = root;
    struct Point {
        int x, y;
    };
    const Point outside[] = { { -1, -1 }, { 0, 0 }, { 100000, 100000 }, { G::viewX - 1, G::popupY } };
    for (const Point& p : outside) {
        EXPECT_EQ(G::drawDialogButtonRow(g, 0, 0, 3, false, p.x, p.y), -1) << p.x;
        EXPECT_EQ(G::drawKeyboard(g, 0, 0, false, false, false, p.x, p.y), -1) << p.x;
        EXPECT_EQ(Menu::hitTest(root, g, G::popupTextX, G::popupTextY, 100, 105, p.x, p.y), -1) << p.x;
    }
    // A keyboard layout or cursor outside its range shows the first layout, no key focused.
    for (std::int32_t layout : { -1, 3, 99 }) {
        G::keyboardLayout = layout;
        G::keyboardCursor = 40;
        G::drawKeyboard(g, 0, 0, true, true, true, -1, -1);
        EXPECT_EQ(G::keyboardText->charAt(0), u'Q') << layout;
    }
    // A menu whose selection is no child: the rows still show, none selected, the page from the top.
    clearBackBuffer();
    for (std::int32_t selected : { -7, 3, 99 }) {
        root->selectedIndex = selected;
        G::showFocus = true;
        G::buttonTint = 0x0000FF;
        root->paintItemsOnly(g, 240, 100, 100, 105, 0);
        root->draw(g, 240, 100, 100, 105, 0, false, false, true);
        EXPECT_EQ(root->firstShown, 0) << selected;
        EXPECT_EQ(root->lastShown, 2) << selected;
        for (int row = 0; row < 3; ++row)
            expectFrame(240 + 3, 100 + 35 * row + 4, 0);
    }
    // Paged, a selection past the last page: no item row is drawn or hit, only the way back up.
    for (int i = 0; i < 5; ++i)
        root->add(0, 4, 0, "5");
    root->selectedIndex = 99;
    clearBackBuffer();
    root->paintItemsOnly(g, 240, 100, 100, 175, 0);
    root->draw(g, 240, 100, 100, 175, 0, false, false, true);
    EXPECT_EQ(root->firstShown, 0);
    for (int y = 100; y <= 275; y += 5) {
        const std::int32_t hit = Menu::hitTest(root, g, 240, 100, 100, 175, 250, y);
        EXPECT_TRUE(hit == -1 || hit == Menu::SCROLL_UP_INDEX) << y << ": " << hit;
        EXPECT_FALSE(showsFrame(243, y, 0)) << y;
    }
}

} // namespace

namespace {

// A canvas made by the application object from a res/ folder of the test's own, before its
// first paint; the per-user data folder lies in the test's folder.
class FirstPaintWindow : public UiWindowTest {
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        if (IsSkipped())
            return;
        const char* data = std::getenv("XDG_DATA_HOME");
        hadData = data != nullptr;
        if (hadData)
            previousData = data;
        setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            GameCanvas::canvas = nullptr;
            GameCanvas::midlet = nullptr;
            GameMIDlet::canvas = nullptr;
            closeSoundSlots();
            if (hadData)
                setenv("XDG_DATA_HOME", previousData.c_str(), 1);
            else
                unsetenv("XDG_DATA_HOME");
        }
        UiWindowTest::TearDown();
    }

    bool hadData = false;
    std::string previousData;
};

TEST_F(FirstPaintWindow, FirstPaintLaysOutForTheScreenAndLoadsThePreloadListInItsOrderOnce)
{
    using G = GameCanvas;
    files.writeFile("settings.ini",
        std::string(PLAY_VIEW_SETTINGS)
            + "canvasWidth=-1\ncanvasHeight=-1\nsetLanguage=en\nen=English\npreload=c,a,b\n"
              "[a]\nimage=a.png\n[b]\nimage=b.png\n[c]\nimage=c.png\n");
    files.writeFile("en.lng", numberedPack("en"));
    struct Picture {
        const char* name;
        int width, height;
    };
    // In the order of the list, not of the sections.
    const Picture pictures[] = { { "c", 7, 2 }, { "a", 3, 5 }, { "b", 4, 6 } };
    for (const Picture& p : pictures)
        files.writeSolidImage(std::string(p.name) + ".png", p.width, p.height, Rgba { 9, 9, 9, 255 });
    GameMIDletPtr application(new GameMIDlet());
    ASSERT_NE(G::canvas, nullptr);
    ASSERT_EQ(G::bufferImage, nullptr);
    ASSERT_EQ(G::canvasWidth, -1);
    G::viewWidth = -5;

    G::canvas->repaint(0, 0, 0, 0);
    ASSERT_NE(G::bufferImage, nullptr);
    EXPECT_EQ(G::screenWidth, 800);
    EXPECT_EQ(G::screenHeight, 600);
    EXPECT_EQ(G::canvasWidth, 800);
    EXPECT_EQ(G::canvasHeight, 600);
    EXPECT_NE(G::viewWidth, -5);
    EXPECT_EQ(G::bufferImage->getWidth(), 800);
    EXPECT_EQ(G::bufferImage->getHeight(), 600);
    EXPECT_EQ(G::backImage, G::bufferImage);
    ASSERT_NE(G::screenGraphics, nullptr);
    EXPECT_EQ(G::graphics, G::screenGraphics);
    EXPECT_EQ(G::bufferGraphics, G::screenGraphics);
    EXPECT_TRUE(G::slidesEnabled);
    for (int i = 0; i < 3; ++i) {
        const Picture& p = pictures[i];
        EXPECT_EQ(G::getResource(DStringPtr(p.name)), i) << p.name;
        EXPECT_EQ(G::getResWidth(i, 0), p.width) << p.name;
        EXPECT_EQ(G::getResHeight(i, 0), p.height) << p.name;
    }
    EXPECT_EQ(G::resourceCount, 3);

    // A later paint keeps the surfaces, the resources and the layout; only the Graphics is new.
    const javax::microedition::lcdui::ImagePtr buffer = G::bufferImage;
    const javax::microedition::lcdui::GraphicsPtr first = G::graphics;
    G::viewWidth = -5;
    G::canvasWidth = 100;
    G::canvas->repaint(0, 0, 0, 0);
    EXPECT_EQ(G::bufferImage, buffer);
    EXPECT_EQ(G::graphics, first);
    EXPECT_EQ(G::resourceCount, 3);
    EXPECT_EQ(G::viewWidth, -5);
    EXPECT_EQ(G::canvasWidth, 100);
}

} // namespace
