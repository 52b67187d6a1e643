/*
 * Tests how the game's state is saved to and loaded from a single record file. A test writes
 * bytes, often built by record() from a PrefsFields, calls loadPrefs or savePrefs, and compares
 * the static fields of GameCanvas and the file with what it expects. Loading can itself write: a
 * missing record is made once a language is known and a damaged one is replaced, but a whole one
 * is left alone. A record or folder that cannot be used sets prefsUnreadable, which stops saving
 * for the run. The folder belongs to the fixture object, so loops that call TearDown and SetUp
 * must clear the files themselves.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/GameFolders.h"
#include "game/GameTestUnits.h"
#include "game/content/Lang.h"
#include "game/save/PrefsBytes.h"
#include "support/GuardedPipe.h"
#include "support/OutputCapture.h"
#include "support/WithoutFileRights.h"

using namespace qcl::lang;
using namespace prefsbytes;

namespace {

// Shows a null pointer as <null>, so that a text that was never set differs from an empty one. A
// string object without characters counts as empty.
std::string text(const DStringPtr& s)
{
    return s == nullptr ? std::string("<null>") : std::string(s->toCString() ? s->toCString() : "");
}

std::string nameAt(int i)
{
    return text(ptrCast<DStringPtr>(GameCanvas::scoreNames->data[i]));
}

// The state as the constructor leaves it before the record is read: the offered languages en
// and de, an empty name, default high-score names; the current language as each test wants.
class Prefs : public GameUnitsTest {
protected:
    void SetUp() override
    {
        GameUnitsTest::SetUp();
        GameCanvas::languageCodes->addElement(DStringPtr("en"));
        GameCanvas::languageCodes->addElement(DStringPtr("de"));
        GameCanvas::playerName = "";
        for (int i = 0; i < GameCanvas::scoreNames->length; ++i)
            GameCanvas::scoreNames->data[i] = DStringPtr("PLAYER");
    }

    // Loads the record, moves to level 4 and saves, without root's rights over files; what was
    // told on stderr.
    static std::string loadAndSaveAsAUser()
    {
        OutputCapture errors(2);
        const WithoutFileRights asAUser;
        GameCanvas::loadPrefs();
        // Changed after the load, so that a save that went through would differ from the stored
        // record, where the level is 3.
        GameCanvas::level = 4;
        GameCanvas::savePrefs();
        return errors.text();
    }

    GameFolders folders;
};

// A record of the Part's example with every number not 0, so a field taken from the wrong
// place shows.
PrefsFields variedFields()
{
    PrefsFields f;
    f.marker = GameCanvas::PREFS_MARK;
    f.language = "de";
    f.name = "ANNA";
    // One word carries two fields: loading puts its low 16 bits into options and its high 16 bits
    // into features.
    f.optionsWord = 0x10CE97E0 | GameCanvas::OPT_FULLSCREEN;
    // Equal to levelStartScore, because loading takes the score from there. With another value
    // here the record would not be written back the same.
    f.score = 700;
    f.goalType = 2;
    f.levelStartScore = 700;
    f.levelStartResult = 9;
    f.levelStartTime = 12345;
    f.level = 3;
    f.highestLevel = 3;
    f.continueAvailable = 1;
    f.savedUnused = 77;
    // The two flags differ, so reading them in the wrong order shows.
    f.unlockFlagA = true;
    f.unlockFlagB = false;
    f.levelScores = { 111, 222 };
    for (int i = 0; i < 15; ++i) {
        f.scores[i] = 1000 * (i + 1);
        f.names[i] = "P" + std::to_string(i);
    }
    f.musicVolume = 200;
    f.sfxVolume = 17;
    f.highestLevelFirst = 2;
    f.highestLevelSecond = 3;
    return f;
}

} // namespace

TEST_F(Prefs, TheExampleRecordIsWrittenByteForByte)
{
    GameCanvas::language = "en";
    GameCanvas::savePrefs();

    const std::string bytes = folders.prefs();
    ASSERT_EQ(bytes.size(), RECORD_SIZE);
    // The 14 bytes are the marker (4), the length and text of the language (4), the length 0 of
    // the name (2) and the options word (4), where 0x10CE97E0 appears with its low half first. The
    // literal is split before "en" because an e straight after \x02 would be read as another hex
    // digit, and its length is given because it holds zero bytes.
    EXPECT_EQ(bytes.substr(0, 14),
        std::string("\xFF\xFF\xFF\xFF\x00\x02"
                    "en\x00\x00\x97\xE0\x10\xCE",
            14));
    PrefsFields initial;
    // A fresh game state has level -1, while PrefsFields starts it at 0.
    initial.level = -1;
    EXPECT_EQ(bytes, record(initial));
}

TEST_F(Prefs, ARecordReadsIntoEveryFieldAndIsWrittenBackIdentically)
{
    GameCanvas::language = "en";
    const std::string stored = record(variedFields());
    folders.writePrefs(stored);

    GameCanvas::loadPrefs();

    EXPECT_EQ(GameCanvas::prefsMarker, GameCanvas::PREFS_MARK);
    EXPECT_EQ(text(GameCanvas::language), "de");
    EXPECT_EQ(text(GameCanvas::playerName), "ANNA");
    EXPECT_EQ(GameCanvas::options, 0x97E0 | GameCanvas::OPT_FULLSCREEN);
    EXPECT_EQ(GameCanvas::features, 0x10CE0000);
    EXPECT_EQ(GameCanvas::score, 700);
    EXPECT_EQ(GameCanvas::goalType, 2);
    EXPECT_EQ(GameCanvas::levelStartScore, 700);
    EXPECT_EQ(GameCanvas::levelStartResult, 9);
    // The file holds the low 32 bits twice, so reading puts 12345 into both halves: 12345 * 2^32 +
    // 12345, which is 12345 * 4294967297. Saving takes the low half again, so the bytes stay the
    // same.
    EXPECT_EQ(GameCanvas::levelStartTime, 12345 * 4294967297LL);
    EXPECT_EQ(GameCanvas::level, 3);
    EXPECT_EQ(GameCanvas::highestLevel, 3);
    EXPECT_EQ(GameCanvas::continueAvailable, 1);
    EXPECT_EQ(GameCanvas::savedUnused, 77);
    EXPECT_TRUE(GameCanvas::unlockFlagA);
    EXPECT_FALSE(GameCanvas::unlockFlagB);
    EXPECT_EQ(GameCanvas::levelScores->data[0], 111);
    EXPECT_EQ(GameCanvas::levelScores->data[1], 222);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(GameCanvas::scores->data[i], 1000 * (i + 1));
        EXPECT_EQ(nameAt(i), "P" + std::to_string(i));
    }
    EXPECT_EQ(GameCanvas::musicVolume, 200);
    EXPECT_EQ(GameCanvas::sfxVolume, 17);
    EXPECT_EQ(GameCanvas::highestLevelFirst, 2);
    EXPECT_EQ(GameCanvas::highestLevelSecond, 3);
    EXPECT_EQ(folders.prefs(), stored) << "a whole record is not rewritten";

    GameCanvas::savePrefs();
    EXPECT_EQ(folders.prefs(), stored);
}

TEST_F(Prefs, LoadingRollsTheScoreBackToTheLevelStart)
{
    GameCanvas::language = "en";
    PrefsFields f = variedFields();
    f.score = 950;
    folders.writePrefs(record(f));

    GameCanvas::loadPrefs();

    // The 250 points above levelStartScore are dropped.
    EXPECT_EQ(GameCanvas::score, 700);
}

TEST_F(Prefs, AMissingRecordIsWrittenOnlyOnceALanguageIsKnown)
{
    GameCanvas::loadPrefs();
    EXPECT_FALSE(folders.prefsExists()) << "the language is still null: no record";
    EXPECT_EQ(GameCanvas::score, 0);

    GameCanvas::language = "en";
    // The record is still missing at this second load, which now writes one.
    GameCanvas::loadPrefs();
    ASSERT_TRUE(folders.prefsExists());
    EXPECT_EQ(folders.prefs().size(), RECORD_SIZE);
}

// A record that is there but cannot be read is not a first start: it keeps the player's
// progress, so nothing is saved over it in this run, and the player is told why in words, the
// path once. Each fixture cannot be read also by root (whose rights over a file's mode are set
// aside for the permission); a save would replace any of them but the folder.
TEST_F(Prefs, AnUnreadableRecordIsLeftAsItIsAndNothingIsSavedOverIt)
{
    const std::string path = folders.prefsPath();
    // The link names itself as its target, so following it never ends at a file.
    const auto linkLoop = [&] { std::filesystem::create_symlink(path, path); };
    const auto folderInPlace = [&] { std::filesystem::create_directory(path); };
    // Past what one record read can hold.
    const auto overLong = [&] {
        folders.writePrefs(record(variedFields()));
        // Grows the file to 2^31 + 1 bytes by changing its length only, which on common file
        // systems takes no disk space for the added part.
        std::filesystem::resize_file(path, (std::uintmax_t(1) << 31) + 1);
    };
    const auto locked = [&] {
        folders.writePrefs(record(variedFields()));
        std::filesystem::permissions(path, std::filesystem::perms::none);
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    // Lives outside the lambda that fills it, so the pipe stays guarded during the load and the
    // save until it is let go below.
    std::unique_ptr<GuardedPipe> pipe;
    const auto pipeInPlace = [&] { pipe = std::make_unique<GuardedPipe>(path); };
    const auto device = [&] { std::filesystem::create_symlink("/dev/zero", path); };
    // The kind of file in the words a content file's stop has for it.
    const Case cases[] = {
        { "a loop of links", linkLoop, "(its symbolic links lead round in a loop);" },
        { "a folder", folderInPlace, "(it is a folder, not a file);" },
        { "a pipe", pipeInPlace, "(it is not a regular file);" },
        { "a link to a device", device, "(it is not a regular file);" },
        { "too long", overLong, "(Record too large);" },
        { "no permission", locked, "(there is no permission to read it);" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a fresh game state; prefsUnreadable would otherwise still be set from
        // the case before.
        TearDown();
        SetUp();
        // The folder is not made anew by SetUp, so the last case's file has to go. For a link this
        // removes the link itself and not what it leads to.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        c.make();
        // symlink_status does not follow links, so the loop and the link to a device are seen as
        // links and can be compared afterwards.
        const auto before = std::filesystem::symlink_status(path);
        // Asked only of a regular file, since file_size would throw on the loop of links.
        const std::uintmax_t size
            = before.type() == std::filesystem::file_type::regular ? std::filesystem::file_size(path) : 0;
        GameCanvas::language = "en";

        const std::string told = loadAndSaveAsAUser();

        // The stored records carry PREFS_MARK, so -1 means that nothing was taken from them.
        EXPECT_EQ(GameCanvas::prefsMarker, -1) << "the defaults are used";
        EXPECT_EQ(GameCanvas::level, 4);
        // rfind from position 0 can match only at the very start, so this checks for a prefix.
        EXPECT_EQ(told.rfind(path + ": the saved game cannot be read (", 0), 0u) << told;
        EXPECT_NE(told.find(c.reason), std::string::npos) << told;
        EXPECT_NE(told.find("; it is left as it is, and nothing is saved in this run\n"), std::string::npos)
            << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
        // The search starts at 1 to pass over the path that the message begins with.
        EXPECT_EQ(told.find(path, 1), std::string::npos) << "the path is named twice: " << told;
        EXPECT_FALSE(pipe != nullptr && pipe->released()) << "the record waited on the pipe";
        pipe = nullptr;
        const auto after = std::filesystem::symlink_status(path);
        EXPECT_EQ(after.type(), before.type()) << "something was saved over it";
        // Where the record was a regular file, its type cannot show that a save replaced it, so
        // the size is compared as well.
        if (after.type() == std::filesystem::file_type::regular) {
            EXPECT_EQ(std::filesystem::file_size(path), size);
        }
    }
    TearDown();
    SetUp();
    EXPECT_FALSE(GameCanvas::prefsUnreadable) << "a new run tries the record again";
}

// A file where the data folder or a folder above it should be: there is no record to keep, and
// the player is told which file is in the way; the game plays on with nothing saved.
TEST_F(Prefs, AFileInTheWayOfTheDataFolderIsNamedAndNothingIsSaved)
{
    const std::string data = folders.root / "data";
    const std::string folder = data + "/Brisveld/PellumoDemo";
    struct Case {
        const char* what;
        std::string file; // made in the way
        std::string told;
    };
    // The message gives the path of the file in the way when it lies above the game's folder, and
    // says "it" when it is in the place of that folder itself.
    const Case cases[] = {
        { "the data home a file", data,
            folder + ": the data folder cannot be made (" + data
                + " is a file, not a folder); nothing is saved in "
                  "this run\n" },
        { "the game's folder a file", folder,
            folder
                + ": the data folder cannot be made (it is a file, not a folder); nothing is saved in this "
                  "run\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        std::filesystem::remove_all(data);
        // Makes the folders above the blocking file, so in the second case the path is sound down
        // to the last folder.
        std::filesystem::create_directories(std::filesystem::path(c.file).parent_path());
        // write takes a path below the root, so the root and the slash after it are cut off.
        folders.root.write(c.file.substr(folders.root.path.size() + 1), "not a folder");
        GameCanvas::language = "en";

        OutputCapture errors(2);
        GameCanvas::loadPrefs();
        GameCanvas::savePrefs();
        const std::string told = errors.text();

        // An exact match: loading and saving both meet the obstacle, but the player is told once.
        EXPECT_EQ(told, c.told);
        EXPECT_TRUE(GameCanvas::prefsUnreadable);
        EXPECT_EQ(readFile(c.file), "not a folder");
    }
}

// A data folder that is not there when the record is saved (gone since the start, or never
// made): the save makes it with its parents when it can, and says why it cannot otherwise.
TEST_F(Prefs, AMissingDataFolderIsMadeAtTheSaveOrTheReasonIsTold)
{
    const std::string data = folders.root / "data";
    const std::string folder = data + "/Brisveld/PellumoDemo";
    struct Case {
        const char* what;
        std::filesystem::perms dataMode;
        std::string told; // empty: saved
    };
    // In the second case the folder may be read and entered but not written to. That also stops a
    // test run as root, because the helper sets root's file rights aside.
    const Case cases[] = {
        { "gone since the start", std::filesystem::perms::owner_all, "" },
        { "no right to write in the data home",
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
            folder + ": the data folder cannot be made (there is no permission to make a folder in " + data
                + "); nothing is saved in this run\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        std::filesystem::remove_all(data);
        // Only the data home is made. The two folders below it are missing, and saving has to make
        // them.
        std::filesystem::create_directories(data);
        std::filesystem::permissions(data, c.dataMode);
        GameCanvas::language = "en";

        const std::string told = loadAndSaveAsAUser();
        // Given back at once, so that the folder does not stay unwritable after the case.
        std::filesystem::permissions(data, std::filesystem::perms::owner_all);

        EXPECT_EQ(told, c.told);
        // An empty message stands for a save that worked, so the one field decides the flag and
        // the presence of the file too.
        EXPECT_EQ(GameCanvas::prefsUnreadable, !c.told.empty());
        EXPECT_EQ(std::filesystem::is_regular_file(folders.prefsPath()), c.told.empty());
    }
}

// Each damaged record loads what it holds whole, keeps the current value of everything else,
// and is replaced by a whole record of the values now held.
TEST_F(Prefs, ADamagedRecordKeepsWhatIsMissingAndIsRepaired)
{
    const std::string whole = record(variedFields());
    // The offsets are those of an empty name; the varied record's name has 4 letters.
    const std::size_t nameLength = 4;
    // A bad value is handled differently from a cut: an unlisted language, a flag byte of 7 or a
    // volume of 999 or -1 leaves the current value in place, and the fields after it are still
    // read. The volumes are not pulled to the nearest limit; both stay at 128.
    PrefsFields badLanguage = variedFields();
    badLanguage.language = "xx";
    PrefsFields pathLanguage = variedFields();
    pathLanguage.language = "../../secret";
    PrefsFields slashLanguage = variedFields();
    slashLanguage.language = "en/../de";
    std::string badFlags = whole;
    // Replaces the byte of unlockFlagA, at 54 + 4 = 58 in this record; a flag is written as 0 or
    // 1.
    badFlags[FLAGS_OFFSET + nameLength] = 7;
    PrefsFields loudVolume = variedFields();
    loudVolume.musicVolume = 999;
    loudVolume.sfxVolume = -1;

    struct Case {
        const char* what;
        std::string bytes;
        std::int32_t marker;
        const char* language;
        const char* name;
        std::int32_t level;
        bool flagA;
        std::int32_t firstScore;
        std::int32_t musicVolume;
        std::int32_t sfxVolume;
        std::int32_t highestLevelFirst;
    };
    // A field counts only when all its bytes are there. The cut in the name keeps 8 + 4 bytes, so
    // two of its four letters, and the name stays empty. The cut in the scores keeps 64 + 4 + 6,
    // the first score and half of the second, so only the 1000 is taken. In the garbage the length
    // of the language reads as 0xA5A5 = 42405, more than the 300 bytes hold, so nothing after the
    // marker is used.
    const Case cases[] = {
        { "empty", "", -1, "en", "", -1, false, 0, 128, 128, 0 },
        { "cut inside the name", whole.substr(0, NAME_OFFSET + 4), GameCanvas::PREFS_MARK, "de", "", -1,
            false, 0, 128, 128, 0 },
        { "cut inside the level", whole.substr(0, LEVEL_OFFSET + nameLength + 2), GameCanvas::PREFS_MARK,
            "de", "ANNA", -1, false, 0, 128, 128, 0 },
        { "cut before the flags", whole.substr(0, FLAGS_OFFSET + nameLength), GameCanvas::PREFS_MARK, "de",
            "ANNA", 3, false, 0, 128, 128, 0 },
        { "cut inside the scores", whole.substr(0, SCORES_OFFSET + nameLength + 6), GameCanvas::PREFS_MARK,
            "de", "ANNA", 3, true, 1000, 128, 128, 0 },
        { "cut after the volumes", whole.substr(0, whole.size() - 8), GameCanvas::PREFS_MARK, "de", "ANNA", 3,
            true, 1000, 200, 17, 0 },
        { "garbage", std::string(300, '\xA5'), static_cast<std::int32_t>(0xA5A5A5A5u), "en", "", -1, false, 0,
            128, 128, 0 },
        { "unlisted language", record(badLanguage), GameCanvas::PREFS_MARK, "en", "ANNA", 3, true, 1000, 200,
            17, 2 },
        { "language with ..", record(pathLanguage), GameCanvas::PREFS_MARK, "en", "ANNA", 3, true, 1000, 200,
            17, 2 },
        { "language with /", record(slashLanguage), GameCanvas::PREFS_MARK, "en", "ANNA", 3, true, 1000, 200,
            17, 2 },
        { "flag byte 7", badFlags, GameCanvas::PREFS_MARK, "de", "ANNA", 3, false, 1000, 200, 17, 2 },
        { "volumes out of range", record(loudVolume), GameCanvas::PREFS_MARK, "de", "ANNA", 3, true, 1000,
            128, 128, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // SetUp leaves the language null, and without one no repaired record could be written.
        GameCanvas::language = "en";
        folders.writePrefs(c.bytes);

        GameCanvas::loadPrefs();

        EXPECT_EQ(GameCanvas::prefsMarker, c.marker);
        EXPECT_EQ(text(GameCanvas::language), c.language);
        EXPECT_EQ(text(GameCanvas::playerName), c.name);
        EXPECT_EQ(GameCanvas::level, c.level);
        EXPECT_EQ(GameCanvas::unlockFlagA, c.flagA);
        EXPECT_FALSE(GameCanvas::unlockFlagB);
        EXPECT_EQ(GameCanvas::scores->data[0], c.firstScore);
        EXPECT_EQ(GameCanvas::musicVolume, c.musicVolume);
        EXPECT_EQ(GameCanvas::sfxVolume, c.sfxVolume);
        EXPECT_EQ(GameCanvas::highestLevelFirst, c.highestLevelFirst);
        // The load alone has already rewritten the file. Saving once more must give the same
        // bytes, which shows that the repair holds the values now in memory.
        const std::string repaired = folders.prefs();
        EXPECT_NE(repaired, c.bytes);
        GameCanvas::savePrefs();
        EXPECT_EQ(repaired, folders.prefs()) << "the repair wrote the values now held";
    }
}

TEST_F(Prefs, AnOverLongRecordLoadsWholeAndIsLeftAsItIs)
{
    GameCanvas::language = "en";
    // The 40 bytes after the last field do not count as damage, so the load leaves them in the
    // file; the next save writes the record without them.
    const std::string stored = record(variedFields()) + std::string(40, '\x33');
    folders.writePrefs(stored);

    GameCanvas::loadPrefs();

    EXPECT_EQ(GameCanvas::highestLevelSecond, 3);
    EXPECT_EQ(nameAt(14), "P14");
    EXPECT_EQ(folders.prefs(), stored);
    GameCanvas::savePrefs();
    EXPECT_EQ(folders.prefs(), record(variedFields()));
}

// The record goes through a temporary file renamed into place: nothing else is left beside it,
// and a save that fails before the bytes are complete leaves the stored record whole.
TEST_F(Prefs, AFailedSaveKeepsTheStoredRecord)
{
    GameCanvas::language = "en";
    GameCanvas::savePrefs();
    const std::string stored = folders.prefs();

    // A record cannot be written without a language, so this save fails. The new level would show
    // in the file if it had gone through.
    GameCanvas::language = nullptr;
    GameCanvas::level = 5;
    GameCanvas::savePrefs();

    EXPECT_EQ(folders.prefs(), stored);
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folders.root / "data/Brisveld/PellumoDemo"))
        entries.push_back(entry.path().filename().string());
    // A temporary file left behind would be a second entry.
    EXPECT_EQ(entries, std::vector<std::string> { "PREFS" });
}
TEST_F(Prefs, AProgressResetRestoresTheDefaultsButNotNameVolumesOrTheFile)
{
    // The menus are built from these texts, so each entry needs some string before createMenus
    // runs.
    GameCanvas::texts = new DStringArray(Lang::TEXT_COUNT + 1);
    for (int i = 0; i < GameCanvas::texts->length; ++i)
        GameCanvas::texts->data[i] = DStringPtr("T");
    GameCanvas::languageNames->addElement(DStringPtr("English"));
    GameCanvas::languageNames->addElement(DStringPtr("Deutsch"));
    // The reset goes back to the main menu and sets its options, so the menus must exist by then.
    GameCanvas::createMenus();
    GameCanvas::language = "de";
    GameCanvas::playerName = "ANNA";
    // loadPrefs below overwrites both volumes, so the 200 and 17 expected at the end come from the
    // record.
    GameCanvas::musicVolume = 40;
    GameCanvas::sfxVolume = 50;
    // Differs from DEFAULT_OPTIONS by one option, so the check shows that the reset goes by this
    // field and not by the constant.
    GameCanvas::defaultOptions = GameCanvas::DEFAULT_OPTIONS & ~GameCanvas::OPT_SPECIAL_FX;
    const std::string stored = record(variedFields());
    folders.writePrefs(stored);
    GameCanvas::loadPrefs();
    // These three are set to something other than what the reset must leave, so each check needs a
    // real change.
    GameCanvas::currentMenu = nullptr;
    GameCanvas::runInProgress = true;
    GameCanvas::redrawBackground = false;

    GameCanvas::resetProgress();

    EXPECT_EQ(text(GameCanvas::language), "en");
    // The reset gives level 1, not the -1 of a fresh state, while the three highest levels do go
    // back to -1.
    EXPECT_EQ(GameCanvas::level, 1);
    EXPECT_EQ(GameCanvas::options, GameCanvas::DEFAULT_OPTIONS & ~GameCanvas::OPT_SPECIAL_FX);
    EXPECT_EQ(GameCanvas::features, GameCanvas::DEFAULT_FEATURES);
    EXPECT_FALSE(GameCanvas::unlockFlagA);
    EXPECT_FALSE(GameCanvas::unlockFlagB);
    EXPECT_EQ(GameCanvas::prefsMarker, -1);
    EXPECT_EQ(GameCanvas::savedUnused, 0);
    EXPECT_EQ(GameCanvas::highestLevel, -1);
    EXPECT_EQ(GameCanvas::highestLevelFirst, -1);
    EXPECT_EQ(GameCanvas::highestLevelSecond, -1);
    EXPECT_EQ(GameCanvas::goalType, 0);
    EXPECT_EQ(GameCanvas::levelStartScore, 0);
    EXPECT_EQ(GameCanvas::levelStartResult, 0);
    EXPECT_EQ(GameCanvas::levelStartTime, 0);
    EXPECT_EQ(GameCanvas::continueAvailable, 0);
    EXPECT_EQ(GameCanvas::score, 0);
    EXPECT_EQ(GameCanvas::levelScores->data[0], 0);
    EXPECT_EQ(nameAt(3), "PLAYER");
    EXPECT_EQ(GameCanvas::currentMenu, GameCanvas::mainMenu);
    EXPECT_EQ(GameCanvas::mainMenu->current, GameCanvas::mainMenu)
        << "the main menu is its own current submenu";
    EXPECT_EQ(GameCanvas::mainMenu->options, GameCanvas::DEFAULT_FEATURES | GameCanvas::options);
    EXPECT_FALSE(GameCanvas::runInProgress);
    EXPECT_TRUE(GameCanvas::redrawBackground);
    EXPECT_EQ(text(GameCanvas::playerName), "ANNA");
    EXPECT_EQ(GameCanvas::musicVolume, 200);
    EXPECT_EQ(GameCanvas::sfxVolume, 17);
    // The reset changes memory only: the file keeps the old progress and the language "de" until a
    // later save.
    EXPECT_EQ(folders.prefs(), stored);
}
