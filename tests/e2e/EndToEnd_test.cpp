// The whole game, played through the X server on the real program, in two runs side by side,
// each on a data folder of its own. One: the first start with the shipped content, a game of the
// first mode, the high scores, the options and the exit; then the saved options and a game to its
// end. Two: a game on a table of zeros, the name entry, and the name in the high scores of the
// next start. The shipped levels are not lost in minutes, so the games that must end run on a
// copy of the program beside the shipped content with levels of the test's own, whose second
// level ends the run at its second ball, and splash screens that pass at once.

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
// The test gives up this long after it began, before ctest ends it (TIMEOUT in layers.cmake)
// without the transcript.
constexpr int TEST_SECONDS = 840;
// The quick game's first level ends at its first pop and its second at the second ball: well
// within this on a loaded machine.
constexpr int GAME_MILLIS = 120000;
// Each piece of level 1 is held to one side for this long of the game's time, for at most this
// many turns.
constexpr int STEER_MILLIS = 1500;
constexpr int STEER_TURNS = 60;

// Two shapes (a ball and a domino) and two levels of one colour. Level 1: dominoes, 4 balls to
// pop. Level 2, endless: single balls over a fixed wall of bonus balls (never matched) whose
// top row leaves a gap of two cells in the middle: the first ball rests in it, the second on
// the first, above the top line.
const char* const QUICK_LEVELS_HEX = "0000001a"
                                     "00000005 0101000100"
                                     "00000009 020100 0101 03 0001ff"
                                     "00000012 010800 0004 00 00 ffff ffff 00 03010001 00 00"
                                     "00000036 010800 1388 00 00 ffff ffff 00 03000001 00 01"
                                     "03000101 0000 0000 00 00 00 00"
                                     "10 01020100 00020102 02010201 02010201 02 0802 00 01 ffff";

std::string bytesOf(const std::string& hex)
{
    std::string bytes;
    std::string digits;
    for (const char c : hex) {
        if (c == ' ')
            continue;
        digits += c;
        if (digits.size() == 2) {
            bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    return bytes;
}

// The shipped settings with each splash screen shown for a millisecond.
std::string quickSettings(const std::filesystem::path& shipped)
{
    std::ifstream in(shipped);
    std::string settings;
    bool inSplash = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '[')
            inSplash = line.rfind("[splash", 0) == 0;
        if (inSplash && line.rfind("ttl=", 0) == 0)
            line = "ttl=1";
        settings += line + "\n";
    }
    return settings;
}

