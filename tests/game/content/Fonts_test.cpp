#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "game/GameCanvas.h"
#include "game/content/ContentWindow.h"
#include "lang/DExceptions.h"
#include "support/WithoutFileRights.h"

using namespace qcl::lang;
using qcl::util::DVector;
using qcl::util::DVectorPtr;

namespace {

// A font of the glyphs A, B and C, 5, 6 and 7 pixels wide, each lowered by its own offset.
class FontWindow : public ContentWindowTest {
protected:
    void SetUp() override
    {
        ContentWindowTest::SetUp();
        if (IsSkipped())
            return;
        files.writeImage("sheet.png", 64, 16, coded);
        files.writeSolidImage("white.png", 64, 16, { 255, 255, 255, 255 });
        files.writeMap(
            "font.map", fontMapValues({ { 0, 0, 5, 8 }, { 10, 0, 6, 8 }, { 20, 0, 7, 8 } }, { 0, 2, 1 }));
        ResourceFiles::useSettings(
            "[font]\nimage=sheet.png\nmap=font.map\ncharset=ABC\nfontwidth=4\nfontheight=10\n"
            "baseline=6\ncasetable=AaBb\n"
            "[font4]\nimage=white.png\nmap=font.map\ncharset=ABC\nfontwidth=4\nfontheight=10\n"
            "baseline=6\n"
            "[font3]\nimage=white.png\nmap=font.map\ncharset=ABC\nfontwidth=4\nfontheight=12\n"
            "baseline=6\n"
            "[shifted]\nresource=font\noffset=1\ncharset=AB\nfontwidth=3\nfontheight=10\n"
            "[overlong]\nresource=font\noffset=2\ncharset=AB\nfontwidth=3\nfontheight=10\n"
            "[plain]\nimage=sheet.png\n"
            // Fonts to be given sizes and an offset far beyond any glyph's.
            "[huge]\nimage=sheet.png\nmap=font.map\ncharset=6\n"
            "[least]\nimage=sheet.png\nmap=font.map\ncharset=6\n"
            "[far]\nresource=font\ncharset=AB\nfontwidth=3\n");
        font = resource("font");
    }

    static std::vector<int> layout(const char* text)
    {
        const DshortArrayPtr glyphs = GameCanvas::layoutGlyphs(DStringPtr(text));
        return std::vector<int>(glyphs->data, glyphs->data + glyphs->length);
    }

    // The font of the section with sizes put in its record: the settings refuse such sizes, the
    // drawing still keeps them in range.
    int fontWithSizes(const char* name, int width, int height, int baseline)
    {
        const int index = resource(name);
        const DintArrayPtr sizes = ptrCast<DintArrayPtr>(GameCanvas::getRes(index)->font->data[0]);
        sizes->data[0] = width;
        sizes->data[1] = height;
        sizes->data[2] = baseline;
        return index;
    }

