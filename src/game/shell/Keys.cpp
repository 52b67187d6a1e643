/*
 * Collects key events as bits and turns them into actions when processKeys runs. Presses and
 * releases keep the set of held keys and remember new presses; processKeys reads both, adds the
 * bits queued by the pointer, and then works out repeat timing, action fields, key history and the
 * armed press. That order matters: the timing looks at the previous actions before updateActions
 * overwrites them, and the armed press may still cancel or replace the new ones.
 */
#include <cstdint>

#include "game/GameCanvas.h"
#include "lang/DThrowable.h"

using namespace javax::microedition::lcdui;
using namespace qcl::lang;

namespace {

// MIDP game actions as Canvas::getGameAction answers them.
constexpr std::int32_t ACTION_UP = 1;
constexpr std::int32_t ACTION_LEFT = 2;
constexpr std::int32_t ACTION_RIGHT = 5;
constexpr std::int32_t ACTION_DOWN = 6;
constexpr std::int32_t ACTION_FIRE = 8;
constexpr std::int32_t SOFT_LEFT_CODE = -6;
constexpr std::int32_t SOFT_RIGHT_CODE = -7;
constexpr std::int32_t SOFT_KEYS = GameCanvas::KEY_SOFT_LEFT | GameCanvas::KEY_SOFT_RIGHT;
// keyHistory needs at least this many slots. The value divides 2^32, so the unsigned slot
// arithmetic stays in step when it wraps.
constexpr std::int32_t HISTORY_LENGTH = 16;
// The unlock sequence, one game action a nibble, the first in the highest.
constexpr std::uint32_t UNLOCK_ACTIONS = 0x66152;
// fillKeyPattern writes this many entries while matchKeySequence compares the full length of
// keyPattern, so the two lengths have to agree.
constexpr std::int32_t UNLOCK_LENGTH = 5;

} // namespace

std::int32_t GameCanvas::keypadBit(std::int32_t keyCode)
{
    switch (keyCode) {
    case '2':
        return KEY_UP;
    case '8':
        return KEY_DOWN;
    case '4':
        return KEY_LEFT;
    case '6':
        return KEY_RIGHT;
    case '5':
        return KEY_FIRE;
    case '*':
        return KEY_STAR;
    case '#':
        return KEY_POUND;
    default:
        return 0;
    }
}

std::int32_t GameCanvas::gameActionBit(std::int32_t keyCode)
{
    std::int32_t action = 0;
    try {
        // MIDP throws for a code that is not a valid key; such a key then simply has no action.
        action = canvas->getGameAction(keyCode);
    } catch (DExceptionPtr) {
        return 0;
    }
    switch (action) {
    case ACTION_UP:
        return KEY_UP;
    case ACTION_DOWN:
        return KEY_DOWN;
    case ACTION_LEFT:
        return KEY_LEFT;
    case ACTION_RIGHT:
        return KEY_RIGHT;
    case ACTION_FIRE:
        return KEY_FIRE;
    default:
        return 0;
    }
}

void GameCanvas::keyPressed(std::int32_t keyCode)
{
    showFocus = true;
    const std::int32_t before = keyState;
    // During name entry the keypad characters are for typing, so only their game action, if they
    // have one, can set a bit.
    if (state != STATE_NAME_ENTRY)
        keyState |= keypadBit(keyCode);
    keyState |= gameActionBit(keyCode);
    // A soft key counts only while nothing but Fire is held.
    if ((keyState & ~KEY_FIRE) == 0) {
        if (keyCode == SOFT_LEFT_CODE)
            keyState |= KEY_SOFT_LEFT;
        if (keyCode == SOFT_RIGHT_CODE)
            keyState |= KEY_SOFT_RIGHT;
    }
    // A soft key wins over Fire, so one press cannot both select or go back and fire.
    if ((keyState & SOFT_KEYS) != 0 && (keyState & KEY_FIRE) != 0)
        keyState &= ~KEY_FIRE;
    // Only bits that were not held before are added, so a repeated press event for a held key
    // leaves no second press behind.
    keysPressed |= keyState & ~before;
    if (keyState == 0 && state == STATE_NAME_ENTRY)
        typeNameKey(keyCode);
}

void GameCanvas::keyReleased(std::int32_t keyCode)
{
    const std::int32_t keypad = keypadBit(keyCode);
    // The keypad meaning comes first and the game action is the fallback. Soft key bits are not
    // cleared here; readKeys drops them.
    keyState &= ~(keypad != 0 ? keypad : gameActionBit(keyCode));
}

