/*
 * Works out where popups and the menu window stand, draws the menu window and sets which menu
 * entries are open. A menu window takes two calls: the layout pass refreshes the entries, measures
 * the rows and stores the popup rectangle, and the drawing call uses that rectangle with the
 * offset passed in.
 */
#include "game/GameCanvas.h"

using namespace qcl::lang;
using namespace javax::microedition::lcdui;

namespace {

constexpr std::int32_t TXT_ON = 10;
constexpr std::int32_t TXT_OFF = 11;
constexpr std::int32_t TXT_BACK_SOFTKEY = 26;

} // namespace

void GameCanvas::layoutPopup(std::int32_t x, std::int32_t, std::int32_t w, std::int32_t h,
    std::int32_t contentHeight, std::int32_t contentWidth, const DintArrayPtr& margins)
{
    const std::int32_t* m = margins->data;
    const std::int32_t* t = textMargins->data;
    // The view's excess over the base size is taken off again, half of it on the left, so the
    // popup keeps its base size and stays centred. With x 0, a view of 300, a base of 240 and
    // margins of 10, ew is 60, popupX 40 and popupWidth 220.
    const std::int32_t ew = viewWidth - baseWidth;
    const std::int32_t eh = viewHeight - baseHeight;
    popupX = x + m[MARGIN_LEFT] + ew / 2;
    popupWidth = w - m[MARGIN_LEFT] - m[MARGIN_RIGHT] - ew;
    popupHeight = h - m[MARGIN_TOP] - m[MARGIN_BOTTOM] - eh;
    if (contentHeight != -1)
        popupHeight = contentHeight + t[MARGIN_TOP] + t[MARGIN_BOTTOM];
    if (contentWidth != -1) {
        // Keeps the centre where it was: with popupX 40, popupWidth 220 and text margins of 10, a
        // content width of 100 gives popupX 90 and popupWidth 120, both centred on 150.
        popupX += (popupWidth - t[MARGIN_LEFT] - t[MARGIN_RIGHT]) / 2 - contentWidth / 2;
        popupWidth = contentWidth + t[MARGIN_LEFT] + t[MARGIN_RIGHT];
    }
    popupY = innerY + innerHeight / 2 - popupHeight / 2;
    if (popupY < viewY + 2)
        popupY = viewY + 2;
    popupTextX = popupX + t[MARGIN_LEFT];
    popupTextY = popupY + t[MARGIN_TOP];
    popupTextWidth = popupWidth - t[MARGIN_LEFT] - t[MARGIN_RIGHT];
    popupTextHeight = popupHeight - t[MARGIN_TOP] - t[MARGIN_BOTTOM];
    if (currentMenu != nullptr)
        currentMenu->setToggleTexts(text(TXT_ON), text(TXT_OFF), popupTextWidth, popupTextHeight);
}

void GameCanvas::drawMenuWindow(
    const GraphicsPtr& g, std::int32_t x, std::int32_t y, bool flagA, bool flagB, bool draw, bool layoutPass)
{
    const MenuPtr shown = currentMenu->current;
    if (layoutPass) {
        updateMenuCommands();
        leftSoftkeyText = -1;
        rightSoftkeyText = -1;
        if (shown != soundMenu && shown->parent != nullptr)
            rightSoftkeyText = TXT_BACK_SOFTKEY;
        // The order matters: the first layout sets the width the menu message wraps to, the walk
        // with drawing off then yields contentHeight, and the second layout fits the popup to that
        // height.
        layoutPopup(viewX, viewY, viewWidth, viewHeight, -1, -1, menuMargins);
        const std::int32_t* mm = menuMargins->data;
        currentMenu->draw(g, viewX + mm[MARGIN_LEFT], viewY + mm[MARGIN_TOP],
            viewWidth - mm[MARGIN_LEFT] - mm[MARGIN_RIGHT], viewHeight - mm[MARGIN_TOP] - mm[MARGIN_BOTTOM],
            now, false, false, false);
        layoutPopup(viewX, viewY, viewWidth, viewHeight, Menu::contentHeight, -1, menuMargins);
        return;
    }
    if (draw)
        drawBox(g, getResource("frame"), x + popupX, y + popupY, popupWidth, popupHeight,
            applyCaseTable(menuCaption(shown)));
    currentMenu->draw(
        g, x + popupTextX, y + popupTextY, popupTextWidth, popupTextHeight, now, flagA, flagB, draw);
}

void GameCanvas::updateMenuCommands()
{
    if (currentMenu == nullptr)
        return;
    currentMenu->applyOptionBits(options | features);
    if (runInProgress) {
        currentMenu->setFlagsById(CMD_RESUME, 0);
    } else {
        currentMenu->setFlagsById(CMD_RESUME, Menu::MENU_FLAG_SKIP);
        // Left on a skipped entry, the selection would fall to the last enabled one in
        // Menu::paintItems, so it is moved here.
        if (currentMenu->getSelectedId() == CMD_RESUME)
            currentMenu->selectById(CMD_PLAY);
    }
    if (languageCodes != nullptr && offeredLanguageCount() < 2 && mainMenu != nullptr)
        mainMenu->setFlagsById(CMD_LANGUAGE, Menu::MENU_FLAG_SKIP);
    if (levelMenu != nullptr) {
        // The level list is an item, which has no shown node: its subtree is searched directly.
        // Level 1 is always open, also after a progress reset has set no highest level.
        for (std::int32_t i = 1; i <= LEVEL_LIMIT + 1; ++i) {
            const MenuPtr item = levelMenu->findById(CMD_LEVEL_BASE + i);
            if (item != nullptr)
                item->flags = i == 1 || i <= highestLevel || levelsUnlocked ? 0 : Menu::MENU_FLAG_SKIP;
        }
    }
}