    int font = -1;
};

TEST_F(FontWindow, GlyphsAdvanceByTheirWidthAndOtherCharactersByTheFontWidth)
{
    ASSERT_EQ(GameCanvas::selectFont(font), font);
    EXPECT_EQ(GameCanvas::getFontHeight(), 10);
    EXPECT_EQ(GameCanvas::stringWidth(DStringPtr("AXC")), 5 + 3 + 7);
    EXPECT_EQ(GameCanvas::stringWidth(nullptr), 0);
    EXPECT_EQ(layout("AXC"), (std::vector<int> { 0, -1, 2, 5, 4, 7, 16 }));
    EXPECT_EQ(layout(""), (std::vector<int> { 0 }));

    // The resource "font4" draws every glyph one pixel narrower.
    GameCanvas::font4Index = resource("font4");
    GameCanvas::selectFont(GameCanvas::font4Index);
    EXPECT_EQ(GameCanvas::stringWidth(DStringPtr("AXC")), 4 + 3 + 6);
    EXPECT_EQ(layout("AXC"), (std::vector<int> { 0, -1, 2, 4, 3, 6, 13 }));
}

TEST_F(FontWindow, AnAliasFontReadsItsTargetsGlyphsFromItsOffsetOn)
{
    const int shifted = resource("shifted");
    GameCanvas::selectFont(font);
    EXPECT_EQ(GameCanvas::selectFont(shifted), font);
    EXPECT_EQ(GameCanvas::stringWidth(DStringPtr("AB")), 6 + 7);
    EXPECT_EQ(layout("AC"), (std::vector<int> { 0, -1, 6, 3, 9 }));
    // It draws from its target's sheet: its A is the target's B, lowered by 2.
    GameCanvas::drawTextAt(g, 300, 100, DStringPtr("A"), 0);
    expectSheetPixel(300, 102, 10, 0);
    EXPECT_EQ(GameCanvas::getRes(shifted)->images, GameCanvas::getRes(font)->images);
    // Glyphs past the map's records take no room and draw nothing.
    GameCanvas::selectFont(resource("overlong"));
    EXPECT_EQ(GameCanvas::charWidth(u'A'), 7);
    EXPECT_EQ(GameCanvas::charWidth(u'B'), 0);
    EXPECT_EQ(layout("BA"), (std::vector<int> { -1, 0, 0, 7, 7 }));
    GameCanvas::drawTextAt(g, 100, 100, DStringPtr("BB"), 0);
    EXPECT_EQ(readPixel(100, 100), BLACK);
}

TEST_F(FontWindow, SelectingAnswersThePreviousFontAndIgnoresOtherResources)
{
    const int shifted = resource("shifted");
    EXPECT_EQ(GameCanvas::currentFont, shifted);
    EXPECT_EQ(GameCanvas::selectFont(font), shifted);
    EXPECT_EQ(GameCanvas::selectFont(resource("plain")), 0);
    EXPECT_EQ(GameCanvas::selectFont(-1), 0);
    EXPECT_EQ(GameCanvas::currentFont, font);
    EXPECT_EQ(GameCanvas::fontWidth, 4);
}

TEST_F(FontWindow, TheCaseTableReplacesEachSecondCharacterOfAPairByTheFirst)
{
    GameCanvas::selectFont(font);
    EXPECT_STREQ(GameCanvas::applyCaseTable(DStringPtr("abc"))->toCString(), "ABc");
    EXPECT_STREQ(GameCanvas::applyCaseTable(DStringPtr("AbBa"))->toCString(), "ABBA");
    EXPECT_TRUE(GameCanvas::applyCaseTable(nullptr).isNull());
    GameCanvas::selectFont(resource("font3"));
    const DStringPtr text("abc");
    EXPECT_EQ(GameCanvas::applyCaseTable(text), text);
    EXPECT_EQ(GameCanvas::passText(text), text);
}

TEST_F(FontWindow, TextIsDrawnGlyphByGlyphAtItsOffsetsAndPlacedByTheAnchors)
{
    GameCanvas::selectFont(font);
    GameCanvas::drawTextAt(g, 100, 200, DStringPtr("AXC"), 0);
    expectSheetPixel(100, 200, 0, 0);
    expectSheetPixel(104, 207, 4, 7);
    EXPECT_EQ(readPixel(105, 200), BLACK);
    // The unknown X leaves a gap of the font width; C is lowered by one.
    expectSheetPixel(109, 201, 20, 0);
    EXPECT_EQ(readPixel(109, 200), BLACK);

    // Centred in a 100-pixel box: 50 - 16/2. Bottom: the box height less the font height.
    GameCanvas::drawText(
        g, 300, 200, 100, 30, DStringPtr("AXC"), GameCanvas::ANCHOR_CENTER | GameCanvas::ANCHOR_BOTTOM);
    expectSheetPixel(342, 220, 0, 0);
    EXPECT_EQ(readPixel(341, 220), BLACK);
    // Right: ends at the box's right edge. Middle: half the box less the baseline.
    GameCanvas::drawText(
        g, 500, 200, 100, 30, DStringPtr("B"), GameCanvas::ANCHOR_RIGHT | GameCanvas::ANCHOR_MIDDLE);
    expectSheetPixel(594, 211, 10, 0);
    expectSheetPixel(599, 211, 15, 0);
    EXPECT_EQ(readPixel(600, 211), BLACK);
    // At a point, the middle moves the text up by the baseline less half the height.
    GameCanvas::drawTextAt(g, 700, 200, DStringPtr("A"), GameCanvas::ANCHOR_MIDDLE);
    expectSheetPixel(700, 199, 0, 0);
}

TEST_F(FontWindow, WithoutAFontNothingIsDrawnAndAFontWithoutItsPictureFails)
{
    GameCanvas::fontCharset = nullptr;
    GameCanvas::drawTextAt(g, 100, 100, DStringPtr("ABC"), 0);
    GameCanvas::selectFont(font);
    GameCanvas::drawTextAt(g, 100, 100, nullptr, 0);
    EXPECT_EQ(readPixel(100, 100), BLACK);
    GameCanvas::fontImage = nullptr;
    EXPECT_EQ(GameCanvas::stringWidth(DStringPtr("AB")), 11);
    EXPECT_THROW(GameCanvas::drawTextAt(g, 100, 100, DStringPtr("A"), 0), DNullPointerExceptionPtr);
}

// Text is drawn through the game's one blit: through a Graphics without a target it draws
// nothing, as every resource does.
TEST_F(FontWindow, ThroughAGraphicsWithoutTargetNoTextIsDrawn)
{
    GameCanvas::selectFont(font);
    const javax::microedition::lcdui::GraphicsPtr bare(new javax::microedition::lcdui::Graphics());
    EXPECT_NO_THROW(GameCanvas::drawTextAt(bare, 100, 100, DStringPtr("A"), 0));
    EXPECT_EQ(readPixel(100, 100), BLACK);
}

// Widths and places are summed without leaving the int range (the sanitizer build stops on such
// a sum): they end at its limits.
TEST_F(FontWindow, SizesBeyondAnyGlyphStayInTheIntRange)
{
    const DStringPtr forty(std::string(40, 'x').c_str());
    GameCanvas::selectFont(fontWithSizes("huge", 118012060, INT_MAX, INT_MIN));
    EXPECT_EQ(GameCanvas::fontWidth, 118012060);
    EXPECT_EQ(GameCanvas::stringWidth(forty), INT_MAX);
    EXPECT_EQ(GameCanvas::layoutGlyphs(forty)->length, 81);
    for (int anchor : { 0, GameCanvas::ANCHOR_CENTER | GameCanvas::ANCHOR_BOTTOM,
             GameCanvas::ANCHOR_RIGHT | GameCanvas::ANCHOR_MIDDLE })
        GameCanvas::drawText(g, 100, 100, 200, 20, forty, anchor);

    GameCanvas::selectFont(fontWithSizes("least", INT_MIN, -1, -1));
    EXPECT_EQ(GameCanvas::charWidth(u'x'), INT_MIN);
    EXPECT_EQ(GameCanvas::stringWidth(DStringPtr("xx")), INT_MIN);
    GameCanvas::drawText(g, 100, 100, 200, 20, forty, GameCanvas::ANCHOR_RIGHT);

    // An offset past the last glyph number: no glyph of the target is reached.
    const int far = resource("far");
    GameCanvas::getRes(far)->offset = INT_MAX;
    GameCanvas::selectFont(far);
    EXPECT_EQ(GameCanvas::charWidth(u'A'), 0);
    EXPECT_EQ(layout("AB"), (std::vector<int> { -1, -1, 0, 0, 0 }));
    GameCanvas::drawTextAt(g, 100, 300, DStringPtr("AB"), 0);
    EXPECT_EQ(readPixel(100, 300), BLACK);
}

// A font whose glyphs have no picture stops the program when it is built, naming the file and
// what is wrong with it in words, or the section: its first text would fail.
TEST_F(FontWindow, AFontWithoutItsPictureStopsWhenItIsBuilt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ResourceFiles::useSettings("[lost]\nimage=fonts/lost.png\nmap=font.map\ncharset=A\n"
                               "[bare]\nmap=font.map\ncharset=A\n[early]\nresource=later\ncharset=A\n");
    const std::string picture = files.root + "/res/fonts/lost.png";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* fault;
    };
    const Case cases[] = {
        { "missing", [] {}, "the file is missing" },
        { "a link to nothing", [&] { std::filesystem::create_symlink("gone.png", picture); },
            "the file is missing" },
        { "no permission",
            [&] {
                files.writeSolidImage("fonts/lost.png", 4, 4, { 255, 255, 255, 255 });
                std::filesystem::permissions(picture, std::filesystem::perms::none);
            },
            "there is no permission to read it" },
        { "not a picture", [&] { files.writeFile("fonts/lost.png", "broken\n"); },
            "the file cannot be read as a picture" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(files.root + "/res/fonts");
        std::filesystem::remove(picture);
        c.make();
        const WithoutFileRights asAUser;
        EXPECT_EXIT(resource("lost"), testing::ExitedWithCode(1),
            std::string("^res/fonts/lost\\.png: ") + c.fault
                + " \\(the picture of the font \\[lost\\]\\)\n$");
    }
    for (const char* name : { "bare", "early" }) {
        EXPECT_EXIT(resource(name), testing::ExitedWithCode(1),
            std::string("^res/settings.ini: the font \\[") + name
                + "\\] has no picture to draw its glyphs from\n$");
    }
}

// A floating text as the game shell adds it.
void addFloatingText(const DVectorPtr& list, int kind, std::int64_t start, std::int64_t duration, int x,
    int y, const char* text, int rise)
{
    DlongArrayPtr times(new DlongArray(2));
    times->data[0] = start;
    times->data[1] = duration;
    DintArrayPtr info(new DintArray(5));
    const int values[] = { kind, x, y, 0, rise };
    std::copy(values, values + 5, info->data);
    DObjectArrayPtr payload(new DObjectArray(2));
    payload->data[0] = info;
    payload->data[1] = DStringPtr(text);
    DVectorPtr entry(new DVector());
    entry->addElement(times);
    entry->addElement(payload);
    list->addElement(entry);
}

TEST_F(FontWindow, FloatingTextsRiseFadeAndAreRemovedAtTheirEnd)
{
    struct Case {
        std::int64_t now;
        int y;
        int grey;
    };
    // Duration 1000 ms, rising 40 pixels: opaque for the first half, then fading.
    const Case cases[] = { { 0, 300, 255 }, { 500, 280, 255 }, { 750, 270, 128 } };
    for (const Case& c : cases) {
        clearBackBuffer();
        DVectorPtr list(new DVector());
        addFloatingText(list, GameCanvas::TEXT_FONT4, 0, 1000, 100, 300, "A", 40);
        addFloatingText(list, GameCanvas::TEXT_FONT3, 0, 1000, 200, 300, "A", 40);
        addFloatingText(list, 2, 0, 1000, 300, 300, "A", 40);
        GameCanvas::drawFloatingTexts(g, list, c.now);
        EXPECT_EQ(list->size(), 3);
        for (int x : { 100, 200 }) {
            EXPECT_TRUE(near(readPixel(x, c.y), Pixel { c.grey, c.grey, c.grey }, 2))
                << c.now << ": " << readPixel(x, c.y);
            EXPECT_EQ(readPixel(x, c.y - 1), BLACK) << c.now;
        }
        // Kinds without a font are kept and not drawn.
        EXPECT_EQ(readPixel(300, c.y), BLACK);
    }
    // The last font used stays current, and the alpha is back at full.
    EXPECT_EQ(GameCanvas::currentFont, resource("font3"));
    g->drawImage(GameCanvas::fontImage, 400, 400, 0);
    EXPECT_EQ(readPixel(400, 400), (Pixel { 255, 255, 255 }));

    clearBackBuffer();
    DVectorPtr list(new DVector());
    addFloatingText(list, GameCanvas::TEXT_FONT4, 0, 1000, 100, 300, "A", 40);
    addFloatingText(list, GameCanvas::TEXT_FONT4, 600, 1000, 200, 300, "A", 40);
    addFloatingText(list, GameCanvas::TEXT_FONT3, 0, 999, 300, 300, "A", 40);
    GameCanvas::drawFloatingTexts(g, list, 1000);
    ASSERT_EQ(list->size(), 1);
    EXPECT_EQ(readPixel(100, 260), BLACK);
    EXPECT_EQ(readPixel(300, 260), BLACK);
    // Elapsed 400 of 1000: 16 pixels up.
    EXPECT_EQ(readPixel(200, 284), (Pixel { 255, 255, 255 }));
}

} // namespace
