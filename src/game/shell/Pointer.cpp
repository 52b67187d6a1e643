/*
 * Turns pointer events into the key bits that the keyboard code also uses. hitTest finds the
 * target under a point and usually leaves the element's index in hoverItem; a press remembers
 * both, a drag tracks whether the pointer is still over them, and a release there queues bits in
 * pointerKeys for processKeys or acts directly. Because each hit test may overwrite hoverItem, the
 * pressed element is kept apart in pressedItem. While a key press is armed, events stop after
 * noting the pointer's position and whether it is down.
 */
#include <cstdint>

#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace {

constexpr std::int32_t RECT_X = 0;
constexpr std::int32_t RECT_Y = 1;
constexpr std::int32_t RECT_WIDTH = 2;
constexpr std::int32_t RECT_HEIGHT = 3;
// Indicators after the third are anchored to the bottom of the view.
constexpr std::int32_t LAST_TOP_INDICATOR = 2;

// Targets whose press and release click only when the hit test found an element.
bool clicksOnElementOnly(std::int32_t target)
{
    return target == GameCanvas::TARGET_MENU_ITEM || target == GameCanvas::TARGET_KEYBOARD
        || target == GameCanvas::TARGET_DIALOG;
}

} // namespace

bool GameCanvas::hitIndicator(std::int32_t n, std::int32_t x, std::int32_t y)
{
    // An index outside the table counts as a miss, so an indicator that is not present needs no
    // check by the caller.
    if (indicatorRects == nullptr || n < 0 || n >= indicatorRects->length)
        return false;
    const DintArrayPtr rect = ptrCast<DintArrayPtr>(indicatorRects->data[n]);
    if (rect == nullptr || rect->length <= RECT_HEIGHT)
        return false;
    const std::int32_t left = rect->data[RECT_X] + viewX;
    std::int32_t top = rect->data[RECT_Y] + viewY;
    // With a view 400 high and a base height of 320, these indicators sit 80 lower than their
    // stored position.
    if (n > LAST_TOP_INDICATOR)
        top += viewHeight - baseHeight;
    // Both edges belong to the rectangle: left 10 and width 20 accept x from 10 to 30.
    return left <= x && x <= left + rect->data[RECT_WIDTH] && top <= y && y <= top + rect->data[RECT_HEIGHT];
}

std::int32_t GameCanvas::hitTest(std::int32_t x, std::int32_t y)
{
    // The first match wins, so the soft keys and the reset indicator take precedence over whatever
    // window or menu lies beneath them. A soft key without a text cannot be hit.
    if (hitIndicator(leftSoftkeyIndicator, x, y) && leftSoftkeyText != -1) {
        hoverItem = TARGET_SOFT_LEFT;
        return TARGET_SOFT_LEFT;
    }
    if (hitIndicator(rightSoftkeyIndicator, x, y) && rightSoftkeyText != -1) {
        hoverItem = TARGET_SOFT_RIGHT;
        return TARGET_SOFT_RIGHT;
    }
    if (hitIndicator(LEVEL_INDICATOR, x, y) && currentMenu != nullptr && shownMenu()->id == CMD_OPTIONS) {
        hoverItem = TARGET_RESET;
        return TARGET_RESET;
    }
    if (isPopupState(state) && state != STATE_NAME_ENTRY) {
        // The routine that lays out the buttons also tells which one is at the point. The target
        // is the dialog even when no button is hit, so callers have to look at hoverItem as well.
        hoverItem = drawDialogButtonRow(graphics, 0, 0, pageCount, false, x, y);
        return TARGET_DIALOG;
    }
    if (state == STATE_NAME_ENTRY) {
        hoverItem = drawKeyboard(graphics, 0, 0, false, false, false, x, y);
        return TARGET_KEYBOARD;
    }
    if (state == STATE_MENU && currentMenu != nullptr) {
        const std::int32_t row = Menu::hitTest(
            currentMenu, graphics, popupTextX, popupTextY, popupTextWidth, popupTextHeight, x, y);
        hoverItem = row;
        if (row != -1) {
            Menu::hoverIndex = row;
            return TARGET_MENU_ITEM;
        }
    }
    Menu::hoverIndex = -1;
    const bool onField = fieldX <= x && x <= fieldX + fieldWidth && fieldY <= y && y <= fieldY + fieldHeight;
    // Outside the menu state this path leaves hoverItem as it was.
    return onField ? TARGET_PLAY_FIELD : TARGET_NONE;
}

