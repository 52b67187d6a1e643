// The text of the real game's windows with the shipped res/, in every language, from the drawn
// pixels: the help pages beside their page arrows and inside the view, the slider labels on the
// window; and, as laid out, the last lines of the help's and the goals' paragraphs.
#include <gtest/gtest.h>

#include <SDL/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "BusyPlay.h"
#include "RealGameWindow.h"
#include "game/GameCanvas.h"
#include "game/ui/Menu.h"
#include "host/HostBox.h"
#include "host/HostDrawOrder.h"
#include "host/HostGlState.h"
#include "host/HostState.h"

namespace {

using GC = GameCanvas;
using Frame = std::vector<std::uint8_t>;

// Text that reads well on its background: WCAG's minimum for normal text.
constexpr double MIN_CONTRAST = 4.5;
// The largest change of one channel that still counts as the same colour.
constexpr int FAINT_SHADE = 16;
// Fewer pixels inside the strokes than a word of a few letters has.
constexpr std::size_t MIN_INSIDE_PIXELS = 20;
// Text beside the middle of a page arrow keeps this many columns clear of it: the English help
// keeps 11 or more; a line that runs up to the arrows leaves 3 or 4.
constexpr int ARROW_CLEARANCE = 8;
// A word alone on the last line of a paragraph is short when it is narrower than this share of
// the window's widest line: it reads as left over.
constexpr int SHORT_WORD_SHARE = 3;

// The box of the pixels added to it: empty (host/HostBox.h) until the first.
void addPixel(Box& box, int x, int y)
{
    if (isEmpty(box)) {
        box = Box { x, y, x + 1, y + 1 };
        return;
    }
    box = Box { std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
        std::max(box.bottom, y + 1) };
}

bool meet(const Box& a, const Box& b)
{
    return !isEmpty(intersect(a, b));
}

bool within(const Box& inner, const Box& outer)
{
    const Box common = intersect(inner, outer);
    return !isEmpty(inner) && common.left == inner.left && common.top == inner.top
        && common.right == inner.right && common.bottom == inner.bottom;
}

// The box's pixels, first and last: "(left, top)-(right, bottom)".
std::string boxText(const Box& b)
{
    return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ")-(" + std::to_string(b.right - 1)
        + ", " + std::to_string(b.bottom - 1) + ")";
}

std::size_t offsetOf(int x, int y)
{
    return (static_cast<std::size_t>(y) * windowWidth + x) * 3;
}

bool differs(const Frame& a, const Frame& b, int x, int y)
{
    const std::size_t i = offsetOf(x, y);
    return a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
}

// Whether a channel differs by more than a faint shade: a glyph may tint its whole cell a little.
bool differsClearly(const Frame& a, const Frame& b, int x, int y)
{
    const std::size_t i = offsetOf(x, y);
    for (std::size_t c = i; c < i + 3; ++c) {
        if (std::abs(a[c] - b[c]) > FAINT_SHADE)
            return true;
    }
    return false;
}

// Whether the pixel and its four neighbours differ clearly: inside a stroke, off its edge.
bool insideChange(const Frame& a, const Frame& b, int x, int y)
{
    return differsClearly(a, b, x, y) && differsClearly(a, b, x - 1, y) && differsClearly(a, b, x + 1, y)
        && differsClearly(a, b, x, y - 1) && differsClearly(a, b, x, y + 1);
}

// Where the two frames differ inside the area.
Box differencesWithin(const Frame& a, const Frame& b, const Box& area)
{
    Box box {};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (differs(a, b, x, y))
                addPixel(box, x, y);
        }
    }
    return box;
}

// Where the two frames differ, in the columns from `from` up to `to`.
Box differences(const Frame& a, const Frame& b, int from, int to)
{
    return differencesWithin(a, b, Box { from, 0, to, windowHeight });
}

