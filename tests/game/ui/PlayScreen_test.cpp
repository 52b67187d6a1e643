#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/ui/UiWindow.h"

using namespace qcl::lang;

namespace {

constexpr int SHEET_FRAMES = 128;
constexpr int ITEM_FRAMES = 40;

// Ball sheet t: 4 by 4 frames, 16 a row; every pixel tells where it comes from and the type.
Rgba ballPixel(int type, int x, int y)
{
    return Rgba { static_cast<std::uint8_t>(4 * x), static_cast<std::uint8_t>(4 * y),
        static_cast<std::uint8_t>(8 * type + 4), 255 };
}

Rgba itemPixel(int x, int y)
{
    return Rgba { static_cast<std::uint8_t>(4 * x), static_cast<std::uint8_t>(4 * y), 250, 255 };
}

// The field, HUD and preview of a 320 by 480 view on the 800 by 600 screen, with sprites of the
// test's own.
class PlayScreenWindow : public UiWindowTest {
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        if (IsSkipped())
            return;
        std::string settings = std::string(PLAY_VIEW_SETTINGS) + "preload=explode";
        for (int t = 1; t <= 17; ++t)
            settings += ",b" + std::to_string(t);
        settings += ",items\n[explode]\nlayout=center,middle\n[bomb]\nanim=5,6\nttl=400\n[dyn]\nanim=7,"
                    "8\nttl=400\n[cloner]\nanim=9,10\nttl=400\n"
                    "[items]\nimage=items.png\nmap=items.map\n"
            + digitFontSettings({ "font4", "font" });
        std::vector<MapRect> frames;
        MapAnimation steps;
        for (int k = 0; k < SHEET_FRAMES; ++k) {
            frames.push_back({ k % 16 * 4, k / 16 * 4, 4, 4 });
            steps.push_back({ 1, { { k, 0, 0 } } });
        }
        files.writeMap("balls/ball.map", mapValues(frames, { steps }), 4096);
        for (int t = 0; t <= 16; ++t) {
            files.writeImage("balls/b" + std::to_string(t) + ".png", 64, 32,
                [t](int x, int y) { return ballPixel(t, x, y); });
            settings += "[b" + std::to_string(t + 1) + "]\nimage=balls/b" + std::to_string(t)
                + ".png\nmap=balls/ball.map\n";
        }
        // Items: 8 by 8 frames, 8 a row; frame 33, the score bar, is the whole first row, lowered
        // by 445 to the score's line.
        std::vector<MapRect> items;
        std::vector<int> offsets;
        for (int k = 0; k < ITEM_FRAMES; ++k) {
            items.push_back({ k % 8 * 8, k / 8 * 8, 8, 8 });
            offsets.push_back(0);
        }
        items[33] = { 0, 0, 64, 8 };
        offsets[33] = 445;
        files.writeMap("items.map", fontMapValues(items, offsets), 4096);
        files.writeImage("items.png", 64, 40, itemPixel);
        writeDigitFont();
        ResourceFiles::useSettings(settings);
        GameCanvas::preloadResources();
        GameCanvas::font4Index = resource("font4");

        layOutPlayView();
        GameCanvas::gameTime = 0;
        GameCanvas::currentGroup = 100;
    }

    void TearDown() override
    {
        GameCanvas::clearWorld();
        UiWindowTest::TearDown();
    }

    static ParticlePtr ballAt(int col, int row, std::int32_t type, std::int32_t group)
    {
        ParticlePtr p = GameCanvas::addParticle(col * ONE, row * ONE, type, group, false);
        p->angle = 0;
        return p;
    }

    // Whether the screen at (x, y) shows pixel (sx, sy) of the sheet of that type.
    static void expectBall(int x, int y, int type, int frame, int dx, int dy)
    {
        const Pixel wanted = pixelOf(ballPixel(type, frame % 16 * 4 + dx, frame / 16 * 4 + dy));
        EXPECT_TRUE(near(readPixel(x, y), wanted, 2))
            << "type " << type << " frame " << frame << " at (" << x << ", " << y << "): " << readPixel(x, y)
            << " wanted " << wanted;
    }
};