void GameCanvas::pointerPressed(std::int32_t x, std::int32_t y)
{
    // While a window or menu slides, its elements are not at their final place, so the press is
    // dropped entirely.
    if ((isPopupState(state) || state == STATE_MENU) && slideRunning)
        return;
    pointerX = x;
    pointerY = y;
    pointerDown = 1;
    if (keyPressArmed)
        return;
    // Keys held before the press must not mix with the bits the pointer is about to queue.
    clearKeys();
    const std::int32_t target = hitTest(x, y);
    pointerTarget = target;
    if (target == TARGET_SOFT_LEFT) {
        leftSoftkeyDown = true;
    } else if (target == TARGET_SOFT_RIGHT) {
        rightSoftkeyDown = true;
    } else if (target == TARGET_MENU_ITEM) {
        // The row is selected on the press already; the Fire queued on release then runs whichever
        // item is selected.
        currentMenu->selectIndex(hoverItem);
        Menu::pressedIndex = hoverItem;
    } else {
        Menu::pressedIndex = -1;
    }
    if (target >= 0 && !(clicksOnElementOnly(target) && hoverItem == -1))
        playSoundEffect(SOUND_PRESS, 0);
    if (target == TARGET_PLAY_FIELD && state == STATE_PLAY) {
        if (secondMode) {
            dragAnchorX = pointerX;
            dragAnchorY = pointerY;
        }
        dragging = true;
        draggedParticle = -1;
    }
    if (target >= 0)
        dragging = false;
    pointerOverPressed = true;
    pressTarget = target;
    // Taken after the hit test, as the element that later events are compared with.
    pressedItem = hoverItem;
}

void GameCanvas::pointerDragged(std::int32_t x, std::int32_t y)
{
    pointerX = x;
    pointerY = y;
    if (keyPressArmed)
        return;
    const std::int32_t target = hitTest(x, y);
    // Against the previous event's target: coming back onto the pressed one takes two events.
    const bool over = hoverItem == pressedItem && target == pointerTarget && pressedItem != -1;
    // The on-screen soft key looks pressed only while the pointer is over it.
    if (hoverItem == TARGET_SOFT_LEFT)
        leftSoftkeyDown = over;
    if (hoverItem == TARGET_SOFT_RIGHT)
        rightSoftkeyDown = over;
    // Sliding off the pressed element plays the release sound and coming back plays the press
    // sound; a press that hit no element stays silent.
    if (over != pointerOverPressed && pressTarget == pointerTarget && pressedItem != -1 && pressTarget != -1)
        playSoundEffect(over ? SOUND_PRESS : SOUND_RELEASE, 0);
    pointerTarget = target;
    pointerOverPressed = over;
}

void GameCanvas::pointerReleased(std::int32_t x, std::int32_t y)
{
    pointerDown = 0;
    pointerX = x;
    pointerY = y;
    if (keyPressArmed)
        return;
    const std::int32_t target = hitTest(x, y);
    // Both the last event and this hit test must agree on the target, so sliding off before
    // letting go cancels the action.
    if (target == pointerTarget && pointerOverPressed)
        firePointerTarget(target);
    if (pointerTarget >= 0 && pointerOverPressed && !(clicksOnElementOnly(pointerTarget) && hoverItem == -1))
        playSoundEffect(SOUND_RELEASE, 0);
    // Cleared only after firePointerTarget, which still compares hoverItem with pressedItem.
    pointerTarget = -1;
    pointerOverPressed = false;
    hoverItem = -1;
    Menu::pressedIndex = -1;
    Menu::hoverIndex = -1;
    pressedItem = -1;
    dragging = false;
}

void GameCanvas::firePointerTarget(std::int32_t target)
{
    const bool onPressedItem = hoverItem == pressedItem;
    switch (target) {
    case TARGET_SOFT_LEFT:
        // The left on-screen key always selects, whichever code the soft keys carry.
        pointerKeys |= swapSoftkeys ? KEY_SOFT_RIGHT : KEY_SOFT_LEFT;
        leftSoftkeyDown = false;
        break;
    case TARGET_SOFT_RIGHT:
        pointerKeys |= swapSoftkeys ? KEY_SOFT_LEFT : KEY_SOFT_RIGHT;
        rightSoftkeyDown = false;
        break;
    case TARGET_RESET:
        resetProgress();
        // The reset replaced the options, so the cursor setting derived from them has to be worked
        // out again.
        applyPointerOption();
        redrawBackground = true;
        break;
    case TARGET_DIALOG:
        // Page buttons become arrow keys, so the window handles a click and a key press alike.
        if (onPressedItem && hoverItem == PAGE_PREVIOUS)
            pointerKeys |= KEY_LEFT;
        if (onPressedItem && hoverItem == PAGE_NEXT)
            pointerKeys |= KEY_RIGHT;
        if (onPressedItem && hoverItem == ID_OK)
            pointerKeys |= KEY_FIRE;
        break;
    case TARGET_MENU_ITEM:
        if (onPressedItem)
            fireMenuItem();
        break;
    case TARGET_KEYBOARD:
        if (onPressedItem)
            fireKeyboardKey();
        break;
    case TARGET_PLAY_FIELD:
        // In the menu state a click beside the rows must not run the selected item.
        if (state != STATE_MENU)
            pointerKeys |= KEY_FIRE;
        break;
    default:
        break;
    }
}

void GameCanvas::fireMenuItem()
{
    // The scroll arrows are reported as special row indices; they move the list at once and queue
    // no key.
    if (hoverItem == Menu::SCROLL_UP_INDEX)
        currentMenu->scrollUp();
    else if (hoverItem == Menu::SCROLL_DOWN_INDEX)
        currentMenu->scrollDown();
    else
        pointerKeys |= KEY_FIRE;
}

void GameCanvas::fireKeyboardKey()
{
    if (hoverItem == ID_OK)
        pointerKeys |= KEY_FIRE;
    else if (hoverItem > 0)
        typeKeyboardKey(hoverItem);
}
