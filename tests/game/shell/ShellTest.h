#ifndef PELLUMO_TESTS_GAME_SHELL_SHELLTEST_H
#define PELLUMO_TESTS_GAME_SHELL_SHELLTEST_H

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/GameFolders.h"
#include "game/GameTestUnits.h"
#include "game/ShippedGameData.h"
#include "game/content/PackBytes.h"
#include "game/core/StartFixture.h"
#include "host/HostShared.h"
#include "host/HostSound.h"
#include "lang/DSystem.h"

// MIDP key codes as the host sends them: the game actions, then the soft keys.
constexpr int CODE_UP = 1;
constexpr int CODE_LEFT = 2;
constexpr int CODE_RIGHT = 5;
constexpr int CODE_DOWN = 6;
constexpr int CODE_FIRE = 8;
constexpr int CODE_SOFT_LEFT = -6;
constexpr int CODE_SOFT_RIGHT = -7;

// A constructed canvas after its first paint, in the play field's view of 320 x 480, with ten
// HUD indicators (the soft keys in slots 8 and 9), two languages, a menu tree of its own and a
// clock that the test moves. Effects 0, 7 and 11 are loaded so that their plays can be counted.
class ShellTest : public StartTest {
public:
    void SetUp() override
    {
        StartTest::SetUp();
        folders.writeResource("settings.ini", settingsText());
        folders.writeResource("en.lng", packOf("en"));
        folders.writeResource("de.lng", packOf("de"));
        folders.writeResource("game.dat", shippedGameData());
        // The application object makes the canvas.
        GameMIDletPtr application(new GameMIDlet());
        made = GameMIDlet::canvas;
        // The loading phase measures "buttons"; its kind, which its picture would decide, is set
        // here so that no picture has to be loaded.
        GameCanvas::getRes(GameCanvas::loadResource("buttons"))->type = GameCanvas::RES_IMAGEMAP;
        GameCanvas::bufferImage = new javax::microedition::lcdui::Image();
        GameCanvas::viewWidth = 320;
        GameCanvas::viewHeight = 480;
        GameCanvas::baseHeight = 480;
        GameCanvas::fieldX = 0;
        GameCanvas::fieldY = 40;
        GameCanvas::fieldWidth = 320;
        GameCanvas::fieldHeight = 380;
        // The grid the shipped settings give, which the loading phase checks the game data in.
        GameCanvas::gridCols = 8;
        GameCanvas::fieldRows = 11;
        GameCanvas::muted = false;
        // The window margins as the loading phase leaves them for settings without any.
        GameCanvas::popupMargins = new qcl::lang::DintArray(4);
        GameCanvas::menuMargins = new qcl::lang::DintArray(4);
        GameCanvas::textMargins = new qcl::lang::DintArray(4);
        buildMenus();
        loadEffects();
    }

    void TearDown() override
    {
        for (const MenuPtr& root : { main, levels, question, GameCanvas::mainMenu, GameCanvas::languageMenu,
                 GameCanvas::soundMenu, GameCanvas::currentMenu })
            unlink(root);
        made = nullptr;
        GameCanvas::midlet = nullptr;
        StartTest::TearDown();
    }

    // A window that a test opened stays to the end of its process, as in the window tests:
    // closing it unloads the display libraries before the leak check can name them.
    void shutDownSdl() override
    {
        if (windowOpened)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        else
            SDL_Quit();
    }

    static std::string settingsText()
    {
        std::string s = "indicators=score,level,two,three,preview,five,six,seven,left,right\n"
                        "gridsize=8,11\n"
                        "splashes=logo,title\n"
                        "setLanguage=en,de\n"
                        "en=English\n"
                        "de=Deutsch\n"
                        "[indicators]\n"
                        "score=0,0,100,40\n"
                        "level=200,0,100,40\n"
                        "left=0,440,60,40\n"
                        "right=260,440,60,40\n"
                        "[buttons]\n"
                        "imagemap=0,0,220,40,0,40,100,30,0,70,120,36\n";
        return s;
    }

    // Every text names its language and number: "en5", "de27".
    static std::string packOf(const std::string& code)
    {
        std::vector<std::u16string> texts;
        const std::u16string prefix(code.begin(), code.end());
        for (int k = 0; k < Lang::TEXT_COUNT; ++k) {
            const std::string number = std::to_string(k);
            texts.push_back(prefix + std::u16string(number.begin(), number.end()));
        }
        return packbytes::pack(texts);
    }

    // Drops the back links, which hold counts, so that the trees can be freed.
    static void unlink(const MenuPtr& menu)
    {
        if (menu == nullptr)
            return;
        menu->parent = nullptr;
        menu->current = nullptr;
        menu->shownCurrent = nullptr;
        for (MenuPtr child = menu->firstChild; child != nullptr; child = child->next)
            unlink(child);
    }

    static MenuPtr node(std::int32_t id)
    {
        MenuPtr made(new Menu());
        made->id = id;
        made->current = made;
        return made;
    }

    // Appends a child; the first child has index 0.
    static MenuPtr item(const MenuPtr& parent, std::int32_t id, std::int32_t flags = 0, std::int32_t bit = 0)
    {
        MenuPtr child = node(id);
        child->flags = flags;
        child->optionBit = bit;
        child->parent = parent;
        child->current = parent;
        if (parent->firstChild == nullptr) {
            parent->firstChild = child;
            return child;
        }
        MenuPtr last = parent->firstChild;
        while (last->next != nullptr)
            last = last->next;
        last->next = child;
        child->index = ++parent->lastIndex;
        return child;
    }

