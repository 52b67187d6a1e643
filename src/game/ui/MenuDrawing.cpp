/*
 * Lays out, draws and hit-tests the rows of a menu through one routine, so painting and pointer
 * tests rest on the same arithmetic. paintItems counts the enabled children of the current node,
 * picks the page that holds the selection and hands the rows one at a time to paintItem. With
 * drawing off the same walk only measures, leaving the content height, the shown index range and
 * the index under the hit point in shared state. Scrolling and the window layout read that state,
 * so a measuring pass has to come first.
 */
#include <algorithm>

#include "game/GameCanvas.h"
#include "game/ui/Menu.h"

using namespace qcl::lang;
using namespace javax::microedition::lcdui;

namespace {

constexpr std::int32_t TRACK_COLOUR = 0x808080;
constexpr std::int32_t SLIDER_KEY_STEP = 25;
// Bounds the page search whatever the row count.
constexpr std::int32_t PAGE_SEARCH_LIMIT = 128;

bool isEnabled(const MenuPtr& child)
{
    return (child->flags & Menu::MENU_FLAG_SKIP) == 0;
}

} // namespace

// Besides the texts put after a toggle's label, this takes the size to which paintItems wraps a
// menu message, so a changed popup size has to pass through here before the next measuring pass.
void Menu::setToggleTexts(
    const DStringPtr& on, const DStringPtr& off, std::int32_t width, std::int32_t height)
{
    onText = on;
    offText = off;
    wrapWidth = width;
    wrapHeight = height;
}

void Menu::draw(const GraphicsPtr& g, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
    std::int64_t time, bool flagA, bool flagB, bool drawItems)
{
    GameCanvas::selectFont(GameCanvas::getResource("font"));
    paintItems(g, x, y, w, h, time, flagA, flagB, drawItems);
}

bool Menu::paintItemsOnly(
    const GraphicsPtr& g, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int64_t time)
{
    return paintItems(g, x, y, w, h, time, false, false, false);
}

void Menu::scrollUp()
{
    selectIndex(firstShown - 1);
}

void Menu::scrollDown()
{
    selectIndex(lastShown + 1);
}

bool GameCanvas::pointInBox(
    std::int32_t px, std::int32_t py, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    return px >= x && px <= x + w && py >= y && py <= y + h;
}

bool Menu::containsHitPoint(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    return GameCanvas::pointInBox(hitX, hitY, x, y, w, h);
}

// Runs the layout with drawing off and lets paintItem record the row under the point; -1 is left
// when no row contains it. hitX and hitY stay set afterwards, and a held slider takes its knob
// position from them at the next draw.
std::int32_t Menu::hitTest(const MenuPtr& menu, const GraphicsPtr& g, std::int32_t x, std::int32_t y,
    std::int32_t w, std::int32_t h, std::int32_t px, std::int32_t py)
{
    hitIndex = -1;
    hitX = px;
    hitY = py;
    menu->paintItems(g, x, y, w, h, 0, false, false, false);
    return hitIndex;
}

