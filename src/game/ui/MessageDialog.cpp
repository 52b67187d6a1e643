#include <algorithm>

#include "game/GameCanvas.h"

using namespace qcl::lang;
using namespace qcl::util;
using namespace javax::microedition::lcdui;

namespace {

constexpr std::int32_t TXT_NAME_ENTRY_SOFTKEY = 21;
constexpr std::int32_t TXT_POINTS_CAPTION = 78;
constexpr std::int32_t FRAME_LEFT_SIGN = 101;
constexpr std::int32_t FRAME_RIGHT_SIGN = 102;
constexpr std::int64_t TURN_MS = 2000;
constexpr std::int32_t ARROW_MARGIN_SCALE = 64;
constexpr std::int32_t ARROW_MARGIN_DIVISOR = 255;

DStringPtr caption()
{
    if (GameCanvas::state == GameCanvas::STATE_SCORES)
        return GameCanvas::getListCaption(GameCanvas::pageIndex, -1);
    if (GameCanvas::state == GameCanvas::STATE_NAME_ENTRY)
        return GameCanvas::text(Lang::TXT_HIGH_SCORE_TEXT);
    return GameCanvas::messageText;
}

// The page shown, or null when the message has none or the index is outside its pages.
DStringPtr shownPage()
{
    const DVectorPtr& lines = GameCanvas::messageLines;
    if (GameCanvas::pageCount == 0 || lines == nullptr || GameCanvas::pageIndex < 0
        || GameCanvas::pageIndex >= lines->size())
        return nullptr;
    return ptrCast<DStringPtr>(lines->elementAt(GameCanvas::pageIndex));
}

// What a paged message keeps free beside its text on the side with this text margin: the page
// arrow and a quarter of the margin.
std::int32_t arrowRoom(std::int32_t margin)
{
    return GameCanvas::getResWidth(GameCanvas::getResource("buttons"), GameCanvas::FRAME_ARROW)
        + margin * ARROW_MARGIN_SCALE / ARROW_MARGIN_DIVISOR;
}

// The message wrapped at this width and broken into the pages that the popup's text height holds.
DVectorPtr wrappedPages(DStringPtr message, std::int32_t width)
{
    return GameCanvas::split(
        GameCanvas::wrapText(message, width, GameCanvas::popupTextHeight, GameCanvas::compactText),
        GameCanvas::CR);
}

// The widest text whose paged window, arrows and all, stays inside the view, for the full-size
// popup as laid out: the window is centred on the popup, so it may grow on both sides by what the
// popup leaves free on its narrower side. Never wider than the popup's text.
std::int32_t pagedTextWidth()
{
    using GC = GameCanvas;
    const std::int64_t free = std::min(static_cast<std::int64_t>(GC::popupX) - GC::viewX,
        static_cast<std::int64_t>(GC::viewX) + GC::viewWidth - GC::popupX - GC::popupWidth);
    const std::int64_t width = static_cast<std::int64_t>(GC::popupTextWidth)
        - arrowRoom(GC::textMargins->data[GC::MARGIN_LEFT])
        - arrowRoom(GC::textMargins->data[GC::MARGIN_RIGHT]) + 2 * std::max<std::int64_t>(0, free);
    return static_cast<std::int32_t>(std::min<std::int64_t>(GC::popupTextWidth, width));
}

std::int32_t widestLine(const DVectorPtr& pages)
{
    std::int32_t widest = 0;
    for (std::int32_t i = 0; i < pages->size(); ++i)
        widest = std::max(widest, GameCanvas::maxLineWidth(ptrCast<DStringPtr>(pages->elementAt(i))));
    return widest;
}

} // namespace

DStringPtr GameCanvas::getListCaption(std::int32_t page, std::int32_t goal)
{
    if (page == 1 || goal == GOAL_BALLS)
        return text(Lang::TXT_BALLS_CAPTION);
    if (page == 2 || goal == GOAL_TIME)
        return text(Lang::TXT_TIME_CAPTION);
    return text(TXT_POINTS_CAPTION);
}