TEST_F(PlayScreenWindow, FieldShowsEveryBallTypeAtItsCellWithItsFrameAndTheFallingBodyHighlighted)
{
    GameCanvas::options |= GameCanvas::OPT_ROTATE_SPRITES;
    std::vector<ParticlePtr> balls;
    for (int t = 0; t <= 16; ++t)
        balls.push_back(ballAt(t % 8, t / 8, t, t == 0 ? 100 : 200 + t));
    // A fixed plain ball takes its resting frame.
    const ParticlePtr fixedBall = ballAt(5, 5, 2, 300);
    fixedBall->fixed = true;
    GameCanvas::paintField(g);

    EXPECT_EQ(GameCanvas::fieldX, 240);
    EXPECT_EQ(GameCanvas::fieldY, 60);
    for (int t = 0; t <= 16; ++t) {
        const Particle* p = balls[static_cast<std::size_t>(t)].get();
        EXPECT_EQ(p->screenX, 240 + 40 * (t % 8) + 1);
        EXPECT_EQ(p->screenY, 60 + 40 * (t / 8) + 2);
        int frame = p->frame;
        if (t == GameCanvas::TYPE_BOMB)
            frame = 5;
        else if (t == GameCanvas::TYPE_DYNAMITE)
            frame = 7;
        else if (t == GameCanvas::TYPE_CLONER)
            frame = 9;
        EXPECT_EQ(p->frame, frame) << t;
        expectBall(p->screenX + 1, p->screenY + 2, t, frame, 1, 2);
    }
    EXPECT_EQ(balls[0]->frame, 0);
    EXPECT_EQ(fixedBall->frame, GameCanvas::FIXED_FRAME_BASE + 2);
    expectBall(fixedBall->screenX, fixedBall->screenY, 2, GameCanvas::FIXED_FRAME_BASE + 2, 0, 0);
    // The highlight of "items" frame 0 is centred on the cell of the falling body's ball, under it.
    const int hx = balls[0]->screenX + 20 - 4;
    const int hy = balls[0]->screenY + 20 - 4;
    EXPECT_TRUE(near(readPixel(hx + 7, hy + 7), pixelOf(itemPixel(7, 7)), 2)) << readPixel(hx + 7, hy + 7);
    // Nothing is drawn outside the field's clip.
    EXPECT_EQ(readPixel(239, 100), (Pixel { 0, 0, 0 }));
}

TEST_F(PlayScreenWindow, BallAQuarterSecondFromItsPopIsDrawnAtAQuarterOpacity)
{
    GameCanvas::gameTime = 2000;
    const ParticlePtr ball = ballAt(2, 3, 3, 5);
    ball->popTime = 2250;
    GameCanvas::paintField(g);
    const Rgba full = ballPixel(3, 1, 1);
    const Pixel faded { full.r * 64 / 255, full.g * 64 / 255, full.b * 64 / 255 };
    EXPECT_TRUE(near(readPixel(ball->screenX + 1, ball->screenY + 1), faded, 3))
        << readPixel(ball->screenX + 1, ball->screenY + 1) << " wanted " << faded;
    // With the animated items off, resting balls vanish; the popping one still shows.
    clearBackBuffer();
    const ParticlePtr resting = ballAt(4, 3, 1, 6);
    GameCanvas::features &= ~GameCanvas::FEATURE_ANIMATED_ITEMS;
    GameCanvas::paintField(g);
    EXPECT_EQ(readPixel(resting->screenX + 1, resting->screenY + 1), (Pixel { 0, 0, 0 }));
    EXPECT_TRUE(near(readPixel(ball->screenX + 1, ball->screenY + 1), faded, 3));
}

// Settings whose ball sprites are not 17 slots in a row leave a ball type on an empty slot: that
// ball is left out, resting or popping, and the others are drawn.
TEST_F(PlayScreenWindow, ABallWhoseSpriteSlotIsEmptyIsLeftOut)
{
    GameCanvas::releaseRes(resource("b17"));
    const ParticlePtr lost = ballAt(1, 1, 16, 201);
    const ParticlePtr popping = ballAt(3, 1, 16, 202);
    popping->popTime = 250;
    const ParticlePtr shown = ballAt(5, 1, 4, 203);
    GameCanvas::paintField(g);
    EXPECT_EQ(readPixel(lost->screenX + 1, lost->screenY + 2), (Pixel { 0, 0, 0 }));
    EXPECT_EQ(readPixel(popping->screenX + 1, popping->screenY + 2), (Pixel { 0, 0, 0 }));
    expectBall(shown->screenX + 1, shown->screenY + 2, 4, shown->frame, 1, 2);
}

