// The whole game, played through the X server on the real program with the shipped content:
// first start, a game of the first mode to its end, the name entry, the high scores, the
// options and the exit; then a second start on the same data folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "e2e/GameDriver.h"
#include "support/TempFolder.h"

namespace {

constexpr int MENU_ROWS = 12;
// A slider moves this much a key press.
constexpr int SLIDER_STEP = 25;
// The pointer holds a piece this long, at most this many times, for the game to end (a
// loaded machine runs few frames a second and pops some of the pile meanwhile).
constexpr int HOLD_MILLIS = 8000;
constexpr int HOLDS = 15;
// The test gives up this long after it began, before ctest ends it (TIMEOUT in layers.cmake)
// without the transcript.
constexpr int TEST_SECONDS = 840;
// Times a key whose effect never shows is sent again, when the game still shows what it did
// before.
constexpr int KEY_RESENDS = 2;

std::string shotFolder()
{
    // tools/screenshot.sh names a folder of its own.
    const char* wanted = std::getenv("PELLUMO_SHOT_FOLDER");
    const std::string folder = wanted != nullptr && *wanted != 0 ? wanted : PELLUMO_SHOTS;
    std::filesystem::create_directories(folder);
    return folder;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display";
        GameDriver::setDeadline(GameDriver::Clock::now() + std::chrono::seconds(TEST_SECONDS));
    }

    void start() { game = std::make_unique<GameDriver>(PELLUMO_PROGRAM, data.path, shots); }

    // Waits for the pattern in the trace, for so many milliseconds of the game's time; the test
    // stops with the program's output if it never comes.
    void expect(const std::string& pattern, int gameMillis = 20000)
    {
        if (!game->waitFor(pattern, gameMillis))
            throw std::runtime_error("waited for: " + pattern + "\n" + transcript());
    }

    // A key whose effect shows in the trace as the pattern; sent again while the game shows
    // what it showed before, as if it had not taken the key.
    void press(const std::string& keysym, const std::string& pattern)
    {
        const std::string before = game->shown();
        for (int resend = 0;; ++resend) {
            game->key(keysym);
            if (game->waitFor(pattern, 20000))
                return;
            if (resend == KEY_RESENDS || game->shown() != before)
                throw std::runtime_error("waited for: " + pattern + " after " + keysym + "\n" + transcript());
        }
    }

    // Moves the selection of the still menu to the item with the label.
    void select(const std::string& label)
    {
        expect("state=menu still=1");
        for (int i = 0; i < MENU_ROWS && game->field("item") != label; ++i) {
            // A press the menu step missed (a loaded machine runs few frames) is repeated.
            const std::string before = game->field("item");
            const std::string moved = "item=\"(?!" + before + "\")";
            for (int attempt = 0; attempt < 3; ++attempt) {
                game->key("Down");
                if (game->waitFor(moved, 3000))
                    break;
            }
            expect(moved);
        }
        if (game->field("item") != label)
            throw std::runtime_error("no menu item " + label + "\n" + transcript());
    }

    // Selects the item and fires it; the next screen matches the pattern.
    void choose(const std::string& label, const std::string& pattern)
    {
        select(label);
        press("Return", pattern);
    }

    // A slider moves on a frame painted while the key acts: a press the paint missed is
    // repeated.
    void slide(const std::string& keysym, const std::string& label, int value)
    {
        const std::string pattern = "item=\"" + label + "\" value=" + std::to_string(value) + " ";
        for (int attempt = 0; attempt < 3; ++attempt) {
            game->key(keysym);
            if (game->waitFor(pattern, 1500))
                return;
        }
        expect(pattern);
    }

    void shot(const std::string& name)
    {
        EXPECT_TRUE(game->shot(name)) << "cannot save the picture " << name;
    }

    std::string transcript() const { return game->transcript(); }

