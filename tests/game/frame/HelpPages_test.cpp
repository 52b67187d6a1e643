// The help window of the real game with the shipped res/, page by page in every language.
#include <gtest/gtest.h>

#include <SDL/SDL_opengl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "BusyPlay.h"
#include "RealGameWindow.h"
#include "game/GameCanvas.h"
#include "host/HostDraw.h"
#include "host/HostGlState.h"
#include "host/HostState.h"

namespace {

using GC = GameCanvas;

// A bounding box of pixels; empty until a pixel is added.
struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool empty() const { return right < left; }
    void add(int x, int y)
    {
        if (empty()) {
            left = right = x;
            top = bottom = y;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

bool meet(const Box& a, const Box& b)
{
    return !a.empty() && !b.empty() && a.left <= b.right && b.left <= a.right && a.top <= b.bottom
        && b.top <= a.bottom;
}

std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

// The window's drawing pass alone on a cleared frame, with the page's text when withText and the
// page arrows when withArrows; the layout pass has been run for the page and is not run again,
// so the box and its text stay where the paged layout put them.
std::vector<std::uint8_t> drawnDialog(bool withText, bool withArrows)
{
    const std::int32_t pages = GC::pageCount;
    const std::int32_t page = GC::pageIndex;
    if (!withArrows)
        GC::pageCount = 1;
    if (!withText)
        GC::pageIndex = GC::messageLines->size();
    drawQueuedQuads();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    forgetGlState();
    GC::slideArrived = false;
    GC::drawMessageDialog(GC::screenGraphics, 0, 0, false);
    GC::pageCount = pages;
    GC::pageIndex = page;
    return readFrame(windowWidth, windowHeight);
}

// Where the two frames differ, in the columns from `from` up to `to`.
Box differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int from, int to)
{
    Box box;
    for (int y = 0; y < windowHeight; ++y) {
        for (int x = from; x < to; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * windowWidth + x) * 3;
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
                box.add(x, y);
        }
    }
    return box;
}

class HelpPages : public RealGameWindow { };

TEST_F(HelpPages, EveryPageKeepsItsTextClearOfThePageArrowsInEveryLanguage)
{
    {
        [[maybe_unused]] LeakCheckPause pause;
        busy::startGame();
    }
    for (std::int32_t k = 0; k < GC::languageCodes->size(); ++k) {
        GC::chooseLanguage(k);
        const std::string code = GC::language->toCString();
        GC::runMenuCommand(GC::CMD_INFO);
        // The first layout pass breaks the help into its pages.
        GC::messageLines = nullptr;
        GC::drawMessageDialog(GC::screenGraphics, 0, 0, true);
        ASSERT_GT(GC::pageCount, 1) << code;
        for (std::int32_t page = 0; page < GC::pageCount; ++page) {
            GC::pageIndex = page;
            GC::drawMessageDialog(GC::screenGraphics, 0, 0, true);
            // The box with its caption and OK button alone, then with the text, the arrows, both.
            const std::vector<std::uint8_t> bare = drawnDialog(false, false);
            const std::vector<std::uint8_t> text = drawnDialog(true, false);
            const std::vector<std::uint8_t> arrows = drawnDialog(false, true);
            const std::vector<std::uint8_t> whole = drawnDialog(true, true);
            const int middle = GC::popupX + GC::popupWidth / 2;
            const Box textBox = differences(text, bare, 0, windowWidth);
            const Box leftArrow = differences(arrows, bare, 0, middle);
            const Box rightArrow = differences(arrows, bare, middle, windowWidth);
            ASSERT_FALSE(textBox.empty()) << code << " page " << page + 1;
            ASSERT_FALSE(leftArrow.empty() || rightArrow.empty()) << code << " page " << page + 1;
            EXPECT_FALSE(meet(textBox, leftArrow) || meet(textBox, rightArrow))
                << code << " page " << page + 1 << ": the text " << textBox << ", the arrows " << leftArrow
                << " and " << rightArrow << "; frame kept in "
                << keepFrame(
                       whole, windowWidth, windowHeight, "help-" + code + "-" + std::to_string(page + 1));
        }
    }
}

} // namespace