TEST_F(PlayScreenWindow, HudShowsScoreLevelBarAndTheNextShape)
{
    GameCanvas::loaded = true;
    GameCanvas::indicatorRects = new DObjectArray(10);
    GameCanvas::indicatorLabels = new DStringArray(10);
    GameCanvas::indicatorValues = new DintArray(10);
    const int rects[5][4] = { { 4, 445, 100, 28 }, { 110, 445, 44, 28 }, {}, {}, { 160, 443, 64, 34 } };
    for (int i = 0; i < 10; ++i) {
        DintArrayPtr r = new DintArray(4);
        for (int k = 0; k < 4 && i < 5; ++k)
            r->data[k] = rects[i][k];
        GameCanvas::indicatorRects->data[i] = r;
        GameCanvas::indicatorLabels->data[i] = DStringPtr("");
        GameCanvas::indicatorValues->data[i] = -1;
    }
    GameCanvas::score = 1250;
    GameCanvas::goalScore = 1500;
    GameCanvas::targetScore = 500;
    GameCanvas::level = 2;
    GameCanvas::showSelectedLevel = false;
    GameCanvas::goalType = 7;
    // Shape 0: two cells side by side, a plain ball of type 1 and a bonus ball of type 9.
    GameCanvas::gameData = new DbyteArray(7000);
    const std::int8_t shape[] = { 0, 0, 0, 0, 0, 0, 0, 5, 2, 1, 0, 1, 1 };
    for (std::size_t i = 0; i < sizeof shape; ++i)
        GameCanvas::gameData->data[i] = shape[i];
    GameCanvas::nextShape = 0;
    GameCanvas::nextPieceTypes = new DintArray(12);
    GameCanvas::nextPieceTypes->data[0] = 1;
    GameCanvas::nextPieceTypes->data[1] = 9;
    GameCanvas::dropCount = 3;

    GameCanvas::drawHud(g, true);
    EXPECT_EQ(GameCanvas::goalType, 0);
    EXPECT_EQ(GameCanvas::previewDropCount, 3);
    EXPECT_EQ(GameCanvas::indicatorValues->data[0], 1250);
    // "01250" in the score box (x 244, width 100), "02" in the level box (x 350, width 44).
    EXPECT_EQ(digitRuns(244, 519, 100), (std::vector<int> { 0, 1, 2, 5, 0 }));
    EXPECT_EQ(digitRuns(350, 519, 44), (std::vector<int> { 0, 2 }));
    // While the run's chosen level is shown, that is the level number.
    GameCanvas::showSelectedLevel = true;
    GameCanvas::selectedLevel = 3;
    GameCanvas::drawHud(g, false);
    EXPECT_EQ(digitRuns(350, 519, 44), (std::vector<int> { 0, 3 }));
    // Half the target reached: the bar shows up to x 294.
    EXPECT_TRUE(near(readPixel(290, 506), pixelOf(itemPixel(50, 1)), 2)) << readPixel(290, 506);
    EXPECT_EQ(readPixel(296, 506), (Pixel { 0, 0, 0 }));
    // The preview cells overlap by one pixel, centred in the box at (400, 503): type 1 shows
    // frame 6, the bonus type 9 frame 10.
    EXPECT_TRUE(near(readPixel(426, 517), pixelOf(itemPixel(49, 1)), 2)) << readPixel(426, 517);
    EXPECT_TRUE(near(readPixel(434, 518), pixelOf(itemPixel(18, 10)), 2)) << readPixel(434, 518);
    // Unchanged, the preview is not drawn again; a slot that does not exist is left alone.
    clearBackBuffer();
    GameCanvas::drawHud(g, false);
    EXPECT_EQ(readPixel(426, 517), (Pixel { 0, 0, 0 }));
    GameCanvas::drawIndicator(g, 10, 1, nullptr, GameCanvas::FORMAT_NUMBER, true, -1, -1, 2);
    GameCanvas::drawIndicator(g, -1, 1, nullptr, GameCanvas::FORMAT_NUMBER, true, -1, -1, 2);
}

} // namespace
