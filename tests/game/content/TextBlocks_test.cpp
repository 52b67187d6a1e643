#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/GameCanvas.h"
#include "game/content/ContentWindow.h"

using namespace qcl::lang;

namespace {

// A font 10 pixels high: W is 20 pixels wide, A 5, B 6, the space 5 (a value is trimmed, so
// the space is not the charset's last character).
class TextBlockWindow : public ContentWindowTest {
protected:
    void SetUp() override
    {
        ContentWindowTest::SetUp();
        if (IsSkipped())
            return;
        files.writeImage("glyphs.png", 64, 8, coded);
        files.writeSolidImage("logo.png", 30, 12, { 255, 255, 255, 255 });
        files.writeMap("font.map",
            fontMapValues({ { 0, 0, 20, 8 }, { 40, 0, 5, 8 }, { 20, 0, 5, 8 }, { 30, 0, 6, 8 } }, {}));
        ResourceFiles::useSettings(
            "[font]\nimage=glyphs.png\nmap=font.map\ncharset=W AB\nfontwidth=3\nfontheight=10\n"
            "baseline=5\n[logo]\nimage=logo.png\n"
            // Fonts to be given sizes far beyond any screen (fontSized).
            "[wide]\nimage=glyphs.png\nmap=font.map\ncharset=AB\nfontheight=10\n"
            "[tall]\nimage=glyphs.png\nmap=font.map\ncharset=AB\n");
        resource("font");
    }

    static std::string wrap(
        const char* text, int width, int height, bool fullPage, std::string* rest = nullptr)
    {
        DStringPtr source(text);
        const DStringPtr wrapped = GameCanvas::wrapText(source, width, height, fullPage);
        if (rest != nullptr)
            *rest = source->toCString() == nullptr ? "" : source->toCString();
        const char* chars = wrapped->toCString();
        return chars == nullptr ? "" : chars;
    }

