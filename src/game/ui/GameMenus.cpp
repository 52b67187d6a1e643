/*
 * Builds the menus with captions from the language table and keeps the end points of menu slides.
 * createMenus makes separate roots for the sound question, the two confirmations and the language
 * choice, besides the main menu tree; command ids tell the entries apart. Texts, language lists,
 * volumes and option bits are read while building, so they must be in place before the call.
 */
#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace {

// Language texts of the menus.
constexpr std::int32_t TXT_MAIN_TITLE = 1;
constexpr std::int32_t TXT_RESUME = 2;
constexpr std::int32_t TXT_PLAY = 3;
constexpr std::int32_t TXT_OPTIONS = 4;
constexpr std::int32_t TXT_EXIT_ITEM = 7;
constexpr std::int32_t TXT_SFX_VOLUME = 9;
constexpr std::int32_t TXT_BACK = 12;
constexpr std::int32_t TXT_MUSIC_VOLUME = 14;
constexpr std::int32_t TXT_SOUND_QUESTION = 15;
constexpr std::int32_t TXT_YES = 16;
constexpr std::int32_t TXT_NO = 17;
constexpr std::int32_t TXT_SOUND_TITLE = 28;
constexpr std::int32_t TXT_LANGUAGE = 30;
constexpr std::int32_t TXT_SPECIAL_FX = 48;
constexpr std::int32_t TXT_LEVEL_CONFIRM_TITLE = 58;
constexpr std::int32_t TXT_CONFIRM_SECOND = 87;
constexpr std::int32_t TXT_FIRST_MODE = 114;
constexpr std::int32_t TXT_SECOND_MODE = 115;

// Both confirmations share this body and differ only in title and answer ids, so the wording has
// to fit both.
DStringPtr confirmationMessage()
{
    return GameCanvas::text(Lang::TXT_LEVEL_WILL_END) + GameCanvas::PARAGRAPH
        + GameCanvas::text(TXT_CONFIRM_SECOND);
}

// A question: a message root with two answers.
MenuPtr question(std::int32_t title, std::int32_t yesId, std::int32_t noId)
{
    MenuPtr root = new Menu(Menu::MENU_FLAG_MESSAGE, 0, 0, GameCanvas::text(title));
    root->text = confirmationMessage();
    root->add(0, yesId, 0, GameCanvas::text(TXT_YES));
    root->add(0, noId, 0, GameCanvas::text(TXT_NO));
    return root;
}

void addLanguages(const MenuPtr& parent)
{
    for (std::int32_t i = 0; i < GameCanvas::languageCodes->size(); ++i) {
        // The id uses the index in the full list, not the place in the menu. If language 1 is not
        // offered, the entries for 0 and 2 still get base + 0 and base + 2.
        if (GameCanvas::isOfferedLanguage(i))
            parent->add(0, GameCanvas::CMD_LANGUAGE_BASE + i, 0,
                ptrCast<DStringPtr>(GameCanvas::languageNames->elementAt(i)));
    }
}

} // namespace