void GameCanvas::commandAction(const CommandPtr& command, const DObjectPtr&)
{
    // Without this test a null command would match a soft command that is itself null.
    if (command == nullptr)
        return;
    if (command == softLeftCommand)
        keyState |= KEY_SOFT_LEFT;
    else if (command == softRightCommand)
        keyState |= KEY_SOFT_RIGHT;
}

std::int32_t GameCanvas::readKeys()
{
    // A key pressed and let go since the last read counts as held for this one.
    std::int32_t keys = keyState | keysPressed;
    keysPressed = 0;
    // Repeated from keyPressed because joining the two sets can bring together a soft key and a
    // Fire from separate presses.
    if ((keys & SOFT_KEYS) != 0 && (keys & KEY_FIRE) != 0)
        keys &= ~KEY_FIRE;
    // Soft keys last for one read: neither a key release nor a command event takes them away.
    keyState &= ~SOFT_KEYS;
    return keys;
}

void GameCanvas::clearKeys()
{
    keyState = 0;
    keysPressed = 0;
}

void GameCanvas::processKeys()
{
    const std::int32_t keys = readKeys();
    // Later tests overrule earlier ones, so Right beats Left and Left beats Fire.
    std::int32_t deciding = ARMED_NONE;
    if ((keys & KEY_FIRE) != 0)
        deciding = ARMED_FIRE;
    if ((keys & KEY_LEFT) != 0)
        deciding = ARMED_LEFT;
    if ((keys & KEY_RIGHT) != 0)
        deciding = ARMED_RIGHT;
    keyRepeats = deciding != ARMED_FIRE;
    if (state == STATE_NAME_ENTRY && (deciding == ARMED_LEFT || deciding == ARMED_RIGHT))
        deciding = ARMED_NONE;
    actionsDue = false;
    // Pointer bits join only this set. updateArmedPress gets the plain keys, so a click acts
    // without being armed as a key press first.
    const std::int32_t all = keys | pointerKeys;
    pointerKeys = 0;
    updateKeyRepeat(all);
    updateActions(all);
    if (actionsDue)
        recordKeyHistory(all);
    updateArmedPress(keys, deciding);
    // Stored last, since updateArmedPress compares against the keys of the previous call.
    previousKeys = keys;
}

void GameCanvas::updateKeyRepeat(std::int32_t all)
{
    // The actions still hold the previous tick's values here.
    const bool acting
        = keyFire != 0 || actionBack != 0 || actionSelect != 0 || actionStar != 0 || actionPound != 0;
    // At rest the delay falls to 0, so the next press acts at once. While the key is held, the
    // first wait is KEY_REPEAT_DELAY and later ones are KEY_REPEAT_INTERVAL; Fire uses its own
    // delay throughout.
    if (all == 0 && !acting) {
        repeatDelay = 0;
        repeatTime = now;
        return;
    }
    if (now < repeatTime + repeatDelay)
        return;
    repeatTime = now;
    actionsDue = true;
    repeatDelay = repeatDelay == 0 ? KEY_REPEAT_DELAY : KEY_REPEAT_INTERVAL;
    if (!keyRepeats)
        repeatDelay = FIRE_REPEAT_DELAY;
}

void GameCanvas::updateActions(std::int32_t all)
{
    actionSelect = 0;
    actionBack = 0;
    joyX = 0;
    joyY = 0;
    keyFire = (all & KEY_FIRE) != 0 ? 1 : 0;
    const std::int32_t selectKey = swapSoftkeys ? KEY_SOFT_RIGHT : KEY_SOFT_LEFT;
    const std::int32_t backKey = swapSoftkeys ? KEY_SOFT_LEFT : KEY_SOFT_RIGHT;
    if ((all & backKey) != 0)
        actionBack = 1;
    if ((all & selectKey) != 0)
        actionSelect = 1;
    // Opposite keys do not cancel out: Right overrules Left, and Down overrules Up.
    if ((all & KEY_LEFT) != 0)
        joyX = -1;
    if ((all & KEY_RIGHT) != 0)
        joyX = 1;
    if ((all & KEY_UP) != 0)
        joyY = -1;
    if ((all & KEY_DOWN) != 0)
        joyY = 1;
    if (keyFire != 0 || actionBack != 0)
        slideBackward = false;
    if (joyX == 1)
        slideBackward = false;
    if (joyX == -1)
        slideBackward = true;
    actionStar = (all & KEY_STAR) != 0 ? 1 : 0;
    actionPound = (all & KEY_POUND) != 0 ? 1 : 0;
}