    // main: resume, play (back, mode 1, mode 2), options (back, pointer, fullscreen, music,
    // effects, language (back, en, de)), scores, about, info, exit (yes, no). The level list
    // (back, 1, 2, 3) and its question (yes, no) hang below the play list.
    void buildMenus()
    {
        using G = GameCanvas;
        main = node(G::MENU_MAIN);
        item(main, G::CMD_RESUME);
        play = item(main, G::CMD_PLAY);
        item(play, G::CMD_BACK, Menu::MENU_FLAG_BACK);
        item(play, G::CMD_MODE_BASE);
        item(play, G::CMD_MODE_BASE + 1);
        optionsMenu = item(main, G::CMD_OPTIONS);
        item(optionsMenu, G::CMD_BACK, Menu::MENU_FLAG_BACK);
        item(optionsMenu, G::CMD_POINTER, Menu::MENU_FLAG_UNCHECKED, G::OPT_POINTER);
        item(optionsMenu, G::CMD_FULLSCREEN, Menu::MENU_FLAG_UNCHECKED, G::OPT_FULLSCREEN);
        item(optionsMenu, G::CMD_MUSIC_VOLUME, Menu::MENU_FLAG_SLIDER);
        item(optionsMenu, G::CMD_SFX_VOLUME, Menu::MENU_FLAG_SLIDER);
        languages = item(optionsMenu, G::CMD_LANGUAGE);
        item(languages, G::CMD_BACK, Menu::MENU_FLAG_BACK);
        item(languages, G::CMD_LANGUAGE_BASE);
        item(languages, G::CMD_LANGUAGE_BASE + 1);
        item(main, G::CMD_SCORES);
        item(main, G::CMD_ABOUT);
        item(main, G::CMD_INFO);
        exitMenu = item(main, G::CMD_EXIT);
        item(exitMenu, G::CMD_EXIT_YES);
        item(exitMenu, G::CMD_BACK, Menu::MENU_FLAG_BACK);
        levels = node(G::CMD_PLAY);
        levels->parent = play;
        item(levels, G::CMD_BACK, Menu::MENU_FLAG_BACK);
        for (int n = 1; n <= 3; ++n)
            item(levels, G::CMD_LEVEL_BASE + n);
        question = node(G::CMD_LEVEL_YES);
        question->parent = levels;
        item(question, G::CMD_LEVEL_YES);
        item(question, G::CMD_LEVEL_NO);
        G::mainMenu = main;
        G::currentMenu = main;
        G::levelMenu = levels;
        G::levelConfirmMenu = question;
        G::exitConfirmMenu = exitMenu;
        main->applyOptionBits(G::options | G::features);
    }

    // Effects 0, 7 and 11 from the test sound, each its own chunk.
    void loadEffects()
    {
        const char* data = std::getenv("PELLUMO_TEST_DATA");
        const std::string name = std::string(data != nullptr ? data : "tests/data") + "/sound/tune.wav";
        for (int slot : { GameCanvas::SOUND_PRESS, GameCanvas::SOUND_GOAL, GameCanvas::SOUND_RELEASE })
            loadSoundSlot(name.c_str(), slot);
    }

    // Channels now playing the effect.
    static int playing(int effect)
    {
        int count = 0;
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
            if (Mix_Playing(c) && Mix_GetChunk(c) == soundChunks[effect])
                ++count;
        }
        return count;
    }

    // Runs f and returns the effects started meanwhile, in the order of the probes (0, 7, 11).
    template <class F> std::vector<int> effectsOf(F f)
    {
        const int before[3] = { playing(0), playing(7), playing(11) };
        f();
        std::vector<int> started;
        const int effects[3] = { 0, 7, 11 };
        for (int i = 0; i < 3; ++i) {
            for (int k = before[i]; k < playing(effects[i]); ++k)
                started.push_back(effects[i]);
        }
        return started;
    }

    // What the renderer does to the slide flags in a frame: a closing slide ends at once, a new
    // screen starts its opening slide; every frame ends with both one-frame flags cleared.
    static void renderFrame()
    {
        if (GameCanvas::slideOutPending) {
            GameCanvas::slideOutPending = false;
            GameCanvas::slideOutDone = true;
        } else if (GameCanvas::redrawBackground) {
            GameCanvas::slideOutDone = false;
        }
        GameCanvas::redrawBackground = false;
        GameCanvas::screenSettled = false;
    }

    // One host pass: the tick at the clock, then the frame; the clock moves on by step.
    void pass(std::int64_t step = 20)
    {
        GameCanvas::tick(clock);
        renderFrame();
        clock += step;
    }
    void passes(int count, std::int64_t step = 20)
    {
        for (int i = 0; i < count; ++i)
            pass(step);
    }

    void press(int code) { made->keyPressed(code); }
    void release(int code) { made->keyReleased(code); }
    // A key pressed over one pass and let go over the next; one more pass acts on it.
    void tap(int code)
    {
        press(code);
        pass();
        release(code);
        pass();
        pass();
    }

    // The menu tree showing node, in the menu state, settled and idle.
    void showMenu(const MenuPtr& shown, std::int32_t selected)
    {
        GameCanvas::state = GameCanvas::STATE_MENU;
        GameCanvas::pendingState = GameCanvas::STATE_MENU;
        GameCanvas::currentMenu->setCurrent(shown);
        shown->selectedIndex = selected;
    }

    void enterState(std::int32_t s)
    {
        GameCanvas::state = s;
        GameCanvas::pendingState = s;
        GameCanvas::wasOutsidePlay = s != GameCanvas::STATE_PLAY;
    }

    static std::string text(const qcl::lang::DStringPtr& s)
    {
        if (s == nullptr)
            return "<null>";
        const char* c = s->toCString();
        return c == nullptr ? "" : c;
    }

    GameCanvasPtr made;
    MenuPtr main, play, optionsMenu, languages, exitMenu, levels, question;
    std::int64_t clock = 1000;
    bool windowOpened = false;
};

#endif