    // Plays the level from its introduction: the falling piece is held above the field, where
    // the pile's top then lies, until the game is over; a level completed meanwhile leads to
    // the next one.
    void playToGameOver()
    {
        for (int level = 1; game->field("state") != "game-over"; ++level) {
            if (game->field("state") == "level-intro") {
                if (level > 3)
                    throw std::runtime_error("no game over after three levels\n" + transcript());
                if (level > 1)
                    shot("level-intro-" + std::to_string(level));
                press("Return", "state=play still=1");
            }
            int field[4] = {};
            std::sscanf(
                game->field("field").c_str(), "%d,%d,%d,%d", &field[0], &field[1], &field[2], &field[3]);
            const int centre = field[0] + field[2] / 2;
            // A piece already inside the field is held at its top: let go, and take the next.
            bool ended = false;
            for (int hold = 0; hold < HOLDS && !ended; ++hold) {
                game->pointerDown(centre, field[1] + 4);
                game->pointerMove(centre, field[1] - 20);
                ended = game->waitFor("state=(game-over|level-intro) still=1", HOLD_MILLIS);
                game->pointerUp();
            }
            if (!ended)
                throw std::runtime_error(
                    "no game over while pieces were held above the field\n" + transcript());
        }
    }

    // From the main menu to the introduction of the first level of the first mode.
    void startFirstLevel()
    {
        choose("Play", "state=menu still=1 menu=\"Play\"");
        choose("Classic", "state=menu still=1 menu=\"Classic\"");
        choose("Level 1", "state=level-intro still=1");
    }

    // Back in the main menu, Exit and Yes end the program with status 0.
    void exitGame()
    {
        choose("Exit", "state=menu still=1 menu=\"Exit\" item=\"Yes\"");
        shot("exit-question");
        choose("Yes", "state=exit");
        EXPECT_EQ(game->waitExit(20000), 0) << transcript();
    }

    // The saved record's file in the data folder.
    std::string recordFile() const
    {
        const std::filesystem::path folder = std::filesystem::path(data.path) / "Brisveld" / "PellumoDemo";
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            return entry.path().string();
        throw std::runtime_error("no saved record in " + folder.string());
    }

    TempFolder data;
    std::string shots = shotFolder();
    std::unique_ptr<GameDriver> game;
};

// The first list of the table as a fresh install saves it (5000 to 1000, big-endian ints).
const std::string DEFAULT_POINTS(
    "\x00\x00\x13\x88\x00\x00\x0f\xa0\x00\x00\x0b\xb8\x00\x00\x07\xd0\x00\x00\x03\xe8", 20);