bool Menu::paintItems(const GraphicsPtr& g, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
    std::int64_t time, bool, bool, bool draw)
{
    const MenuPtr c = current;
    std::int32_t rows = h / ROW_HEIGHT;
    std::int32_t n = 0;
    std::int32_t position = c->selectedIndex;
    std::int32_t lastEnabled = 0;
    bool selectedSkipped = false;
    // Counts the enabled children into n and turns the selected child's index into its position
    // among them, since skipped children take no row. With children 0 to 4, child 1 skipped and
    // child 3 selected, position becomes 2 and n becomes 4.
    for (MenuPtr child = c->firstChild; child != nullptr; child = child->next) {
        if (!isEnabled(child)) {
            if (child->index == c->selectedIndex)
                selectedSkipped = true;
            continue;
        }
        if (child->index == c->selectedIndex)
            position = n;
        lastEnabled = child->index;
        ++n;
    }
    if (selectedSkipped) {
        // The selection moves to the last enabled child; this pass counts it as past the end.
        c->selectedIndex = lastEnabled;
        position = n;
        --n;
    }
    const std::int32_t listHeight = std::min(rows, n) * ROW_HEIGHT;
    std::int32_t first = 0;
    bool upArrow = false;
    bool downArrow = false;
    // The first page shows rows - 1 children above its down arrow, a middle page rows - 2 between
    // two arrows, and first moves on by such pages until one holds position. With 5 rows, 12
    // enabled children and position 6, first becomes 4 and step 3; 6 <= 4 + 3 - 1 ends the search,
    // both arrows appear, and the three rows left show positions 4 to 6.
    if (rows != 0 && n > rows) {
        std::int32_t step = rows - 1;
        if (position > rows - 2) {
            for (std::int32_t k = 0; k < PAGE_SEARCH_LIMIT; ++k) {
                first += step;
                step = rows - 1;
                if (position > rows - 1 && n - first > rows - 1)
                    step = rows - 2;
                if (position <= first + step - 1)
                    break;
            }
        }
        upArrow = first != 0;
        downArrow = first <= n - rows;
        rows -= (upArrow ? 1 : 0) + (downArrow ? 1 : 0);
    }
    const std::int32_t cx = x + w / 2;
    std::int32_t top = y + h / 2 - listHeight / 2;
    std::int32_t messageHeight = 0;
    // The message and the list are centred as one block: top rises by half the message height,
    // then drops by all of it. With a list of 60 and a message of 20, the message starts 40 above
    // the centre and the list 20 above it.
    if ((c->flags & MENU_FLAG_MESSAGE) != 0) {
        DStringPtr message = c->text;
        const DStringPtr lines = GameCanvas::wrapText(message, wrapWidth, wrapHeight, true);
        messageHeight = GameCanvas::textBlockHeight(lines) + ROW_HEIGHT / 2;
        top -= messageHeight / 2;
        if (draw)
            GameCanvas::drawTextBlock(g, cx, top, 0, 0, lines, 0, 0);
        top += messageHeight;
    }
    contentHeight = listHeight + messageHeight;
    const std::int32_t bx = cx - GameCanvas::buttonWidth / 2;
    const std::int32_t bw = GameCanvas::buttonWidth;
    const auto isPressed
        = [](std::int32_t rowIndex) { return pressedIndex == rowIndex && hoverIndex == rowIndex; };
    if (upArrow) {
        paintItem(g, c, bx, top, bw, ROW_HEIGHT, SCROLL_UP_INDEX, DStringPtr("<"), false,
            isPressed(SCROLL_UP_INDEX), time, draw);
        top += ROW_HEIGHT;
    }
    std::int32_t firstIndex = -1;
    std::int32_t lastIndexShown = 0;
    std::int32_t q = 0;
    for (MenuPtr child = c->firstChild; child != nullptr; child = child->next) {
        if (!isEnabled(child))
            continue;
        if (q >= first && q < first + rows) {
            paintItem(g, child, bx, top, bw, ROW_HEIGHT, child->index, child->label,
                child->index == c->selectedIndex, isPressed(child->index), time, draw);
            top += ROW_HEIGHT;
            if (firstIndex == -1)
                firstIndex = child->index;
            lastIndexShown = child->index;
        }
        ++q;
    }
    if (downArrow)
        paintItem(g, c, bx, top, bw, ROW_HEIGHT, SCROLL_DOWN_INDEX, DStringPtr(">"), false,
            isPressed(SCROLL_DOWN_INDEX), time, draw);
    if (firstIndex == -1)
        firstIndex = 0;
    // Compared with what the last pass without drawing stored, and before that is overwritten
    // below: a measuring call reports a change once, while a drawing call reports it without using
    // it up.
    const bool changed = firstIndex != firstShown || shownOptions != options || shownCurrent != current;
    if (!draw) {
        firstShown = firstIndex;
        lastShown = lastIndexShown;
        shownCurrent = current;
        shownOptions = options;
    }
    return changed;
}