    // Lines of W, one a line.
    static std::string lines(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += i == 0 ? "W" : "\nW";
        return text;
    }
};

TEST_F(TextBlockWindow, LinesAreMeasuredTrimmedAndEmptyOnesCountHalf)
{
    struct Case {
        const char* text;
        int height;
        int width;
    };
    const Case cases[] = {
        { "A\n\nB", 10 + 5 + 10, 6 },
        { "A\n   \nB", 25, 6 },
        { "  WA  \nB", 20, 25 },
        // A marker is a line like any other; outside the charset each character takes 2.
        { "%logo%\n\n", 10 + 5, 6 * 2 },
        { "\n\nA", 5 + 5 + 10, 5 },
        { "A\n", 10, 5 }, // the trailing empty piece is dropped
        { "", 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameCanvas::textBlockHeight(DStringPtr(c.text)), c.height) << c.text;
        EXPECT_EQ(GameCanvas::maxLineWidth(DStringPtr(c.text)), c.width) << c.text;
    }
    EXPECT_EQ(GameCanvas::textBlockHeight(nullptr), 0);
    EXPECT_EQ(GameCanvas::maxLineWidth(nullptr), 0);
}

TEST_F(TextBlockWindow, WordsWrapAtTheWidth)
{
    struct Case {
        const char* text;
        int width;
        const char* wrapped;
    };
    const Case cases[] = {
        // Two words end at 45; the third would end at 70.
        { "W W W", 50, "W W\nW" },
        // The first word of a broken line counts with its space: 25, then 50.
        { "W W W W", 49, "W W\nW\nW" },
        { "W W W W", 50, "W W\nW W" },
        // A word wider than the width goes after an empty line; the next word breaks again.
        { "WWW", 50, "\nWWW" },
        { "W WWW W", 50, "W\nWWW\nW" },
        // Lines are kept, and consecutive spaces give empty words.
        { "A\nB A", 50, "A\nB A" },
        { "A  B", 50, "A  B" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrap(c.text, c.width, 1000, true), c.wrapped) << c.text;
}

TEST_F(TextBlockWindow, PageBreaksAndFullPagesStartNewPages)
{
    std::string rest;
    EXPECT_EQ(wrap("W W W\n---\nA", 50, 1000, true, &rest), "W W\nW\rA");
    EXPECT_EQ(rest, "W W\nW\rA");
    // Only a "---" line of its own is a break.
    EXPECT_EQ(wrap("A---\nB", 50, 1000, true), "A---\nB");

    // Height 100 leaves room 98 on a full page: ten lines, then the next page.
    EXPECT_EQ(wrap(lines(11).c_str(), 50, 100, true), lines(10) + "\rW");
    // Otherwise the room is 98 - 25 = 73: eight lines a page.
    EXPECT_EQ(wrap(lines(11).c_str(), 50, 100, false), lines(8) + "\r" + lines(3));
    // Empty lines take half a line of the room.
    EXPECT_EQ(wrap("W\n\n\nW\nW", 50, 22, true), "W\n\n\rW\nW");
    // The referenced text keeps the wrapped lines without the pages.
    wrap(lines(11).c_str(), 50, 100, true, &rest);
    EXPECT_EQ(rest, lines(11));
}

TEST_F(TextBlockWindow, ABlockCentresItsLinesAndSplitsThemAtATab)
{
    const DintArrayPtr none = GameCanvas::drawTextBlock(g, 100, 100, 200, 100, DStringPtr("A\n\nA\tB"), 0, 0);
    EXPECT_EQ(none->data[0], -1);
    EXPECT_EQ(none->data[1], -1);
    // "A" centred: 100 + 100 - 2.
    EXPECT_EQ(readPixel(198, 100), (Pixel { 80, 0, 128 }));
    EXPECT_EQ(readPixel(197, 100), BLACK);
    // After half a line, A flush left and B flush right.
    EXPECT_EQ(readPixel(100, 115), (Pixel { 80, 0, 128 }));
    EXPECT_EQ(readPixel(294, 115), (Pixel { 120, 0, 128 }));
    EXPECT_EQ(readPixel(299, 115), (Pixel { 140, 0, 128 }));
    EXPECT_EQ(readPixel(300, 115), BLACK);
}

TEST_F(TextBlockWindow, MarkerLinesAnswerWhereTheyStandAndTheLogoIsDrawnThere)
{
    const DStringPtr text("A\n  %logo%  \n\n\nB");
    const int height = GameCanvas::textBlockHeight(text);
    EXPECT_EQ(height, 10 + 10 + 5 + 5 + 10);
    const DintArrayPtr logo
        = GameCanvas::drawTextBlock(g, 100, 100, 200, 100, text, height, GameCanvas::ANCHOR_MIDDLE);
    // The block is centred: 100 + 50 - 20; the logo stands on the second line.
    EXPECT_EQ(logo->data[0], 200);
    EXPECT_EQ(logo->data[1], 140);
    EXPECT_EQ(readPixel(185, 140), WHITE);
    EXPECT_EQ(readPixel(214, 151), WHITE);
    EXPECT_EQ(readPixel(184, 140), BLACK);
    EXPECT_EQ(readPixel(215, 140), BLACK);
    EXPECT_EQ(readPixel(198, 130), (Pixel { 80, 0, 128 }));

    const DintArrayPtr colours
        = GameCanvas::drawTextBlock(g, 400, 100, 100, 100, DStringPtr("A\n%colors%\nB"), 0, 0);
    EXPECT_EQ(colours->data[0], 450);
    EXPECT_EQ(colours->data[1], 110);
    const DintArrayPtr empty = GameCanvas::drawTextBlock(g, 400, 100, 100, 100, nullptr, 0, 0);
    EXPECT_EQ(empty->data[0], -1);
}

// A font whose sizes are beyond any screen: the lines, words and pages are measured without
// leaving the int range (the sanitizer build stops on such a sum), at its limits.
// Sizes that the settings refuse, put in the font's record: every character of "wide" but A and
// B is 1999999999 pixels wide, the space too; "tall" is 2000000000 pixels high.
TEST_F(TextBlockWindow, FontSizesBeyondAnyScreenKeepTheLayoutInTheIntRange)
{
    const auto fontSized = [](const char* name, int width, int height) {
        const int index = resource(name);
        const DintArrayPtr sizes = ptrCast<DintArrayPtr>(GameCanvas::getRes(index)->font->data[0]);
        sizes->data[0] = width;
        sizes->data[1] = height;
        return index;
    };
    GameCanvas::selectFont(fontSized("wide", 2000000000, 10));
    // Each word is wider than the width, and so is a word with its space after another.
    EXPECT_EQ(wrap("x x x", 50, 1000, true), "\nx\nx\nx");

    GameCanvas::selectFont(fontSized("tall", -1, 2000000000));
    EXPECT_EQ(GameCanvas::textBlockHeight(DStringPtr("A\nB")), INT_MAX);
    // One line fills a page; a page with the button row under it has no room at all.
    EXPECT_EQ(wrap("A\nB\nA", 50, 100, true), "A\rB\rA");
    EXPECT_EQ(wrap("A\nB", 50, 100, false), "A\rB");

    // The first line stands where it is asked to; the next ones lie far below the screen.
    const DintArrayPtr marker
        = GameCanvas::drawTextBlock(g, 100, 100, 200, 100, DStringPtr("A\nB\n%colors%"), INT_MAX, 0);
    EXPECT_EQ(marker->data[0], 200);
    EXPECT_EQ(marker->data[1], INT_MAX);
    EXPECT_FALSE(readPixel(198, 100) == BLACK);
    // Centred, a block of that height starts far above it: nothing is drawn.
    GameCanvas::drawTextBlock(g, 400, 100, 200, 100, DStringPtr("A\nB"), INT_MAX, GameCanvas::ANCHOR_MIDDLE);
    EXPECT_EQ(readPixel(498, 100), BLACK);
}

} // namespace