// WCAG's relative luminance of the sRGB pixel at (x, y).
double luminance(const Frame& frame, int x, int y)
{
    const std::size_t i = offsetOf(x, y);
    const auto linear = [](std::uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(frame[i]) + 0.7152 * linear(frame[i + 1]) + 0.0722 * linear(frame[i + 2]);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The back buffer cleared behind the host's back, then the drawing: what it drew, read back.
template <class Draw> Frame drawnAlone(Draw draw)
{
    beginImmediateDraw();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    forgetGlState();
    draw();
    return readFrame(windowWidth, windowHeight);
}

// The window's drawing pass, with the page's text when withText and the page arrows when
// withArrows; the layout pass has been run for the page and is not run again, so the box and its
// text stay where the paged layout put them. Nothing clips the drawing to the view, so that what
// lies outside it shows.
Frame drawnDialog(bool withText, bool withArrows)
{
    const std::int32_t pages = GC::pageCount;
    const std::int32_t page = GC::pageIndex;
    if (!withArrows)
        GC::pageCount = 1;
    if (!withText)
        GC::pageIndex = GC::messageLines->size();
    const Frame frame = drawnAlone([] {
        GC::screenGraphics->setClip(0, 0, windowWidth, windowHeight);
        GC::slideArrived = false;
        GC::drawMessageDialog(GC::screenGraphics, 0, 0, false);
    });
    GC::pageCount = pages;
    GC::pageIndex = page;
    return frame;
}

// The menu screen as laid out for the menu shown: the backdrop, then the menu window in place.
Frame drawnMenu()
{
    return drawnAlone([] {
        GC::drawPanel(GC::screenGraphics, true);
        GC::drawMenuWindow(GC::screenGraphics, 0, 0, true, true, true, false);
    });
}

class WindowText : public RealGameWindow {
protected:
    void SetUp() override
    {
        RealGameWindow::SetUp();
        if (IsSkipped())
            return;
        [[maybe_unused]] LeakCheckPause pause;
        busy::startGame();
    }
};

// A help page as drawn, after the layout pass for it: what the box with its caption and OK button
// covers alone, and what its text and each arrow add to it.
struct HelpPage {
    std::string name;
    Box window {};
    Box text {};
    Box leftArrow {};
    Box rightArrow {};
};

// Opens the help in the language and breaks it into its pages with the first layout pass; the
// help as written (the window's body; its caption is messageText).
std::string openHelp(std::int32_t language)
{
    GC::chooseLanguage(language);
    GC::runMenuCommand(GC::CMD_INFO);
    const std::string written = GC::messageTitle->toCString();
    GC::messageLines = nullptr;
    GC::drawMessageDialog(GC::screenGraphics, 0, 0, true);
    return written;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// Calls check with every help page in every language, while the page is laid out.
template <class Check> void forEveryHelpPage(Check check)
{
    const Frame nothing = drawnAlone([] {});
    for (std::int32_t k = 0; k < GC::languageCodes->size(); ++k) {
        openHelp(k);
        const std::string code = GC::language->toCString();
        ASSERT_GT(GC::pageCount, 1) << code;
        for (std::int32_t page = 0; page < GC::pageCount; ++page) {
            GC::pageIndex = page;
            GC::drawMessageDialog(GC::screenGraphics, 0, 0, true);
            const Frame bare = drawnDialog(false, false);
            const Frame text = drawnDialog(true, false);
            const Frame arrows = drawnDialog(false, true);
            HelpPage shown { "help-" + code + "-" + std::to_string(page + 1) };
            const int middle = GC::popupX + GC::popupWidth / 2;
            shown.window = differences(bare, nothing, 0, windowWidth);
            shown.text = differences(text, bare, 0, windowWidth);
            shown.leftArrow = differences(arrows, bare, 0, middle);
            shown.rightArrow = differences(arrows, bare, middle, windowWidth);
            ASSERT_FALSE(isEmpty(shown.window) || isEmpty(shown.text)) << shown.name;
            ASSERT_FALSE(isEmpty(shown.leftArrow) || isEmpty(shown.rightArrow)) << shown.name;
            check(shown);
        }
    }
}

// The page laid out now with its text only, each line split at a tab drawn as its words joined by
// a blank: centred, as a line of prose, instead of its halves flush with both sides.
Frame drawnWithTabLinesAsWords()
{
    const qcl::lang::DObjectPtr page = GC::messageLines->elementAt(GC::pageIndex);
    GC::messageLines->setElementAt(
        qcl::lang::ptrCast<qcl::lang::DStringPtr>(page)->replace('\t', ' '), GC::pageIndex);
    const Frame frame = drawnDialog(true, false);
    GC::messageLines->setElementAt(page, GC::pageIndex);
    return frame;
}

// A line of a window as laid out, and whether it is the last of a paragraph that it does not
// hold alone.
struct LaidOutLine {
    std::string text;
    bool endsWrappedParagraph = false;
};

std::string pageText(std::int32_t page)
{
    return qcl::lang::ptrCast<qcl::lang::DStringPtr>(GC::messageLines->elementAt(page))->toCString();
}

// The lines of the window's pages, matched with the text as written: the layout turns the blank
// where it wraps a paragraph into a line break and a line break where a page is full into a page
// break, and puts an empty line before a word wider than a line. So in the text as written (its
// page breaks "\n---\n" read as one break), a blank follows a line that a paragraph goes on after,
// a break or the end one that ends its paragraph.
std::vector<LaidOutLine> laidOutLines(const std::string& written)
{
    std::string text = written;
    for (std::size_t at = text.find("\n---\n"); at != std::string::npos; at = text.find("\n---\n", at + 1))
        text.replace(at, 5, "\n");
    std::vector<LaidOutLine> lines;
    std::size_t at = 0;
    bool goesOn = false;
    for (std::int32_t page = 0; page < GC::messageLines->size(); ++page) {
        for (const std::string& line : linesOf(pageText(page))) {
            const char next = at + line.size() < text.size() ? text[at + line.size()] : '\n';
            if (line.empty() && at < text.size() && text[at] != ' ' && text[at] != '\n')
                continue;
            lines.push_back({ line, goesOn && next != ' ' });
            goesOn = next == ' ';
            at += line.size() + 1;
        }
    }
    EXPECT_EQ(at, text.size() + 1) << "the pages do not match the text as written:\n" << written;
    return lines;
}

// Every paragraph of the window laid out now, that takes more than one line, ends on more than a
// short word: `what` names the window.
void expectNoShortWordAlone(const std::string& what)
{
    GC::selectFont(GC::getResource("font"));
    std::int32_t widest = 0;
    for (std::int32_t page = 0; page < GC::messageLines->size(); ++page)
        widest = std::max(widest,
            GC::maxLineWidth(qcl::lang::ptrCast<qcl::lang::DStringPtr>(GC::messageLines->elementAt(page))));
    for (const LaidOutLine& line : laidOutLines(GC::messageTitle->toCString())) {
        const std::int32_t width = GC::stringWidth(line.text.c_str());
        EXPECT_FALSE(line.endsWrappedParagraph && line.text.find(' ') == std::string::npos
            && width * SHORT_WORD_SHARE < widest)
            << what << ": \"" << line.text << "\" alone ends a paragraph, " << width
            << " px of the widest line's " << widest;
    }
}

// The page laid out now, drawn whole and kept for a look.
std::string kept(const HelpPage& page)
{
    return keepFrame(drawnDialog(true, true), windowWidth, windowHeight, page.name);
}

// One drawing of each page serves both: the text stays between the arrows, and the window with
// its arrows stays in the view.
TEST_F(WindowText, HelpPagesKeepTheirTextClearOfThePageArrowsAndLieWhollyInsideTheViewInEveryLanguage)
{
    const Box view { GC::viewX, GC::viewY, GC::viewX + GC::viewWidth, GC::viewY + GC::viewHeight };
    forEveryHelpPage([&view](const HelpPage& page) {
        EXPECT_FALSE(meet(page.text, page.leftArrow) || meet(page.text, page.rightArrow))
            << page.name << ": the text " << boxText(page.text) << ", the arrows " << boxText(page.leftArrow)
            << " and " << boxText(page.rightArrow) << "; frame kept in " << kept(page);
        EXPECT_TRUE(
            within(page.window, view) && within(page.leftArrow, view) && within(page.rightArrow, view))
            << page.name << ": the view " << boxText(view) << ", the window " << boxText(page.window)
            << ", the arrows " << boxText(page.leftArrow) << " and " << boxText(page.rightArrow)
            << "; frame kept in " << kept(page);
    });
}

// The words beside the page arrows leave a gap the eye sees, on the rows of the middle half of the
// arrows: a line that runs up to both there reads as running into them. A line split at a tab is
// flush with both sides of the text on purpose, and counts as its words.
TEST_F(WindowText, TheTextBesideThePageArrowsKeepsClearOfThemInEveryLanguage)
{
    forEveryHelpPage([](const HelpPage& page) {
        const int quarter = (page.leftArrow.bottom - page.leftArrow.top) / 4;
        const Box middle { 0, page.leftArrow.top + quarter, windowWidth, page.leftArrow.bottom - quarter };
        const Box beside = differencesWithin(drawnWithTabLinesAsWords(), drawnDialog(false, false), middle);
        if (isEmpty(beside))
            return;
        EXPECT_GE(std::min(beside.left - page.leftArrow.right, page.rightArrow.left - beside.right),
            ARROW_CLEARANCE)
            << page.name << ": the text beside the arrows " << boxText(beside) << ", the arrows "
            << boxText(page.leftArrow) << " and " << boxText(page.rightArrow) << "; frame kept in "
            << kept(page);
    });
}

// A paragraph that wraps does not leave a short word alone on its last line, the more so as the
// lines are centred: on every help page and in the goal window of every level of both modes,
// with the numbers that the level data fills in.
TEST_F(WindowText, NoHelpOrGoalParagraphEndsOnAShortWordAloneInEveryLanguage)
{
    for (std::int32_t k = 0; k < GC::languageCodes->size(); ++k) {
        openHelp(k);
        const std::string code = GC::language->toCString();
        expectNoShortWordAlone(code + " help");
        for (const bool second : { false, true }) {
            GC::secondMode = second;
            for (std::int32_t n = 1; GC::levelRecord(n) <= GC::levelRecordCount(); ++n) {
                GC::startLevel(n);
                GC::state = GC::STATE_LEVEL_INTRO;
                GC::messageLines = nullptr;
                GC::drawMessageDialog(GC::screenGraphics, 0, 0, true);
                expectNoShortWordAlone(code + (second ? " second" : " first") + " mode, level "
                    + std::to_string(n) + " (record " + std::to_string(GC::levelRecord(n) - 1) + ")");
            }
        }
    }
}

// The help is written in pages: each fits its window, so that no paragraph runs on to a page
// of its own; and a line split at a tab (a key and what it does) fits its page's width, so that
// its words stay on one line, the key flush left and its use flush right.
TEST_F(WindowText, EveryHelpPageAsWrittenFitsItsWindowAndKeepsEachTabLineOnOneLineInEveryLanguage)
{
    for (std::int32_t k = 0; k < GC::languageCodes->size(); ++k) {
        const std::string help = openHelp(k);
        const std::string code = GC::language->toCString();
        std::int32_t written = 1;
        for (std::size_t at = help.find("\n---\n"); at != std::string::npos;
             at = help.find("\n---\n", at + 1))
            ++written;
        EXPECT_EQ(GC::pageCount, written) << code;
        std::vector<std::string> shown;
        for (std::int32_t page = 0; page < GC::messageLines->size(); ++page) {
            const std::vector<std::string> lines = linesOf(
                qcl::lang::ptrCast<qcl::lang::DStringPtr>(GC::messageLines->elementAt(page))->toCString());
            shown.insert(shown.end(), lines.begin(), lines.end());
        }
        std::int32_t tabLines = 0;
        for (const std::string& line : linesOf(help)) {
            if (line.find('\t') == std::string::npos)
                continue;
            ++tabLines;
            EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end())
                << code << ": \"" << line << "\" wraps";
        }
        EXPECT_GT(tabLines, 0) << code;
    }
}

// A label's glyph fill is what lies inside its strokes, as the label drawn and not drawn show it;
// a dark fill in a light outline reads as hollow and fails.
TEST_F(WindowText, SliderLabelsStandOutFromTheWindowInEveryLanguage)
{
    for (std::int32_t k = 0; k < GC::languageCodes->size(); ++k) {
        GC::chooseLanguage(k);
        const std::string code = GC::language->toCString();
        GC::currentMenu->setCurrent(GC::mainMenu->findById(GC::CMD_OPTIONS));
        GC::state = GC::STATE_MENU;
        GC::drawMenuWindow(GC::screenGraphics, 0, 0, false, false, false, true);
        for (const std::int32_t id : { GC::CMD_MUSIC_VOLUME, GC::CMD_SFX_VOLUME }) {
            const MenuPtr slider = GC::currentMenu->findById(id);
            ASSERT_NE(slider, nullptr) << code;
            const qcl::lang::DStringPtr label = slider->label;
            const Frame labelled = drawnMenu();
            slider->label = "";
            const Frame unlabelled = drawnMenu();
            slider->label = label;
            std::vector<double> fill;
            std::vector<double> behind;
            for (int y = 1; y + 1 < windowHeight; ++y) {
                for (int x = 1; x + 1 < windowWidth; ++x) {
                    if (insideChange(labelled, unlabelled, x, y)) {
                        fill.push_back(luminance(labelled, x, y));
                        behind.push_back(luminance(unlabelled, x, y));
                    }
                }
            }
            const std::string what = code + " \"" + label->toCString() + "\"";
            ASSERT_GT(fill.size(), MIN_INSIDE_PIXELS) << what << " shows no glyph strokes";
            const double a = median(fill);
            const double b = median(behind);
            const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
            EXPECT_GE(ratio, MIN_CONTRAST)
                << what << ": the glyph fill's luminance " << a << ", the window's " << b
                << "; frame kept in " << keepFrame(labelled, windowWidth, windowHeight, "options-" + code);
        }
    }
}

} // namespace