void GameCanvas::recordKeyHistory(std::int32_t all)
{
    // The whole word is stored, so a second key held at the same time spoils a match. The counter
    // moves on only after the comparison, which takes slot keyCount as the newest entry.
    keyHistory->data[static_cast<std::uint32_t>(keyCount) % HISTORY_LENGTH] = all;
    fillKeyPattern();
    if (matchKeySequence(keyHistory, keyCount, keyPattern) && state == STATE_MENU && currentMenu != nullptr
        && levelMenu != nullptr && shownMenu() == levelMenu) {
        levelsUnlocked = !levelsUnlocked;
        redrawBackground = true;
    }
    keyCount += 1;
}

void GameCanvas::updateArmedPress(std::int32_t keys, std::int32_t deciding)
{
    const bool window = isPopupState(state);
    // Only a change of keys counts. Fire, or an arrow in a window with several pages, is armed
    // first and its action held back; the next change that arms nothing new delivers it.
    if ((window || state == STATE_MENU) && keys != previousKeys) {
        const bool turnsPage = (deciding == ARMED_LEFT || deciding == ARMED_RIGHT) && window && pageCount > 1;
        if (deciding == ARMED_FIRE || turnsPage) {
            actionsDue = false;
            keyPressArmed = true;
            armedAction = deciding;
            playSoundEffect(SOUND_PRESS, 0);
        } else if (armedAction != ARMED_NONE) {
            actionsDue = true;
            keyPressArmed = false;
            // The key is usually up by now and updateActions has cleared its action, so the
            // remembered one is put back.
            if (armedAction == ARMED_FIRE)
                keyFire = 1;
            if (armedAction == ARMED_LEFT)
                joyX = -1;
            if (armedAction == ARMED_RIGHT)
                joyX = 1;
            armedAction = ARMED_NONE;
            pressedItem = -1;
            hoverItem = -1;
            pointerTarget = -1;
            Menu::pressedIndex = -1;
            Menu::hoverIndex = -1;
            playSoundEffect(SOUND_RELEASE, 0);
        }
    }
    if (!keyPressArmed)
        return;
    // While armed, the element the key acts on is marked as pressed and hovered, just as a pointer
    // press would mark it.
    std::int32_t target = 0;
    if (state == STATE_NAME_ENTRY)
        target = keyboardCursor;
    if (state == STATE_MENU && currentMenu != nullptr)
        target = currentMenu->getSelectedIndex();
    if (state == STATE_TEXT && pageCount > 1) {
        if (joyX < 0)
            target = PAGE_PREVIOUS;
        if (joyX > 0)
            target = PAGE_NEXT;
    }
    Menu::pressedIndex = target;
    Menu::hoverIndex = target;
    pressedItem = target;
    hoverItem = target;
    // Cleared after the page target was read from it, so a held arrow does not act before it is
    // let go.
    joyX = 0;
}

void GameCanvas::fillKeyPattern()
{
    for (std::int32_t i = 0; i < UNLOCK_LENGTH; ++i) {
        // The first entry takes the highest nibble: for i = 0 the shift is 16, the nibble is 6 and
        // the entry is 1 << 6 = 64. A match needs the KEY_ bits to be numbered by game action in
        // the same way.
        const std::uint32_t action = (UNLOCK_ACTIONS >> (4 * (UNLOCK_LENGTH - 1 - i))) & 0xF;
        keyPattern->data[i] = static_cast<std::int32_t>(1u << action);
    }
}

bool GameCanvas::matchKeySequence(
    const DintArrayPtr& history, std::int32_t count, const DintArrayPtr& pattern)
{
    // The pattern is compared with the newest n entries, oldest first. With n = 5 and count = 7
    // the slots run from (7 + 17 - 5) % 16 = 3 up to 7, the entry just written.
    const std::int32_t n = pattern->length;
    for (std::int32_t i = 0; i < n; ++i) {
        // Unsigned, so that a count past the int range still walks the ring in order.
        const std::uint32_t slot = (static_cast<std::uint32_t>(count) + 17u - static_cast<std::uint32_t>(n)
                                       + static_cast<std::uint32_t>(i))
            % HISTORY_LENGTH;
        if (pattern->data[i] != history->data[slot])
            return false;
    }
    return true;
}