void Menu::paintItem(const GraphicsPtr& g, const MenuPtr& item, std::int32_t x, std::int32_t y,
    std::int32_t w, std::int32_t h, std::int32_t itemIndex, const DStringPtr& text, bool selected,
    bool pressed, std::int64_t, bool draw)
{
    const std::int32_t buttons = GameCanvas::getResource("buttons");
    const bool slider = itemIndex < SCROLL_UP_INDEX && (item->flags & MENU_FLAG_SLIDER) != 0;
    std::int32_t hitLeft = x;
    std::int32_t hitWidth = w;
    std::int32_t labelWidth = 0;
    if (slider) {
        labelWidth = GameCanvas::stringWidth(DStringPtr("Music"));
        hitLeft = x + labelWidth + GameCanvas::getResWidth(buttons, GameCanvas::FRAME_ARROW) / 2;
        hitWidth = x + w - hitLeft;
    }
    if (draw) {
        if (!slider) {
            std::int32_t frame = pressed ? GameCanvas::FRAME_BUTTON_PRESSED : GameCanvas::FRAME_BUTTON;
            if (itemIndex > 1000)
                frame = pressed ? GameCanvas::FRAME_ARROW_PRESSED : GameCanvas::FRAME_ARROW;
            if (GameCanvas::showFocus && selected)
                g->setColor(GameCanvas::buttonTint);
            GameCanvas::drawRes(g, buttons, frame, x, y, GameCanvas::buttonWidth, ROW_HEIGHT,
                GameCanvas::ANCHOR_MIDDLE | GameCanvas::ANCHOR_CENTER);
            if (GameCanvas::showFocus)
                g->setColor(GameCanvas::WHITE);
        } else {
            // Held by the pointer, the knob follows it along the row past either end of the track
            // (over the label too), where it stays at that end.
            const bool held
                = pressedIndex == itemIndex && !GameCanvas::keyPressArmed && hitY >= y && hitY <= y + h;
            pressed = pressed || held;
            const std::int32_t frame = pressed ? GameCanvas::FRAME_ARROW_PRESSED : GameCanvas::FRAME_ARROW;
            const std::int32_t kw = GameCanvas::getResWidth(buttons, frame);
            const std::int32_t kh = GameCanvas::getResHeight(buttons, frame);
            // These are positions of the knob's left edge, so right stops one knob width short of
            // the row's end. With x 0, a label of 40, a knob of 20 and a button width of 200, left
            // is 50, right 180 and range 130; half of SLIDER_MAX then puts the knob at 115.
            const std::int32_t left = x + labelWidth + kw / 2;
            const std::int32_t right = x + GameCanvas::buttonWidth - kw;
            const std::int32_t range = right - left;
            std::int32_t knob = range == 0 ? left : left + item->sliderValue * range / SLIDER_MAX;
            // The pointer sets the value only when its x has changed since the last drag step, so
            // one held still leaves the value alone. Half a knob's width is taken off to keep the
            // knob's middle under the pointer.
            if (pressed && !GameCanvas::keyPressArmed && dragX != hitX) {
                // std::clamp needs an upper bound that is not below the lower one; the inner max
                // keeps that true on a row too narrow for the track.
                knob = std::clamp(hitX - kw / 2, left, std::max(left, right));
                if (range > 0)
                    item->sliderValue = (knob - left) * SLIDER_MAX / range;
                dragX = hitX;
                dragY = hitY;
            }
            // Keys move the selected slider within 0 and SLIDER_MAX: a value of 10 with joyX at -1
            // ends at 0, not -15. knob is already computed, so the step shows at the next draw.
            if (selected && GameCanvas::actionsDue && GameCanvas::joyX != 0)
                item->sliderValue
                    = std::clamp(item->sliderValue + SLIDER_KEY_STEP * GameCanvas::joyX, 0, SLIDER_MAX);
            g->setColor(TRACK_COLOUR);
            g->fillRect(left, y + kh / 2 + 2, range + kw, 1);
            if (GameCanvas::showFocus && selected)
                g->setColor(GameCanvas::buttonTint);
            GameCanvas::drawRes(g, buttons, frame, knob, y, kw, ROW_HEIGHT,
                GameCanvas::ANCHOR_MIDDLE | GameCanvas::ANCHOR_RIGHT);
            if (GameCanvas::showFocus)
                g->setColor(GameCanvas::WHITE);
        }
        if (itemIndex < 1000) {
            // A slider's label stands on the window, not on a button: it takes the window's text
            // font, in which its room before the track is measured too.
            GameCanvas::selectFont(GameCanvas::getResource(slider ? "font" : "font2"));
            DStringPtr shown = text;
            if ((item->flags & MENU_FLAG_CHECKED) != 0)
                shown = text + ": " + onText;
            else if ((item->flags & MENU_FLAG_UNCHECKED) != 0)
                shown = text + ": " + offText;
            if (slider)
                GameCanvas::drawText(g, x, y, hitWidth, ROW_HEIGHT, shown,
                    GameCanvas::ANCHOR_MIDDLE | GameCanvas::ANCHOR_LEFT);
            else
                GameCanvas::drawText(g, x, y, GameCanvas::buttonWidth, ROW_HEIGHT, shown,
                    GameCanvas::ANCHOR_MIDDLE | GameCanvas::ANCHOR_CENTER);
            GameCanvas::selectFont(GameCanvas::getResource("font"));
        }
    }
    // This runs while painting too, so hitIndex then follows the current hit point as well;
    // hitTest therefore resets it before its own pass.
    if (containsHitPoint(hitLeft, y, hitWidth, h))
        hitIndex = itemIndex;
}