DVectorPtr GameCanvas::paginateMessage(const DStringPtr& message)
{
    layoutPopup(viewX, viewY, viewWidth, viewHeight, -1, -1, popupMargins);
    DVectorPtr pages = wrappedPages(message, popupTextWidth);
    // A paged window is widened by its arrows' room (layoutMessageBox); where that would take it
    // past the view, its text wraps again, narrower. Narrower lines never make fewer pages.
    const std::int32_t pagedWidth = pagedTextWidth();
    if (state != STATE_NAME_ENTRY && pages->size() > 1 && widestLine(pages) > pagedWidth)
        pages = wrappedPages(message, pagedWidth);
    if (state == STATE_NAME_ENTRY && pages->size() >= 2)
        pages->removeElementAt(1);
    pageCount = pages->size();
    popupX = -1;
    return pages;
}

void GameCanvas::layoutMessageBox(const GraphicsPtr&, const DStringPtr& pageText)
{
    const std::int32_t h = textBlockHeight(pageText) + dialogButtonHeight + getFontHeight();
    std::int32_t w = -1;
    if (pageCount > 1)
        w = maxLineWidth(pageText) + arrowRoom(textMargins->data[MARGIN_LEFT])
            + arrowRoom(textMargins->data[MARGIN_RIGHT]);
    messageContentHeight = h;
    messageContentWidth = w;
    if (popupX == -1)
        layoutPopup(viewX, viewY, viewWidth, viewHeight, h, w, popupMargins);
}

void GameCanvas::drawMessageDialog(const GraphicsPtr& g, std::int32_t x, std::int32_t y, bool layoutPass)
{
    selectFont(getResource("font"));
    if (layoutPass) {
        popupX = -1;
        if (!slideOutPending && messageLines == nullptr && messageTitle != nullptr) {
            messageLines = paginateMessage(messageTitle);
            pageIndex = 0;
            targetPage = 0;
        }
        const DStringPtr page = shownPage();
        leftSoftkeyText = -1;
        rightSoftkeyText = -1;
        if (state == STATE_NAME_ENTRY) {
            rightSoftkeyText = TXT_NAME_ENTRY_SOFTKEY;
            layoutPopup(viewX, viewY, viewWidth, viewHeight, -1, -1, popupMargins);
            popupX = viewX + 5;
            popupWidth = viewWidth - 10;
            popupTextX = viewX + textMargins->data[MARGIN_LEFT];
            popupTextWidth = popupWidth - textMargins->data[MARGIN_RIGHT];
            return;
        }
        layoutMessageBox(g, page != nullptr ? page : DStringPtr(""));
        return;
    }
    if (slideArrived) {
        slideArrived = false;
        return;
    }
    drawBox(
        g, getResource("frame"), x + popupX, y + popupY, popupWidth, popupHeight, applyCaseTable(caption()));
    if (state == STATE_NAME_ENTRY) {
        drawKeyboard(g, x, y, true, true, true, -1, -1);
        return;
    }
    colourMarkerX = -1;
    const DStringPtr page = shownPage();
    if (page != nullptr) {
        // A box laid out around the page arrows keeps its text between them, the halves of a
        // tab-split line too.
        std::int32_t textX = popupTextX;
        std::int32_t textWidth = popupTextWidth;
        if (messageContentWidth != -1) {
            const std::int32_t left = arrowRoom(textMargins->data[MARGIN_LEFT]);
            textX += left;
            textWidth -= left + arrowRoom(textMargins->data[MARGIN_RIGHT]);
        }
        const DintArrayPtr marker = drawTextBlock(g, x + textX, y + popupTextY, textWidth, popupTextHeight,
            page, messageContentHeight, ANCHOR_MIDDLE);
        if (marker != nullptr && marker->data[0] != -1) {
            colourMarkerX = marker->data[0] - x;
            colourMarkerY = marker->data[1] - y;
        }
    }
    drawDialogButtonRow(g, x, y, pageCount, true, pointerX, pointerY);
}

