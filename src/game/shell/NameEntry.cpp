#include "game/GameCanvas.h"
#include "game/content/Lang.h"

using namespace qcl::lang;

namespace {

// Up and down move the key focus by one key row.
constexpr std::int32_t CURSOR_ROW_STEP = 9;

// The character of on-screen key k (1-based), 0 for none; the row's closing ">" is no key.
wchar keyboardCharacter(std::int32_t key)
{
    const DStringPtr& row = GameCanvas::keyboardText;
    if (row == nullptr || key < 1 || key > GameCanvas::LAST_KEYBOARD_KEY || key > row->length())
        return 0;
    return row->charAt(key - 1);
}

} // namespace

void GameCanvas::applyNameCharacter(wchar c)
{
    if (c == 0)
        return;
    if (c == u'<') {
        if (playerName->length() > 0)
            playerName = playerName->substring(0, playerName->length() - 1);
    } else if (c == u'^') {
        keyboardLayout = (keyboardLayout + 1) % KEYBOARD_LAYOUTS;
    } else if (playerName->length() < MAX_NAME_LENGTH) {
        playerName = playerName + DString::valueOf(c);
    }
}

void GameCanvas::typeNameKey(std::int32_t keyCode)
{
    if (keyCode <= 0 || keyCode > 0xFFFF || keyCode == u'^')
        return;
    const DStringPtr typeable(NAME_CHARACTERS);
    if (typeable->indexOf(static_cast<wchar>(keyCode)) == -1)
        return;
    if (playerName == nullptr)
        playerName = "";
    applyNameCharacter(static_cast<wchar>(keyCode));
}

void GameCanvas::typeKeyboardKey(std::int32_t key)
{
    if (playerName == nullptr)
        playerName = "";
    applyNameCharacter(keyboardCharacter(key));
}

void GameCanvas::updateNameEntry()
{
    if (playerName == nullptr)
        playerName = "";
    if (!actionsDue || slideOutPending)
        return;
    if (joyY > 0)
        keyboardCursor += CURSOR_ROW_STEP;
    if (joyY < 0)
        keyboardCursor -= CURSOR_ROW_STEP;
    keyboardCursor += joyX;
    if (keyboardCursor < 0)
        keyboardCursor = LAST_KEYBOARD_KEY;
    if (keyboardCursor > LAST_KEYBOARD_KEY)
        keyboardCursor = 0;
    const bool fire = keyFire != 0 || actionSelect != 0;
    if (fire && keyboardCursor != ID_OK) {
        hoverItem = keyboardCursor;
        applyNameCharacter(keyboardCharacter(keyboardCursor));
    } else if (fire && playerName->length() > 0) {
        confirmNameEntry();
    } else if (fire || actionBack != 0) {
        leaveNameEntry();
    }
}

void GameCanvas::confirmNameEntry()
{
    if (scoreRank != -1) {
        insertScore();
        savePrefs();
    }
    redrawBackground = true;
    slideOutPending = true;
    score = 0;
    ballsRemoved = 0;
    gameTime = 0;
    showText(Lang::TXT_SCORES_ITEM, getScoreListText(), STATE_SCORES);
    messageLines = nullptr;
    screenSettled = false;
}

// The result is not entered and nothing is saved. The return state is used up, as when a window
// closes: a later window goes back to the menu.
void GameCanvas::leaveNameEntry()
{
    score = 0;
    state = returnState;
    returnState = STATE_MENU;
}
