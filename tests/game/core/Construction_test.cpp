/*
 * Runs the game's start on a folder of resources that each test prepares, then checks the static
 * state it leaves in GameCanvas. A test sets files, the saved record or fixture variables first
 * and calls construct() last, because the start reads them only then. The checks cover the values
 * taken from the settings, the options and language of the record, the fallback between language
 * packs, the menus built from them and the sound slots. A start that can't go on is run in a child
 * process, whose exit code and error line are checked. Tests with a table rebuild the fixture for
 * a row when the start before it has changed the static state.
 */
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/core/StartFixture.h"
#include "game/save/PrefsBytes.h"
#include "io/DIOException.h"
#include "lang/DExceptions.h"
#include "support/OutputCapture.h"

using namespace qcl::lang;

namespace {

// Turns a string entry into a value that a failed check can print. A null entry gives "<null>", so
// it stays distinct from a string whose characters are null, which gives "".
std::string text(const DObjectPtr& entry)
{
    if (entry == nullptr)
        return "<null>";
    const char* c = ptrCast<DStringPtr>(entry)->toCString();
    return c == nullptr ? "" : c;
}

// Copies an int array into a vector, so that length and elements are compared in one check. The
// entry must not be null, as its length is read at once.
std::vector<int> values(const DObjectPtr& entry)
{
    const DintArrayPtr array = ptrCast<DintArrayPtr>(entry);
    return std::vector<int>(array->data, array->data + array->length);
}

// The texts "onlythreetexts" and the lengths 4, 5, 5: a pack cut after its third text.
const std::string THREE_TEXTS_PACK("\x00\x0eonlythreetexts\x00\x03\x04\x05\x05", 21);

// The keys above [indicators] belong to no section, so a test that adds such a key must put it in
// front of this text; at the end it would fall into [indicators]. The three indicator lines have
// four, three and five numbers on purpose.
const char* const SETTINGS = "indicators=a,b,c\n"
                             "canvasWidth=320\n"
                             "canvasHeight=480\n"
                             "btncolor=0xFFD060\n"
                             "splashes=logo,title\n"
                             "setLanguage=en,de\n"
                             "en=English\n"
                             "def_scores=50,40,30,20,10,5,4,3,2,1,15,14,13,12,11\n"
                             "showFPS=1\n"
                             "swapSoftkeys=1\n"
                             "[indicators]\n"
                             "a=1,2,3,4\n"
                             "b=5,6,7\n"
                             "c=9,8,7,6,5\n";

// A res/ folder of settings and the en pack.
class Construction : public StartTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since it prepares the folder that the next two lines write
        // to. A test may overwrite either file before it calls construct().
        StartTest::SetUp();
        settings(SETTINGS);
        folders.writeResource("en.lng", numberedPack("en"));
    }
};

} // namespace