std::int32_t GameCanvas::drawDialogButtonRow(const GraphicsPtr& g, std::int32_t x, std::int32_t y,
    std::int32_t pages, bool draw, std::int32_t px, std::int32_t py)
{
    const std::int32_t* t = textMargins->data;
    const std::int32_t res = getResource("buttons");
    std::int32_t result = -1;
    const std::int32_t w = dialogButtonWidth;
    const std::int32_t h = dialogButtonHeight;
    const std::int32_t bx = popupX + popupWidth / 2 - w / 2;
    const std::int32_t by = popupY + popupHeight - h - t[MARGIN_BOTTOM];
    const auto pressed = [](std::int32_t id) { return hoverItem == id && pressedItem == id; };
    if (draw) {
        if (showFocus)
            g->setColor(buttonTint);
        drawRes(g, res, pressed(ID_OK) ? FRAME_OK_PRESSED : FRAME_OK, bx + x, by + y, w, h,
            ANCHOR_MIDDLE | ANCHOR_CENTER);
        if (showFocus)
            g->setColor(WHITE);
        selectFont(getResource("font2"));
        drawText(g, bx + x, by + y, w, h, text(Lang::TXT_OK), ANCHOR_MIDDLE | ANCHOR_CENTER);
        selectFont(getResource("font"));
    }
    if (GameCanvas::pointInBox(px, py, bx, by, w, h))
        result = ID_OK;
    if (pages > 1) {
        const std::int32_t a = getResWidth(res, FRAME_ARROW);
        const std::int32_t b = getResHeight(res, FRAME_ARROW);
        const std::int32_t ay = popupY + popupHeight / 2 - b / 2;
        const std::int32_t left = popupX + t[MARGIN_LEFT];
        if (draw) {
            drawRes(g, res, pressed(PAGE_PREVIOUS) ? FRAME_ARROW_PRESSED : FRAME_ARROW, left + x, ay + y, a,
                b, 0);
            drawRes(g, res, FRAME_LEFT_SIGN, left + x, ay + y, a, b, 0);
        }
        if (GameCanvas::pointInBox(px, py, left, ay, a, b))
            result = PAGE_PREVIOUS;
        const std::int32_t right = popupX + popupWidth - t[MARGIN_RIGHT] - a;
        if (draw) {
            drawRes(
                g, res, pressed(PAGE_NEXT) ? FRAME_ARROW_PRESSED : FRAME_ARROW, right + x, ay + y, a, b, 0);
            drawRes(g, res, FRAME_RIGHT_SIGN, right + x + 1, ay + y, a, b, 0);
        }
        if (GameCanvas::pointInBox(px, py, right, ay, a, b))
            result = PAGE_NEXT;
    }
    if (draw && colourMarkerX != -1 && (state == STATE_LEVEL_INTRO || state == STATE_LEVEL_INFO)
        && paletteSize > 0) {
        // The balls stand side by side, so that none hides the symbol of another; only a row wider
        // than the text squeezes them together.
        const std::int32_t n = paletteSize;
        std::int32_t step = cellSize;
        std::int32_t rowWidth = step * n;
        if (rowWidth > popupTextWidth) {
            step = n > 1 ? (popupTextWidth - cellSize) / (n - 1) : 0;
            rowWidth = popupTextWidth;
        }
        const std::int32_t rx = colourMarkerX + 2 - rowWidth / 2;
        const std::int32_t ry = colourMarkerY - cellSize / 2 + 2 + getFontHeight() / 2;
        std::int32_t frame = 0;
        if ((options & OPT_ROTATE_SPRITES) != 0 && rotationFrames > 0) {
            const std::int64_t angle = (now % TURN_MS) * PI * 2 / TURN_MS;
            frame = static_cast<std::int32_t>((angle * rotationFrames * 4 / (PI * 2)) % rotationFrames);
        }
        // Without the ball pictures, or past the last registered one, no ball is drawn.
        const std::int32_t firstBall = getResource("b1");
        for (std::int32_t i = 0; i < n && firstBall != -1 && getRes(firstBall + i) != nullptr; ++i)
            drawMapFrameAlt(g, firstBall + i, 0, frame, x + rx + i * step, y + ry);
    }
    return result;
}
