/*
 * Runs the canvas start from a prepared resource folder and checks what GameCanvas::postLoad
 * leaves behind. A test passes settings text to load, which adds the grid size and the button
 * section, constructs the canvas, sets what the first paint would have set and then calls
 * postLoad. Results are read from the static fields of GameCanvas and from the prefs file. Tests
 * with a table of cases call TearDown and SetUp before each case, so that one start doesn't
 * inherit the statics and files of the one before.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/ShippedGameData.h"
#include "game/core/StartFixture.h"
#include "game/save/PrefsBytes.h"
#include "lang/DInteger.h"
#include "support/TextHelpers.h"

using namespace qcl::lang;

namespace {

// Settings as the content writes them, with the default high scores of the skeleton.
const char* const FIRST_START_SETTINGS
    = "setLanguage=en\n"
      "hasSound=0\n"
      "def_scores=5000,4000,3000,2000,1000,500,400,300,200,100,300,240,180,120,60\n"
      "popup=1,2,3,4\n"
      "menu=5,6,7,8\n"
      "textmargin=9,10,11,12\n"
      "fx=300\n"
      "[blocks]\n"
      "ttl=800\n"
      "frames=6\n";

// Frame 0 the menu button, frame 2 the dialog button.
const char* const BUTTONS = "[buttons]\n"
                            "imagemap=0,0,220,40,0,40,100,30,0,70,120,36\n";

// Copies the array so that it can be compared by content. A null array gives an empty vector, so
// margins that were never set fail their check instead of crashing.
std::vector<int> values(const DintArrayPtr& array)
{
    if (array == nullptr)
        return {};
    return std::vector<int>(array->data, array->data + array->length);
}

// A res/ folder with settings, packs and a game data file; the canvas constructed from it.
class PostLoad : public StartTest {
protected:
    // The base set-up comes first because the files are written through its folders. Both packs
    // are present in each test, but a language counts only when setLanguage names it.
    void SetUp() override
    {
        StartTest::SetUp();
        folders.writeResource("en.lng", numberedPack("en"));
        folders.writeResource("de.lng", numberedPack("de"));
        folders.writeResource("game.dat", shippedGameData());
    }

    // Constructs the canvas from the settings and runs the phase. The first paint's preload
    // registers "buttons" first; its kind, which its picture would decide, is set here so that
    // no picture has to be loaded.
    void load(const std::string& settings)
    {
        // The grid size goes in front because the settings may end inside [blocks], where a
        // further key would belong to that section; BUTTONS can follow because it opens its own.
        // The parameter hides the inherited function of the same name, hence this->.
        this->settings("gridsize=8,11\n" + settings + BUTTONS);
        construct();
        const int buttons = GameCanvas::loadResource("buttons");
        GameCanvas::getRes(buttons)->type = GameCanvas::RES_IMAGEMAP;
        // The field that the first paint's layout makes of the shipped grid size, which the
        // settings give: the game data is checked against it.
        GameCanvas::gridCols = 8;
        GameCanvas::fieldRows = 11;
        GameCanvas::postLoad();
    }
};

bool isRegistered(const char* name)
{
    return GameCanvas::resourceIndex->get(DStringPtr(name)) != nullptr;
}

} // namespace

TEST_F(PostLoad, TheFirstStartSetsUpLevelOneAndWritesTheFirstRecord)
{
    GameCanvas::screenGraphics = nullptr;
    // Set before load, during which the compact flags are decided: 480 leaves both off, while 65
    // in the last test turns both on.
    GameCanvas::baseHeight = 480;

    load(std::string("postload=extra1,extra2\n") + FIRST_START_SETTINGS);

    EXPECT_TRUE(GameCanvas::loaded);
    // The imagemap numbers go in fours, ending in width and height: frame 0 is 0,0,220,40 and
    // gives the width 220, frame 2 is 0,70,120,36 and gives the dialog button 120 by 36.
    EXPECT_EQ(GameCanvas::buttonWidth, 220);
    EXPECT_EQ(GameCanvas::dialogButtonWidth, 120);
    EXPECT_EQ(GameCanvas::dialogButtonHeight, 36);
    EXPECT_EQ(GameCanvas::level, 1);
    EXPECT_EQ(GameCanvas::score, 0);
    EXPECT_EQ(GameCanvas::prefsMarker, GameCanvas::PREFS_MARK);
    EXPECT_TRUE(isRegistered("extra1"));
    EXPECT_TRUE(isRegistered("extra2"));
    EXPECT_EQ(GameCanvas::popDuration, 800);
    EXPECT_EQ(GameCanvas::blockRotationFrames, 6);
    EXPECT_EQ(values(GameCanvas::popupMargins), (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(values(GameCanvas::menuMargins), (std::vector<int> { 5, 6, 7, 8 }));
    EXPECT_EQ(values(GameCanvas::textMargins), (std::vector<int> { 9, 10, 11, 12 }));
    ASSERT_NE(GameCanvas::nextPieceTypes, nullptr);
    EXPECT_EQ(GameCanvas::nextPieceTypes->length, 12);
    EXPECT_EQ(GameCanvas::slideTime, 300);
    // fx=300 gives a positive slide time, so slides stay on and the screen is not settled yet;
    // SlidesNeedAPositiveTime covers the opposite.
    EXPECT_TRUE(GameCanvas::slidesEnabled);
    EXPECT_FALSE(GameCanvas::screenSettled);
    EXPECT_TRUE(GameCanvas::muted) << "no sound in these settings";
    EXPECT_FALSE(GameCanvas::musicPending);
    EXPECT_FALSE(GameCanvas::runInProgress);
    EXPECT_EQ(GameCanvas::currentMenu, GameCanvas::mainMenu) << "one language: no language menu";
    EXPECT_EQ(GameCanvas::startFieldCols, GameCanvas::fieldCols);
    EXPECT_FALSE(GameCanvas::compactText);
    EXPECT_FALSE(GameCanvas::compactLayout);
    EXPECT_EQ(GameCanvas::font4Index, GameCanvas::getResource("font4"));
    // The buffer is 7000 bytes long whatever the size of the file: a shorter file fills the front
    // and the rest stays 0.
    ASSERT_EQ(GameCanvas::gameData->length, 7000);
    const std::string shipped = shippedGameData();
    for (int i = 0; i < 7000; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        ASSERT_EQ(GameCanvas::gameData->data[i], at < shipped.size() ? shipped[at] : 0) << "byte " << i;
    }

    // The first record a fresh install writes: the marker set, level 1, highest levels 1/1/1.
    PrefsFields first;
    first.marker = GameCanvas::PREFS_MARK;
    first.level = 1;
    first.highestLevel = 1;
    first.highestLevelFirst = 1;
    first.highestLevelSecond = 1;
    // The fifteen numbers of def_scores, in the same order.
    first.scores = { 5000, 4000, 3000, 2000, 1000, 500, 400, 300, 200, 100, 300, 240, 180, 120, 60 };
    const std::string bytes = folders.prefs();
    // Compares the whole file with a record made by the helper. The two literal checks after it
    // don't depend on the helper, so they also pin the offsets and the byte order.
    EXPECT_EQ(bytes, prefsbytes::record(first));
    // 5000 is 0x1388 and 4000 is 0x0fa0, each stored in four bytes with the high byte first. The
    // explicit length is needed because a string made from a bare literal would end at the first
    // zero byte.
    EXPECT_EQ(bytes.substr(0x40, 8), std::string("\x13\x88\x00\x00\x0f\xa0\x00\x00", 8));
    // Without a length, substr runs to the end, so this also fixes the record size: 0xf4 + 16 =
    // 260 bytes.
    EXPECT_EQ(bytes.substr(0xf4),
        std::string("\x00\x80\x00\x00\x00\x80\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00", 16));
}

// A missing game data file stops the start (tests/program/broken_content_test.sh).
TEST_F(PostLoad, ALongGameDataFileIsCut)
{
    std::string data = shippedGameData();
    // Makes sure that the resize below pads with zeros and doesn't cut the shipped data.
    ASSERT_LT(data.size(), 6998u);
    data.resize(6998, '\0');
    // The file has 6998 + 1 + 2000 = 8999 bytes. The last two places kept, 6998 and 6999, hold the
    // 1 and the first 2; the other 1999 bytes are dropped.
    folders.writeResource("game.dat", data + '\x01' + std::string(2000, '\x02'));
    load(FIRST_START_SETTINGS);
    EXPECT_EQ(GameCanvas::gameData->length, 7000);
    EXPECT_EQ(GameCanvas::gameData->data[6998], 1);
    EXPECT_EQ(GameCanvas::gameData->data[6999], 2);
}

// The list is split at commas and blanks are not trimmed, so "a, b" registers " b" with its
// leading space.
TEST_F(PostLoad, PostloadItemsAreNamesAsTheyStand)
{
    load(std::string("postload=a, b\n") + FIRST_START_SETTINGS);

    EXPECT_TRUE(isRegistered("a"));
    EXPECT_TRUE(isRegistered(" b"));
    EXPECT_FALSE(isRegistered("b"));
}

// The settings change only the defaults, which a progress reset copies into the options.
TEST_F(PostLoad, OptionDefaultsComeFromTheSettings)
{
    struct Case {
        const char* settings;
        std::int32_t defaults;
    };
    const std::int32_t initial = GameCanvas::DEFAULT_OPTIONS;
    // Only a 0 clears an option bit; an empty value leaves it set. When a key comes twice, as with
    // 0 and then 7, the bit ends up set.
    const Case cases[] = {
        { "", initial },
        { "specialFX=0\n", initial & ~GameCanvas::OPT_SPECIAL_FX },
        { "specialFX=\n", initial },
        { "starsInGame=1\n", initial },
        { "starsInGame=0\nspecialFX=0\n", initial & ~(GameCanvas::OPT_STARS | GameCanvas::OPT_SPECIAL_FX) },
        { "starsInGame=0\nstarsInGame=7\n", initial },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // The framework has already run SetUp once, so each case ends that start before beginning
        // its own; the framework's TearDown closes the last one.
        TearDown();
        SetUp();

        load(c.settings + std::string(FIRST_START_SETTINGS));

        EXPECT_EQ(GameCanvas::defaultOptions, c.defaults);
        EXPECT_EQ(GameCanvas::options, initial);
    }
    // The last case left the defaults at their initial value, so copying them changes nothing
    // here. The next test shows a reset that does change the options.
    GameCanvas::resetProgress();
    EXPECT_EQ(GameCanvas::options, initial);
}

TEST_F(PostLoad, SpecialEffectsOffTakesEffectAtAProgressReset)
{
    load(std::string("specialFX=0\n") + FIRST_START_SETTINGS);
    // 38880 - 38816 = 64, the bit of OPT_SPECIAL_FX. Until the reset only the default lacks it.
    EXPECT_EQ(GameCanvas::defaultOptions, 38816);
    EXPECT_EQ(GameCanvas::options, 38880);

    GameCanvas::resetProgress();

    EXPECT_EQ(GameCanvas::options, 38816);
}

// Pop time and rotation frames divide later: a missing value or a pop time not above 0 keeps the
// default (rotation frames not above 0 stop the start).
TEST_F(PostLoad, BlocksWithoutUsableFramesOrTtlKeepTheDefaults)
{
    struct Case {
        const char* blocks;
        std::int32_t popDuration;
        std::int32_t frames;
    };
    // The two values are judged apart: ttl=250 is taken although frames is absent and stays at 4.
    const Case cases[] = {
        { "ttl=800\nframes=6\n", 800, 6 },
        { "", 1000, 4 },
        { "ttl=0\n", 1000, 4 },
        { "ttl=-5\n", 1000, 4 },
        { "ttl=250\n", 250, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks);
        TearDown();
        SetUp();

        load(std::string("setLanguage=en\nhasSound=0\n[blocks]\n") + c.blocks);

        EXPECT_TRUE(GameCanvas::loaded);
        EXPECT_EQ(GameCanvas::popDuration, c.popDuration);
        EXPECT_EQ(GameCanvas::blockRotationFrames, c.frames);
    }
}

TEST_F(PostLoad, SlidesNeedAPositiveTime)
{
    // Zero, negative and absent all end as a slide time of 0, so -3 is not kept. With nothing to
    // slide, the screen counts as settled at once.
    const char* const offs[] = { "fx=0\n", "fx=-3\n", "" };
    for (const char* off : offs) {
        SCOPED_TRACE(off);
        TearDown();
        SetUp();

        load(std::string("setLanguage=en\nhasSound=0\n") + off);

        EXPECT_EQ(GameCanvas::slideTime, 0);
        EXPECT_TRUE(GameCanvas::screenSettled);
        EXPECT_FALSE(GameCanvas::slidesEnabled);
    }
}

// The language menu asks at a first start when two packs or more read.
TEST_F(PostLoad, TheFirstStartWithTwoLanguagesShowsTheLanguageMenu)
{
    struct Case {
        const char* what;
        const char* languages;
        bool saved;
        bool languageMenu;
        const char* damaged = nullptr; // a pack that does not read
    };
    // What counts is the number of packs that read, not the number listed: "en,de" with de refused
    // leaves one and shows no menu, "en,de,fr" with de refused leaves two and does. A saved record
    // suppresses the menu even with two.
    const Case cases[] = {
        { "first start, two languages", "en,de", false, true },
        { "first start, one language", "en", false, false },
        { "first start, no language listed", "", false, false },
        { "later start, two languages", "en,de", true, false },
        { "first start, two languages, one refused", "en,de", false, false, "de" },
        { "first start, three languages, one refused", "en,de,fr", false, true, "de" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        folders.writeResource("fr.lng", numberedPack("fr"));
        // Overwrites the good pack from SetUp with an empty file, which is refused as a language
        // pack.
        if (c.damaged != nullptr)
            folders.writeResource(std::string(c.damaged) + ".lng", "");
        // Without a prefs file the start counts as a first one. Removing a file that isn't there
        // is no error.
        std::filesystem::remove(folders.prefsPath());
        if (c.saved) {
            PrefsFields saved;
            saved.marker = GameCanvas::PREFS_MARK;
            folders.writePrefs(prefsbytes::record(saved));
        }

        load(std::string("hasSound=0\nsetLanguage=") + c.languages + "\n");

        EXPECT_EQ(GameCanvas::currentMenu, c.languageMenu ? GameCanvas::languageMenu : GameCanvas::mainMenu);
    }
}

// An empty language list reads as English alone: no language menu with nothing to choose.
TEST_F(PostLoad, AnEmptyLanguageListReadsAsEnglish)
{
    load("hasSound=0\nsetLanguage=\n");
    ASSERT_EQ(GameCanvas::languageCodes->size(), 1);
    EXPECT_STREQ(ptrCast<DStringPtr>(GameCanvas::languageCodes->elementAt(0))->toCString(), "en");
    EXPECT_STREQ(GameCanvas::language->toCString(), "en");
    EXPECT_EQ(GameCanvas::currentMenu, GameCanvas::mainMenu);
}

TEST_F(PostLoad, SoundWithBothSoundOptionsOffPreselectsSoundOff)
{
    struct Case {
        std::int32_t options;
        std::int32_t selected; // index of the answer, 1 for "off"
    };
    // The default options with both sound bits cleared; the cases then put back one bit at a time,
    // and either one is enough to preselect the first answer.
    const std::int32_t quiet = GameCanvas::DEFAULT_OPTIONS & ~(GameCanvas::OPT_MUSIC | GameCanvas::OPT_SOUND);
    const Case cases[] = {
        { quiet, 1 },
        { quiet | GameCanvas::OPT_MUSIC, 0 },
        { quiet | GameCanvas::OPT_SOUND, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        TearDown();
        SetUp();
        PrefsFields saved;
        // One word carries both sets of bits: the default features, 0x10CE0000, lie in the upper
        // 16 bits and the options, 38880 by default, in the lower 16, so the OR loses nothing.
        saved.optionsWord = GameCanvas::DEFAULT_FEATURES | c.options;
        folders.writePrefs(prefsbytes::record(saved));

        load("setLanguage=en\nhasSound=1\n");

        // The saved options only choose the preselected answer. With hasSound=1 the game is not
        // muted and the music stays pending, even in the quiet case.
        EXPECT_FALSE(GameCanvas::muted);
        EXPECT_TRUE(GameCanvas::musicPending);
        EXPECT_EQ(GameCanvas::soundMenu->selectedIndex, c.selected);
    }
}

TEST_F(PostLoad, ALowBaseLayoutIsCompact)
{
    GameCanvas::baseHeight = 65;

    load(FIRST_START_SETTINGS);

    EXPECT_TRUE(GameCanvas::compactText);
    EXPECT_TRUE(GameCanvas::compactLayout);
}