TEST_F(Construction, TheSettingsGiveIndicatorsCanvasLanguagesAndOptions)
{
    construct();

    // The length is asserted, not just expected, because the next lines index the array.
    ASSERT_EQ(GameCanvas::indicatorRects->length, 3);
    EXPECT_EQ(values(GameCanvas::indicatorRects->data[0]), (std::vector<int> { 1, 2, 3, 4 }));
    // A rectangle needs four numbers: "b=5,6,7" has three and gives all zeros, while "c=9,8,7,6,5"
    // has five and keeps the first four.
    EXPECT_EQ(values(GameCanvas::indicatorRects->data[1]), (std::vector<int> { 0, 0, 0, 0 }));
    EXPECT_EQ(values(GameCanvas::indicatorRects->data[2]), (std::vector<int> { 9, 8, 7, 6 }));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text(GameCanvas::indicatorLabels->data[i]), "");
        EXPECT_EQ(GameCanvas::indicatorValues->data[i], -1);
        EXPECT_EQ(GameCanvas::indicatorOldValues->data[i], -1);
        EXPECT_EQ(GameCanvas::indicatorNewValues->data[i], -1);
        EXPECT_EQ(GameCanvas::indicatorStyles->data[i], -1);
        EXPECT_EQ(GameCanvas::indicatorChangeTimes->data[i], 0);
    }
    EXPECT_EQ(GameCanvas::canvasWidth, 320);
    EXPECT_EQ(GameCanvas::canvasHeight, 480);
    EXPECT_EQ(GameCanvas::buttonTint, 0xFFD060);
    EXPECT_EQ(GameCanvas::splashCount, 2);
    ASSERT_EQ(GameCanvas::languageCodes->size(), 2);
    EXPECT_EQ(text(GameCanvas::languageCodes->elementAt(0)), "en");
    EXPECT_EQ(text(GameCanvas::languageCodes->elementAt(1)), "de");
    EXPECT_EQ(text(GameCanvas::languageNames->elementAt(0)), "English");
    // The settings name only English ("en=English"). A listed code without a name still gets its
    // entry in languageNames, a null one, so the indexes of the two lists stay in step.
    EXPECT_EQ(text(GameCanvas::languageNames->elementAt(1)), "<null>");
    EXPECT_EQ(text(GameCanvas::language), "en");
    EXPECT_EQ(text(GameCanvas::texts->data[5]), "en5");
    EXPECT_EQ(text(GameCanvas::texts->data[Lang::TXT_ABOUT]), "en 1.0.1.");
    EXPECT_EQ(text(GameCanvas::keyboardText), "en39");
    EXPECT_EQ(GameCanvas::scores->data[0], 50);
    // def_scores has 15 numbers, so index 14 is the last one, 11. The numbers rise again after the
    // tenth (1, then 15), which shows that they are kept in the order given.
    EXPECT_EQ(GameCanvas::scores->data[14], 11);
    EXPECT_EQ(text(GameCanvas::scoreNames->data[7]), "PLAYER");
    EXPECT_EQ(text(GameCanvas::playerName), "");
    EXPECT_EQ(GameCanvas::level, 1);
    EXPECT_EQ(GameCanvas::state, GameCanvas::STATE_SPLASH);
    EXPECT_FALSE(GameCanvas::loaded);
    EXPECT_TRUE(GameCanvas::muted);
    EXPECT_TRUE(GameCanvas::hasSound);
    EXPECT_TRUE(GameCanvas::fpsVisible);
    EXPECT_TRUE(GameCanvas::swapSoftkeys);
    // swapSoftkeys=1 exchanges the two indicators: without it the left one is 8 and the right one
    // 9, as the defaults test shows.
    EXPECT_EQ(GameCanvas::leftSoftkeyIndicator, 9);
    EXPECT_EQ(GameCanvas::rightSoftkeyIndicator, 8);
    EXPECT_TRUE(GameCanvas::showFocus);
    EXPECT_EQ(displayModeRequest, 1);
    EXPECT_EQ(ownCursorWanted, 0);
    EXPECT_NE(GameCanvas::canvas, nullptr);
    EXPECT_NE(GameCanvas::midlet, nullptr);
    EXPECT_EQ(GameCanvas::ownClass, GameCanvas::classRecord.get());
    EXPECT_FALSE(folders.prefsExists()) << "a first start writes no record";
}

TEST_F(Construction, MissingSettingsGiveTheDefaults)
{
    // Replaces the settings from SetUp. The remark is needed because an empty file stops the start
    // instead of giving defaults.
    settings("; nothing but a remark\n");

    construct();

    EXPECT_EQ(GameCanvas::indicatorRects->length, 0);
    EXPECT_EQ(GameCanvas::canvasWidth, -1);
    EXPECT_EQ(GameCanvas::canvasHeight, -1);
    EXPECT_EQ(GameCanvas::buttonTint, -1);
    EXPECT_EQ(GameCanvas::splashCount, 0);
    // Without setLanguage the list isn't empty but holds the single code "en", whose pack SetUp
    // has written.
    ASSERT_EQ(GameCanvas::languageCodes->size(), 1);
    EXPECT_EQ(text(GameCanvas::languageCodes->elementAt(0)), "en");
    EXPECT_EQ(text(GameCanvas::languageNames->elementAt(0)), "<null>");
    EXPECT_FALSE(GameCanvas::fpsVisible);
    EXPECT_FALSE(GameCanvas::swapSoftkeys);
    EXPECT_EQ(GameCanvas::leftSoftkeyIndicator, 8);
    EXPECT_EQ(GameCanvas::rightSoftkeyIndicator, 9);
    EXPECT_TRUE(GameCanvas::hasSound);
}