// A copy of the program whose res/ holds the shipped content but the quick levels, and whose
// splash screens pass at once.
std::string quickInstall(const TempFolder& folder)
{
    namespace fs = std::filesystem;
    const fs::path program(PELLUMO_PROGRAM);
    const fs::path shipped = fs::canonical(program.parent_path() / "res");
    const fs::path copy = fs::path(folder.path) / "pellumo";
    fs::copy_file(program, copy);
    fs::create_directory(fs::path(folder.path) / "res");
    for (const auto& entry : fs::directory_iterator(shipped)) {
        const fs::path name = entry.path().filename();
        if (name != "game.dat" && name != "settings.ini")
            fs::create_symlink(entry.path(), fs::path(folder.path) / "res" / name);
    }
    folder.write("res/game.dat", bytesOf(QUICK_LEVELS_HEX));
    folder.write("res/settings.ini", quickSettings(shipped / "settings.ini"));
    return copy.string();
}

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

    void start(const std::string& program = PELLUMO_PROGRAM)
    {
        game = std::make_unique<GameDriver>(program, data.path, shots);
    }

    // Waits for the pattern in the trace, for so many milliseconds of the game's time; the test
    // stops with the program's output if it never comes.
    void expect(const std::string& pattern, int gameMillis = 20000)
    {
        if (!game->waitFor(pattern, gameMillis))
            throw std::runtime_error("waited for: " + pattern + "\n" + transcript());
    }

    // A key whose effect shows in the trace as the pattern.
    void press(const std::string& keysym, const std::string& pattern)
    {
        game->key(keysym);
        if (!game->waitFor(pattern, 20000))
            throw std::runtime_error("waited for: " + pattern + " after " + keysym + "\n" + transcript());
    }

    // Moves the selection of the still menu to the item with the label: a still menu takes
    // every Down.
    void select(const std::string& label)
    {
        expect("state=menu still=1");
        for (int i = 0; i < MENU_ROWS && game->field("item") != label; ++i)
            press("Down", "item=\"(?!" + game->field("item") + "\")");
        if (game->field("item") != label)
            throw std::runtime_error("no menu item " + label + "\n" + transcript());
    }

    // Selects the item and fires it; the next screen matches the pattern.
    void choose(const std::string& label, const std::string& pattern)
    {
        select(label);
        press("Return", pattern);
    }

    // A slider moves one step a press, on the frame painted after the tick that read the key.
    void slide(const std::string& keysym, const std::string& label, int value)
    {
        press(keysym, "item=\"" + label + "\" value=" + std::to_string(value) + " ");
    }

    void shot(const std::string& name)
    {
        EXPECT_TRUE(game->shot(name)) << "cannot save the picture " << name;
    }

    std::string transcript() const { return game->transcript(); }

    // Lets the run go on from its introduction until the game is over; a level completed
    // meanwhile leads to the next one.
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
            if (!game->waitFor("state=(game-over|level-intro) still=1", GAME_MILLIS))
                throw std::runtime_error("the game did not end\n" + transcript());
        }
    }

    // Level 1's single balls steered off the stone in the middle, to the left and to the right by
    // turns, until a group pops.
    void steerUntilAGroupPops()
    {
        const char* const sides[] = { "Left", "Right" };
        for (int turn = 0; turn < STEER_TURNS; ++turn) {
            const char* side = sides[turn % 2];
            game->keyDown(side);
            const bool popped = game->waitFor("state=play .*score=[1-9]", STEER_MILLIS);
            game->keyUp(side);
            if (popped)
                return;
            if (game->field("state") != "play")
                break;
        }
        throw std::runtime_error("no group popped\n" + transcript());
    }

    // From level 1's introduction: the balls steered until a group pops, then the run to its end.
    void playQuickGame()
    {
        press("Return", "state=play still=1");
        steerUntilAGroupPops();
        playToGameOver();
    }

    // From the main menu to the introduction of the first level of the first mode.
    void startFirstLevel()
    {
        choose("Play", "state=menu still=1 menu=\"Play\"");
        choose("Classic", "state=menu still=1 menu=\"Classic\"");
        choose("Level 1", "state=level-intro still=1");
    }

    // Back in the main menu, Exit and Yes end the program with status 0; the question's picture
    // is saved under the name given, if any (the runs side by side each save their own).
    void exitGame(const std::string& picture = "exit-question")
    {
        choose("Exit", "state=menu still=1 menu=\"Exit\" item=\"Yes\"");
        if (!picture.empty())
            shot(picture);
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

// The first list of the table as a fresh install saves it (1600 to 100, big-endian ints).
const std::string DEFAULT_POINTS(
    "\x00\x00\x06\x40\x00\x00\x03\x20\x00\x00\x01\x90\x00\x00\x00\xc8\x00\x00\x00\x64", 20);

TEST_F(EndToEnd, FirstStartMenusAndOptionsThenTheSavedOptionsAndAGameToItsEnd)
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

    // Turned, dropped and steered until a group pops.
    press("Return", "state=play still=1");
    shot("06-play");
    game->key("Return");
    game->key("Down");
    steerUntilAGroupPops();
    shot("07-play-popped");

    // Paused into the main menu, which offers to resume; the high scores from there.
    press("F2", "state=menu still=1 menu=\"Main menu\" item=\"Resume\"");
    shot("08-paused");
    choose("High scores", "state=scores still=1");
    shot("10-high-scores");
    press("Return", "state=menu still=1 menu=\"Main menu\"");

    // Options: both volume sliders down, the effects toggle off.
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

    // Second start, on the quick levels: the saved language and options, then a game to its end.
    TempFolder install;
    const std::string quick = quickInstall(install);
    start(quick);
    expect("state=menu still=1 menu=\"Main menu\"", 30000);
    choose("Options", "state=menu still=1 menu=\"Options\"");
    select("Music");
    EXPECT_EQ(game->field("value"), std::to_string(music - 2 * SLIDER_STEP));
    select("Sound");
    EXPECT_EQ(game->field("value"), std::to_string(sound + SLIDER_STEP));
    select("Impacts");
    EXPECT_EQ(game->field("on"), "0");
    choose("Back", "state=menu still=1 menu=\"Main menu\"");
    startFirstLevel();
    playQuickGame();
    shot("09-game-over");
    // The quick game's few points do not reach the default table's 100: back to the menu.
    press("Return", "state=menu still=1 menu=\"Main menu\"");
    exitGame();
}

TEST_F(EndToEnd, AGameOnATableOfZerosEntersTheNameTypedAndTheNextStartShowsIt)
{
    // A first start on the quick levels: the language, and the record it saves.
    TempFolder install;
    const std::string quick = quickInstall(install);
    start(quick);
    expect("state=menu still=1 menu=\"Language\"", 30000);
    choose("English", "state=menu still=1 menu=\"Main menu\"");
    exitGame("");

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

    // The next start: a game straight to its end, then the name: typed, then on the on-screen keys.
    start(quick);
    expect("state=menu still=1 menu=\"Main menu\"", 30000);
    startFirstLevel();
    playQuickGame();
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
    exitGame("");

    // A start on the shipped content: the table shows the entered name.
    start();
    expect("state=menu still=1 menu=\"Main menu\"", 30000);
    choose("High scores", "state=scores still=1");
    shot("16-high-scores-saved");
    press("Return", "state=menu still=1 menu=\"Main menu\"");
    exitGame("");
}

} // namespace