void GameCanvas::createMenus()
{
    soundMenu = new Menu(Menu::MENU_FLAG_MESSAGE, 0, 0, text(TXT_SOUND_TITLE));
    soundMenu->text = text(TXT_SOUND_QUESTION);
    soundMenu->add(0, CMD_SOUND_ON, 0, text(TXT_YES));
    soundMenu->add(0, CMD_SOUND_OFF, 0, text(TXT_NO));
    soundMenu->setCurrent(soundMenu);

    newGameConfirmMenu = question(TXT_PLAY, CMD_NEW_GAME_YES, CMD_NEW_GAME_NO);
    levelConfirmMenu = question(TXT_LEVEL_CONFIRM_TITLE, CMD_LEVEL_YES, CMD_LEVEL_NO);

    mainMenu = new Menu(0, MENU_MAIN, 0, text(TXT_MAIN_TITLE));
    // updateWindow selects this entry by its id when play begins, so the id must stay in the main
    // menu.
    mainMenu->add(Menu::MENU_FLAG_SKIP, CMD_RESUME, 0, text(TXT_RESUME));
    const MenuPtr play = mainMenu->add(0, CMD_PLAY, 0, text(TXT_PLAY));
    play->add(Menu::MENU_FLAG_BACK, CMD_BACK, 0, text(TXT_BACK));
    // The level list hangs under the first mode only; menuCaption gives it the second mode's title
    // when gameMode calls for it.
    levelMenu = play->add(0, CMD_MODE_BASE, 0, text(TXT_FIRST_MODE));
    play->add(0, CMD_MODE_BASE + 1, 0, text(TXT_SECOND_MODE));
    levelMenu->add(Menu::MENU_FLAG_BACK, CMD_BACK, 0, text(TXT_BACK));
    // The bound is inclusive: a LEVEL_LIMIT of 10 would give levels 1 to 11. An id less
    // CMD_LEVEL_BASE is the number in the caption.
    for (std::int32_t i = 1; i <= LEVEL_LIMIT + 1; ++i)
        levelMenu->add(0, CMD_LEVEL_BASE + i, 0, text(Lang::TXT_LEVEL) + " " + DString::valueOf(i));
    mainMenu->add(0, CMD_SCORES, 0, text(Lang::TXT_SCORES_ITEM));
    const MenuPtr optionsItem = mainMenu->add(0, CMD_OPTIONS, 0, text(TXT_OPTIONS));
    mainMenu->add(0, CMD_INFO, 0, text(Lang::TXT_INFO_ITEM));
    mainMenu->add(0, CMD_ABOUT, 0, text(Lang::TXT_ABOUT_ITEM));
    // The exit entry is itself the question. Its No is a plain back command, whereas the other
    // questions give No an id of its own.
    exitConfirmMenu = mainMenu->addItem(
        Menu::MENU_FLAG_MESSAGE, CMD_EXIT, 0, text(TXT_EXIT_ITEM), text(Lang::TXT_EXIT_QUESTION));
    exitConfirmMenu->add(0, CMD_EXIT_YES, 0, text(TXT_YES));
    exitConfirmMenu->add(Menu::MENU_FLAG_BACK, CMD_BACK, 0, text(TXT_NO));
    optionsItem->add(Menu::MENU_FLAG_BACK, CMD_BACK, 0, text(TXT_BACK));
    // The third argument depends on the flag: sliders take their present volume, checked entries
    // the option bit they stand for.
    optionsItem->add(Menu::MENU_FLAG_SLIDER, CMD_MUSIC_VOLUME, musicVolume, text(TXT_MUSIC_VOLUME));
    optionsItem->add(Menu::MENU_FLAG_SLIDER, CMD_SFX_VOLUME, sfxVolume, text(TXT_SFX_VOLUME));
    optionsItem->add(Menu::MENU_FLAG_CHECKED, 0, OPT_SPECIAL_FX, text(TXT_SPECIAL_FX));
    optionsItem->add(Menu::MENU_FLAG_CHECKED, CMD_POINTER, OPT_POINTER, "Pointer");
    optionsItem->add(Menu::MENU_FLAG_CHECKED, CMD_FULLSCREEN, OPT_FULLSCREEN, "Fullscreen");
    addLanguages(optionsItem->add(0, CMD_LANGUAGE, 0, text(TXT_LANGUAGE)));

    // Offers the same languages with the same ids as the list under the options, but as a root of
    // its own.
    languageMenu = new Menu(0, 0, 0, text(TXT_LANGUAGE));
    addLanguages(languageMenu);
    languageMenu->setCurrent(languageMenu);

    currentMenu = mainMenu;
    mainMenu->setCurrent(mainMenu);
    // Has to follow the adding of the checked entries, or they would miss their stored bits.
    mainMenu->applyOptionBits(features | options);
    // Both ends of the slide name the new menu, so neither still refers to a tree from an earlier
    // call.
    slideFromMenu = currentMenu;
    slideToMenu = currentMenu;
    Menu::pressedIndex = -1;
    Menu::hoverIndex = -1;
}

// Sets where a slide starts, despite the name; setSlideTargetB sets where it ends.
void GameCanvas::setSlideTargetA(std::int32_t x, std::int32_t y)
{
    slideStartX = x;
    slideStartY = y;
}

void GameCanvas::setSlideTargetB(std::int32_t x, std::int32_t y)
{
    slideEndX = x;
    slideEndY = y;
}

DStringPtr GameCanvas::menuCaption(const MenuPtr& shown)
{
    // The null test matters before createMenus has run, when a null argument would equal a null
    // levelMenu.
    if (shown != nullptr && shown == levelMenu && gameMode != -1)
        return text(TXT_SECOND_MODE);
    return shown != nullptr ? shown->label : DStringPtr();
}