TEST_F(Construction, TheSavedOptionsAskForFullscreenAndTheOwnCursor)
{
    PrefsFields saved;
    saved.optionsWord = 0x10CE97E0 | GameCanvas::OPT_FULLSCREEN | GameCanvas::OPT_POINTER;
    // Differs from 1, so that the level check below can tell a level set by the start from one
    // kept from the record.
    saved.level = 4;
    folders.writePrefs(prefsbytes::record(saved));

    construct();

    EXPECT_EQ(displayModeRequest, 2);
    EXPECT_EQ(ownCursorWanted, 1);
    EXPECT_EQ(GameCanvas::level, 1) << "loading the language sets level 1";
    EXPECT_EQ(GameCanvas::state, GameCanvas::STATE_SPLASH);
    EXPECT_TRUE(GameCanvas::muted);
}

TEST_F(Construction, WithoutDisplaySwitchingTheOptionsRequestNothing)
{
    PrefsFields saved;
    saved.optionsWord = 0x10CE97E0 | GameCanvas::OPT_FULLSCREEN;
    folders.writePrefs(prefsbytes::record(saved));
    // Must be set before construct(), which reads it: 0 means that the display mode can't be
    // switched. The start then leaves it at 0 although the record asks for fullscreen, where the
    // test above gets 2.
    displayModeRequest = 0;

    construct();

    EXPECT_EQ(displayModeRequest, 0);
    EXPECT_FALSE(GameCanvas::showFocus);
}

