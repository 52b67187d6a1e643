#include "game/core/PendingCalls.h"

#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace pending {

namespace {

MenuPtr newRoot()
{
    MenuPtr root(new Menu(0, 0, 0, ""));
    root->setCurrent(root);
    return root;
}

} // namespace

void createMenus()
{
    GameCanvas::soundMenu = newRoot();
    GameCanvas::soundMenu->add(0, GameCanvas::CMD_SOUND_ON, 0, "");
    GameCanvas::soundMenu->add(0, GameCanvas::CMD_SOUND_OFF, 0, "");
    GameCanvas::mainMenu = newRoot();
    GameCanvas::languageMenu = newRoot();
    for (int k = 0; k < GameCanvas::languageCodes->size(); ++k)
        GameCanvas::languageMenu->add(0, GameCanvas::CMD_LANGUAGE_BASE + k, 0, "");
    GameCanvas::currentMenu = GameCanvas::mainMenu;
}

void updateMenuCommands()
{
    applyOptionBits(GameCanvas::currentMenu, GameCanvas::features | GameCanvas::options);
}

void selectById(const MenuPtr& menu, std::int32_t id)
{
    menu->selectById(id);
}

void applyOptionBits(const MenuPtr& menu, std::int32_t word)
{
    menu->applyOptionBits(word);
}

void setCurrentMenu(const MenuPtr& menu, const MenuPtr& node)
{
    menu->setCurrent(node);
}

void clearWorld()
{
    GameCanvas::particles = nullptr;
    GameCanvas::constraints = nullptr;
    GameCanvas::pileTop = 0;
}

void setWorld(
    std::int32_t, std::int32_t, std::int32_t, std::int32_t scale, std::int32_t, std::int32_t rotationFrames)
{
    GameCanvas::rotationFrames = rotationFrames;
    GameCanvas::worldScale = scale;
}

void loadLevel(std::int32_t number)
{
    if (number > 0 && number >= GameCanvas::highestLevel && number <= GameCanvas::LEVEL_LIMIT + 1) {
        GameCanvas::highestLevel = number;
        if (GameCanvas::secondMode)
            GameCanvas::highestLevelSecond = number;
        else
            GameCanvas::highestLevelFirst = number;
    }
    if (GameCanvas::highestLevelFirst < 1)
        GameCanvas::highestLevelFirst = 1;
    if (GameCanvas::highestLevelSecond < 1)
        GameCanvas::highestLevelSecond = 1;
    GameCanvas::savePrefs();
}

} // namespace pending
