/*
 * Lays out, draws and hit-tests the on-screen keyboard for entering the player name. drawKeyboard
 * has layoutKeyboard fill an array of boxes indexed by key number, draws from those boxes, then
 * passes them to keyboardElementAt to find the element under a point. hoverItem and pressedItem
 * decide which key looks pressed, and a pressed key takes keyboardCursor. Key numbers start at 1,
 * so key k shows character k - 1 of keyboardText; layoutKeyboard sets that text and so must run
 * before the keys are drawn.
 */
#include "game/GameCanvas.h"
#include "game/content/Lang.h"

using namespace javax::microedition::lcdui;
using namespace qcl::lang;

namespace {

constexpr std::int32_t KEY_HEIGHT = 30;
constexpr std::int32_t KEY_WIDTH = 28;
// Ten keys of 28 make the wide row's 280, nine make the narrow row's 252.
constexpr std::int32_t WIDE_ROW_WIDTH = 280;
constexpr std::int32_t NARROW_ROW_WIDTH = 252;
constexpr std::int32_t TITLE_GAP = 8;
constexpr std::int32_t NAME_GAP = 10;
constexpr std::int32_t CENTERED = GameCanvas::ANCHOR_MIDDLE | GameCanvas::ANCHOR_CENTER;
// The cursor shows in the second half of every second.
constexpr std::int64_t BLINK_PERIOD = 1000;
constexpr std::int64_t BLINK_SHOWN_AFTER = 500;

// Frames of the resource "buttons".
constexpr std::int32_t FRAME_NAME_FIELD = 6;
constexpr std::int32_t FRAME_KEY = 7;
constexpr std::int32_t FRAME_KEY_PRESSED = 8;
constexpr std::int32_t FRAME_CONTROL_KEY = 9;
constexpr std::int32_t FRAME_CONTROL_KEY_PRESSED = 10;
constexpr std::int32_t FRAME_SPACE_KEY = 11;
constexpr std::int32_t FRAME_SPACE_KEY_PRESSED = 12;
constexpr std::int32_t FRAME_LAYOUT_GLYPH = 13;
constexpr std::int32_t FRAME_DELETE_GLYPH = 14;

// First key of each key row: rows 0 and 2 are wide, row 1 narrow, row 3 the space key alone.
constexpr std::int32_t ROW_1_FIRST = 11;
constexpr std::int32_t ROW_2_FIRST = 20;
constexpr std::int32_t ROW_3_FIRST = 29;

const char* layoutRow(std::int32_t layout)
{
    switch (layout) {
    case 1:
        return GameCanvas::KEYBOARD_LOWER;
    case 2:
        return GameCanvas::KEYBOARD_SYMBOLS;
    default:
        return GameCanvas::KEYBOARD_UPPER;
    }
}

// What one key looks like: its background frame (pressed or not), its glyph (-1 none), its
// caption (null none) and its width.
struct KeyLook {
    std::int32_t frame;
    std::int32_t glyph;
    DStringPtr caption;
    std::int32_t width;
};

bool isControlKey(wchar c)
{
    return c == u'^' || c == u'<';
}

std::int32_t keyFrame(wchar c, bool pressed)
{
    if (isControlKey(c))
        return pressed ? FRAME_CONTROL_KEY_PRESSED : FRAME_CONTROL_KEY;
    if (c == u' ')
        return pressed ? FRAME_SPACE_KEY_PRESSED : FRAME_SPACE_KEY;
    return pressed ? FRAME_KEY_PRESSED : FRAME_KEY;
}

// The layout and delete keys and the space key are as wide as their pictures.
std::int32_t keyWidth(wchar c, bool pressed, std::int32_t buttons)
{
    if (isControlKey(c) || c == u' ')
        return GameCanvas::getResWidth(buttons, keyFrame(c, pressed)) + 2;
    return KEY_WIDTH;
}

// A key gets either a glyph or a caption: '^' and '<' a glyph, the space key a text from Lang, any
// other key its own character.
KeyLook lookOf(wchar c, bool pressed, std::int32_t width)
{
    KeyLook look { keyFrame(c, pressed), -1, nullptr, width };
    if (isControlKey(c))
        look.glyph = c == u'^' ? FRAME_LAYOUT_GLYPH : FRAME_DELETE_GLYPH;
    else if (c == u' ')
        look.caption = GameCanvas::text(Lang::TXT_SPACE_KEY);
    else
        look.caption = DString::valueOf(c);
    return look;
}

// Both must name the key: with pressedItem 5 and hoverItem 6, neither key 5 nor key 6 looks
// pressed.
bool isKeyPressed(std::int32_t id)
{
    return GameCanvas::hoverItem == id && GameCanvas::pressedItem == id;
}

// firstKey must be the first key of a row; any value but ROW_1_FIRST and ROW_3_FIRST counts as
// wide.
std::int32_t rowWidth(std::int32_t firstKey, std::int32_t buttons)
{
    if (firstKey == ROW_1_FIRST)
        return NARROW_ROW_WIDTH;
    if (firstKey == ROW_3_FIRST)
        return GameCanvas::getResWidth(buttons, FRAME_SPACE_KEY);
    return WIDE_ROW_WIDTH;
}

bool isRowStart(std::int32_t key)
{
    return key == 1 || key == ROW_1_FIRST || key == ROW_2_FIRST || key == ROW_3_FIRST;
}

// The background and glyph, tinted while focused, then the caption in white.
void drawButton(const GraphicsPtr& g, std::int32_t buttons, const KeyLook& look, bool focused, std::int32_t x,
    std::int32_t y, std::int32_t h)
{
    const bool tinted = GameCanvas::showFocus && focused;
    if (tinted)
        g->setColor(GameCanvas::buttonTint);
    GameCanvas::drawRes(g, buttons, look.frame, x, y, look.width, h, CENTERED);
    if (look.glyph != -1)
        GameCanvas::drawRes(g, buttons, look.glyph, x, y, look.width, h, CENTERED);
    if (tinted)
        g->setColor(GameCanvas::WHITE);
    if (look.caption != nullptr)
        GameCanvas::drawText(g, x, y, look.width, h, look.caption, CENTERED);
}

} // namespace