// The saved code is taken only when the settings list it; a pack that cannot be read gives way
// to each listed code in turn, then "en", and the start says which. The code wanted stays the
// language that the record keeps.
TEST_F(Construction, TheStartLanguageFallsBackToAListedCodeWithAPack)
{
    // One start per row. The fields language and shown differ when a fallback is used: with "de"
    // saved and its pack damaged, language stays "de" while the texts come from "en". The last
    // field has a default, so rows without a damaged pack leave it out.
    struct Case {
        const char* what;
        const char* listed;
        const char* saved; // null: no record
        std::vector<std::string> packs;
        const char* language;
        const char* shown; // the language of the texts
        const char* told; // stderr
        const char* damaged = nullptr; // a pack of three texts only
    };
    // The row "saved and the next missing" shows the whole chain: "fr" is wanted and missing, "de"
    // is next in the list and missing too, "en" reads. Each refusal is told in that order, joined
    // by "; ". A saved code that isn't listed is passed over silently, even when its pack exists,
    // and a list of only "," counts as "en".
    const Case cases[] = {
        { "first listed pack damaged", "en,de", nullptr, { "de" }, "en", "de",
            "res/en.lng: the pack is damaged or cut short; res/de.lng is used instead\n", "en" },
        { "saved pack damaged", "en,de", "de", { "en" }, "de", "en",
            "res/de.lng: the pack is damaged or cut short; res/en.lng is used instead\n", "de" },
        { "first listed pack missing, no en", "fr,de", nullptr, { "de" }, "fr", "de",
            "res/fr.lng: the file is missing; res/de.lng is used instead\n" },
        { "saved and listed", "en,de", "de", { "en", "de" }, "de", "de", "" },
        { "saved, not listed", "en,de", "fr", { "en", "de", "fr" }, "en", "en", "" },
        { "saved with ..", "en,de", "../en", { "en", "de" }, "en", "en", "" },
        { "saved with /", "en,de", "de/../en", { "en", "de" }, "en", "en", "" },
        { "listed pack missing", "en,de", "de", { "en" }, "de", "en",
            "res/de.lng: the file is missing; res/en.lng is used instead\n" },
        { "first listed pack missing", "de,en", nullptr, { "en" }, "de", "en",
            "res/de.lng: the file is missing; res/en.lng is used instead\n" },
        { "saved and the next missing", "fr,de,en", "fr", { "en" }, "fr", "en",
            "res/fr.lng: the file is missing; res/de.lng: the file is missing; res/en.lng is used "
            "instead\n" },
        { "no record, first listed", "de,en", nullptr, { "en", "de" }, "de", "de", "" },
        { "nothing listed", ",", nullptr, { "en" }, "en", "en", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh fixture, as construct() changes static state. The calls stay
        // paired: this one closes the SetUp before it, and the framework's own TearDown closes the
        // last one.
        TearDown();
        SetUp();
        settings(std::string("setLanguage=") + c.listed + "\n");
        // SetUp has written en.lng, so the packs are removed first and only those of the row
        // exist. Removing a file that isn't there is no error.
        for (const char* code : { "en", "de", "fr" })
            std::filesystem::remove(folders.root / ("res/" + std::string(code) + ".lng"));
        for (const std::string& code : c.packs)
            folders.writeResource(code + ".lng", numberedPack(code));
        // Written after the whole packs, so it replaces one of the same code.
        if (c.damaged != nullptr)
            folders.writeResource(std::string(c.damaged) + ".lng", THREE_TEXTS_PACK);
        std::filesystem::remove(folders.prefsPath());
        if (c.saved != nullptr) {
            PrefsFields saved;
            saved.language = c.saved;
            folders.writePrefs(prefsbytes::record(saved));
        }

        // Captures descriptor 2, stderr, from just before the start, so that the text holds only
        // what construct() tells. Rows with an empty text require a silent start.
        OutputCapture errors(2);
        construct();

        EXPECT_EQ(errors.text(), c.told);
        EXPECT_EQ(text(GameCanvas::language), c.language);
        // Text 1 of a numbered pack is its code and "1", such as "de1", so it tells which pack was
        // really loaded.
        EXPECT_EQ(text(GameCanvas::texts->data[1]), std::string(c.shown) + "1");
    }
}

// English saved and its pack damaged: the game shows German, the record keeps English, and once
// the pack is whole again the game is in English.
TEST_F(Construction, AFallbackLanguageIsNeverSavedAsTheChoice)
{
    folders.writeResource("en.lng", THREE_TEXTS_PACK);
    folders.writeResource("de.lng", numberedPack("de"));
    PrefsFields saved;
    saved.marker = GameCanvas::PREFS_MARK;
    saved.language = "en";
    folders.writePrefs(prefsbytes::record(saved));
    {
        OutputCapture errors(2);
        construct();
    }
    // The rest proves something only if the fallback has happened: German texts on the screen
    // while "en" is the language wanted.
    ASSERT_EQ(text(GameCanvas::texts->data[1]), "de1");
    GameCanvas::savePrefs();
    // Read back over the language shown: the record gives English again.
    GameCanvas::language = "de";
    GameCanvas::loadPrefs();
    EXPECT_EQ(text(GameCanvas::language), "en");

    // SetUp writes the whole English pack again, so the second start finds it readable and needs
    // no fallback.
    TearDown();
    SetUp();
    construct();

    EXPECT_EQ(text(GameCanvas::language), "en");
    EXPECT_EQ(text(GameCanvas::texts->data[1]), "en1");
}

// The language lists leave out each listed pack that cannot be read; with one left there is no
// choice, and the options hide their language item.
TEST_F(Construction, TheLanguageListsOfferOnlyThePacksThatRead)
{
    // offered has one entry for each listed code, in the order of the list. languageItem is false
    // when just one readable pack is left.
    struct Case {
        const char* what;
        const char* listed;
        const char* damaged;
        std::vector<bool> offered;
        bool languageItem;
    };
    const Case cases[] = {
        { "every pack reads", "en,de,fr", nullptr, { true, true, true }, true },
        { "one of three refused", "en,fr,de", "fr", { true, false, true }, true },
        { "one of two refused", "en,fr", "fr", { true, false }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        settings(std::string("setLanguage=") + c.listed + "\n");
        for (const char* code : { "de", "fr" })
            folders.writeResource(std::string(code) + ".lng", numberedPack(code));
        if (c.damaged != nullptr)
            folders.writeResource(std::string(c.damaged) + ".lng", THREE_TEXTS_PACK);
        construct();
        // The menus come after construct(), which finds out the listed codes and loads the texts.
        // updateMenuCommands() then needs the menus to exist.
        GameCanvas::createMenus();
        GameCanvas::updateMenuCommands();

        const MenuPtr options = GameCanvas::mainMenu->findById(GameCanvas::CMD_LANGUAGE);
        ASSERT_NE(options, nullptr);
        for (std::size_t k = 0; k < c.offered.size(); ++k) {
            // An id follows the place in the settings' list, not the place among the packs
            // offered. With "en,fr,de" and "fr" damaged, the base id and base + 2 are found and
            // base + 1 is not, so "de" keeps its number.
            const std::int32_t id = GameCanvas::CMD_LANGUAGE_BASE + static_cast<std::int32_t>(k);
            EXPECT_EQ(GameCanvas::languageMenu->findById(id) != nullptr, c.offered[k]) << k;
            EXPECT_EQ(options->findById(id) != nullptr, c.offered[k]) << k;
        }
        // The language item stays in the menu and is hidden by its skip flag, which is why
        // findById still finds it with a single language left.
        EXPECT_EQ((options->flags & Menu::MENU_FLAG_SKIP) != 0, !c.languageItem);
    }
}

// Only when no pack can be read does the start stop, with every pack it tried named.
TEST_F(Construction, WithoutAReadablePackTheStartStopsNamingEachPack)
{
    // The threadsafe style starts the test program anew for the child, which runs this test again
    // up to the EXPECT_EXIT. The files are therefore prepared in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::filesystem::remove(folders.root / "res/en.lng");
    folders.writeResource("de.lng", THREE_TEXTS_PACK);

    // The pattern is anchored at both ends, so any other output on stderr fails the test. The
    // start must end by a normal exit with code 1; a crash or an abort doesn't match.
    EXPECT_EXIT(construct(), testing::ExitedWithCode(1),
        "^res/en.lng: the file is missing; res/de.lng: the pack is damaged or cut short; no language pack "
        "can be read\n$");
}

// The settings file missing, in a folder's place or empty: one line that names it.
TEST_F(Construction, WithoutUsableSettingsTheStartStopsNamingTheFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path file = folders.root / "res/settings.ini";
    const auto missing = [&] { std::filesystem::remove(file); };
    const auto folder = [&] {
        // The file from SetUp holds the name, and a directory can't be created in its place until
        // it is gone.
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
    };
    const auto empty = [&] { settings(""); };
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string line;
    };
    const Case cases[] = {
        { "missing", missing, "^res/settings.ini: the file is missing\n$" },
        { "a folder", folder, "^res/settings.ini: it is a folder, not a file\n$" },
        { "empty", empty, "^res/settings.ini: the file is empty\n$" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_EXIT(construct(), testing::ExitedWithCode(1), c.line);
        // Clears what the row has made. After "a folder" this is needed, because the next row
        // writes a file under the same name; remove_all also takes a plain file or nothing at all.
        std::filesystem::remove_all(file);
    }
}

TEST_F(Construction, EffectsTakeTheirListSlotsAudio)
{
    // The variable names the folder of test data. Without it the path is relative to the working
    // directory, and the assert below stops the test if the sound isn't found there.
    const char* data = std::getenv("PELLUMO_TEST_DATA");
    const std::string beep = readFile(std::string(data != nullptr ? data : "tests/data") + "/sound/beep.ogg");
    ASSERT_FALSE(beep.empty());
    folders.writeResource("sfx/beep.ogg", beep);
    std::string many = "sfx=missing,beep";
    // Makes 40 names in all: "missing" for slot 0, then "beep" for 1 to 39, more than there are
    // effect slots.
    for (int i = 2; i < 40; ++i)
        many += ",beep";
    settings(many + "\n" + SETTINGS);

    construct();

    EXPECT_EQ(audioOpen, 1);
    // A name without a file leaves its own slot null and doesn't move the later ones: "beep",
    // second in the list, stands in slot 1.
    EXPECT_EQ(soundChunks[0], nullptr);
    for (int slot = 1; slot < MUSIC_SLOT; ++slot)
        EXPECT_NE(soundChunks[slot], nullptr) << "slot " << slot;
    EXPECT_EQ(musicTrack, nullptr) << "names past slot 30 are not loaded";
}

TEST_F(Construction, WithoutSoundNoEffectIsLoadedAudio)
{
    folders.writeResource("sfx/beep.ogg", "not a sound");
    settings(std::string("hasSound=0\nsfx=beep\n") + SETTINGS);

    construct();

    // hasSound=0 wins over the sfx list: audioOpen stays 0, where the test above gets 1, and the
    // start goes on although the listed file holds no sound.
    EXPECT_FALSE(GameCanvas::hasSound);
    EXPECT_EQ(audioOpen, 0);
    EXPECT_EQ(soundChunks[0], nullptr);
}