TEST_F(EndToEnd, WholeGameThenSecondStart)
{
    // First start: the language, then the main menu.
    start();
    expect("state=menu still=1 menu=\"Language\"", 30000);
    shot("01-language");
    choose("English", "state=menu still=1 menu=\"Main menu\"");
    shot("02-main-menu");
    choose("Play", "state=menu still=1 menu=\"Play\"");
    shot("03-modes");
    choose("Classic", "state=menu still=1 menu=\"Classic\"");
    shot("04-levels");
    choose("Level 1", "state=level-intro still=1");
    shot("05-level-intro");

    // Steered, turned and dropped until a group pops.
    press("Return", "state=play still=1");
    shot("06-play");
    game->key("Left");
    game->key("Right");
    game->key("Return");
    game->keyDown("Down");
    expect("state=play .*score=[1-9]", 30000);
    game->keyUp("Down");
    shot("07-play-popped");

    // Paused into the main menu, which offers to resume.
    press("F2", "state=menu still=1 menu=\"Main menu\" item=\"Resume\"");
    shot("08-paused");
    press("Return", "state=play");
    playToGameOver();
    shot("09-game-over");
    // A first game does not reach the default table's 1000 points: back to the menu.
    press("Return", "state=menu still=1 menu=\"Main menu\"");
    choose("High scores", "state=scores still=1");
    shot("10-high-scores");
    press("Return", "state=menu still=1 menu=\"Main menu\"");

    // Options: both volume sliders down, the impacts toggle off.
    choose("Options", "state=menu still=1 menu=\"Options\"");
    shot("11-options");
    select("Music");
    const int music = std::stoi(game->field("value"));
    slide("Left", "Music", music - SLIDER_STEP);
    slide("Left", "Music", music - 2 * SLIDER_STEP);
    select("Sound");
    const int sound = std::stoi(game->field("value"));
    slide("Right", "Sound", sound + SLIDER_STEP);
    select("Impacts");
    ASSERT_EQ(game->field("on"), "1");
    press("Return", "item=\"Impacts\" on=0");
    shot("12-options-changed");
    choose("Back", "state=menu still=1 menu=\"Main menu\"");
    exitGame();

    // A player whose table holds only zeros: any points enter it.
    {
        const std::string file = recordFile();
        std::ifstream in(file, std::ios::binary);
        std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = record.find(DEFAULT_POINTS);
        ASSERT_NE(at, std::string::npos) << "the saved record holds no default table";
        record.replace(at, DEFAULT_POINTS.size(), std::string(DEFAULT_POINTS.size(), '\0'));
        std::ofstream(file, std::ios::binary | std::ios::trunc) << record;
    }

    // Second start: the saved language and options.
    start();
    expect("state=menu still=1 menu=\"Main menu\"", 30000);
    choose("Options", "state=menu still=1 menu=\"Options\"");
    select("Music");
    EXPECT_EQ(game->field("value"), std::to_string(music - 2 * SLIDER_STEP));
    select("Sound");
    EXPECT_EQ(game->field("value"), std::to_string(sound + SLIDER_STEP));
    select("Impacts");
    EXPECT_EQ(game->field("on"), "0");
    choose("Back", "state=menu still=1 menu=\"Main menu\"");

    // A game straight to its end, then the name: typed, then on the on-screen keys.
    startFirstLevel();
    press("Return", "state=play still=1");
    game->keyDown("Down");
    expect("state=play .*score=[1-9]", 30000);
    game->keyUp("Down");
    playToGameOver();
    press("Return", "state=name-entry still=1");
    shot("13-name-entry");
    // Backspace clears the name the entry starts with; then the keyboard types.
    for (int i = 0; i < 16 && game->field("name") != ""; ++i) {
        const std::string before = game->field("name");
        game->tap("BackSpace");
        expect("name=\"(?!" + before + "\")");
    }
    game->type("Ann");
    expect("name=\"Ann\"");
    game->tap("BackSpace");
    expect("name=\"An\"");
    game->type("n");
    expect("name=\"Ann\"");
    // On-screen keys: delete, a capital, the layout key, then the same key in lower case.
    const auto keys = game->keyCentres();
    for (const char* wanted : { "<", "N", "^", ">" })
        ASSERT_EQ(keys.count(wanted), 1u) << "no on-screen key " << wanted << "\n" << transcript();
    const auto clickKey = [&](const std::string& name, const std::string& pattern) {
        game->click(keys.at(name).first, keys.at(name).second);
        expect(pattern);
    };
    clickKey("<", "name=\"An\"");
    clickKey("N", "name=\"AnN\"");
    game->click(keys.at("^").first, keys.at("^").second);
    clickKey("A", "name=\"AnNa\"");
    shot("14-name-typed");
    clickKey(">", "state=scores still=1");
    shot("15-high-score-entered");
    {
        std::ifstream in(recordFile(), std::ios::binary);
        const std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(record.find("AnNa"), std::string::npos) << "the entered name is not saved";
    }
    press("Return", "state=menu still=1");
    expect("state=menu still=1 menu=\"Main menu\"");
    exitGame();

    // Third start: the table shows the entered name.
    start();
    expect("state=menu still=1 menu=\"Main menu\"", 30000);
    choose("High scores", "state=scores still=1");
    shot("16-high-scores-saved");
    press("Return", "state=menu still=1 menu=\"Main menu\"");
    exitGame();
}

} // namespace