// boxes needs room for the indexes 1 to LAST_KEYBOARD_KEY and for ID_OK. With top 50 and a line
// height of 20, the first row is at 50 + 8 + 10 + 40 = 108 and the second at 138.
void GameCanvas::layoutKeyboard(KeyboardBox* boxes)
{
    const std::int32_t left = popupTextX;
    const std::int32_t top = popupTextY;
    const std::int32_t width = popupTextWidth;
    const std::int32_t buttons = getResource("buttons");
    keyboardText = layoutRow(keyboardLayout);
    // Below the title and the name field, each a line of the font.
    std::int32_t rowY = top + TITLE_GAP + NAME_GAP + 2 * getFontHeight();
    std::int32_t keyX = 0;
    for (std::int32_t k = 1; k <= LAST_KEYBOARD_KEY; ++k) {
        if (isRowStart(k)) {
            // Centres the row in the popup, less 2. With left 10 and width 300, row 0 starts at 10
            // - 2 + 10 = 18 and row 1 at 10 - 2 + 24 = 32, half a key further in.
            keyX = left - 2 + (width - rowWidth(k, buttons)) / 2;
            if (k != 1)
                rowY += KEY_HEIGHT;
        }
        // The layout, delete and space keys take the width of the frame shown now, so the box fits
        // the picture that drawKeyboard picks by the same pressed test.
        const std::int32_t keyBoxWidth = keyWidth(keyboardText->charAt(k - 1), isKeyPressed(k), buttons);
        boxes[k] = { keyX, rowY, keyBoxWidth, KEY_HEIGHT };
        keyX += keyBoxWidth;
    }
    boxes[ID_OK] = { left + width / 2 - dialogButtonWidth / 2, top + popupTextHeight - dialogButtonHeight,
        dialogButtonWidth, dialogButtonHeight };
}

std::int32_t GameCanvas::keyboardElementAt(const KeyboardBox* boxes, std::int32_t px, std::int32_t py)
{
    const auto holds = [px, py](const KeyboardBox& box) {
        return pointInBox(px, py, box.x, box.y, box.width, box.height);
    };
    // OK is tested first, so it wins over a key whose box it overlaps.
    if (holds(boxes[ID_OK]))
        return ID_OK;
    // Going down from the last key lets the higher number win where two boxes share a point.
    for (std::int32_t k = LAST_KEYBOARD_KEY; k >= 1; --k) {
        if (holds(boxes[k]))
            return k;
    }
    return -1;
}

// x and y shift only the drawing; the boxes and the hit returned for (px, py) stay at the popup's
// own place. A pressed key takes the cursor even when drawKeys is false.
std::int32_t GameCanvas::drawKeyboard(const GraphicsPtr& g, std::int32_t x, std::int32_t y, bool drawTitle,
    bool drawName, bool drawKeys, std::int32_t px, std::int32_t py)
{
    const std::int32_t left = popupTextX;
    const std::int32_t top = popupTextY;
    const std::int32_t width = popupTextWidth;
    const std::int32_t fh = getFontHeight();
    const std::int32_t buttons = getResource("buttons");
    KeyboardBox boxes[KEYBOARD_BOXES];
    layoutKeyboard(boxes);
    if (drawTitle)
        drawText(g, left + x, top + y, width, fh, text(Lang::TXT_HIGH_SCORE_TITLE), ANCHOR_CENTER);
    const std::int32_t nameY = top + TITLE_GAP + fh;
    if (drawTitle)
        drawRes(g, buttons, FRAME_NAME_FIELD, left + x, nameY + y, width, fh, CENTERED);
    if (drawName) {
        // The name is centred without its cursor, so it does not jump as the underscore blinks. At
        // now 2700 the remainder 700 shows the cursor, at 3200 the remainder 200 hides it.
        const std::int32_t nameX = left + width / 2 - stringWidth(playerName) / 2;
        const bool cursorShown = now % BLINK_PERIOD > BLINK_SHOWN_AFTER;
        drawTextAt(g, nameX + x, nameY + y, cursorShown ? playerName + "_" : playerName, 0);
    }
    selectFont(getResource("font2"));
    for (std::int32_t k = 1; k <= LAST_KEYBOARD_KEY; ++k) {
        const bool pressed = isKeyPressed(k);
        if (pressed)
            keyboardCursor = k;
        if (drawKeys) {
            const KeyboardBox& box = boxes[k];
            const KeyLook look = lookOf(keyboardText->charAt(k - 1), pressed, box.width);
            drawButton(g, buttons, look, keyboardCursor == k, box.x + x, box.y + y, box.height);
        }
    }
    // Read before a press moves the cursor, so a newly pressed OK counts as focused from the next
    // pass on, while the other keys do so in the same pass.
    const bool okFocused = keyboardCursor == ID_OK;
    const bool okPressed = isKeyPressed(ID_OK);
    if (okPressed)
        keyboardCursor = ID_OK;
    if (drawKeys) {
        const KeyboardBox& box = boxes[ID_OK];
        const KeyLook look { okPressed ? FRAME_OK_PRESSED : FRAME_OK, -1, text(Lang::TXT_OK), box.width };
        drawButton(g, buttons, look, okFocused, box.x + x, box.y + y, box.height);
    }
    selectFont(getResource("font"));
    return keyboardElementAt(boxes, px, py);
}
