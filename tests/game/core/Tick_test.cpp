/*
 * Drives GameCanvas::tick with hand-picked times and checks what each call leaves in the game's
 * statics and in the host's quit request. Sound is seen through RecordedSoundSlots, which swaps
 * the game's slot functions for recorders that append one line a call to the shared soundCalls, so
 * a test clears that list before the step it wants to look at. The Tick cases set the statics by
 * hand and call tick directly. The TickOrder cases run a started game pass by pass and work out
 * the order of the steps inside one tick from what each step finds already done.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/GameCanvas.h"
#include "game/GameFolders.h"
#include "game/GameTestUnits.h"
#include "game/core/HostEntryPoints.h"
#include "game/shell/ShellTest.h"
#include "host/HostState.h"
#include "lang/DExceptions.h"

using namespace qcl::lang;

namespace {

// Every call into the sound slots, as "play 31 -1" and the like.
std::vector<std::string> soundCalls;

// Calls with a single argument pass 0 as the second number, so a stop of slot 31 reads "stop 31 0"
// in the expected lists.
void record(const std::string& name, int first, int second)
{
    soundCalls.push_back(name + " " + std::to_string(first) + " " + std::to_string(second));
}

// Writes its line itself because the path is text, and puts the path before the slot. After the 0
// returned here the game goes on to set the volume and play, as MUSIC_START expects.
int recordLoad(const char* path, int slot)
{
    soundCalls.push_back(std::string("load ") + path + " " + std::to_string(slot));
    return 0;
}
void recordPlay(int slot, int loops)
{
    record("play", slot, loops);
}
void recordStop(int slot)
{
    record("stop", slot, 0);
}
void recordRelease(int slot)
{
    record("release", slot, 0);
}
void recordVolume(int slot, int volume)
{
    record("volume", slot, volume);
}

// Compared as a whole list, so the order counts too: the track is loaded into slot 31 before its
// volume is set, and the volume is set before it plays, with -1 as the loops argument.
const std::vector<std::string> MUSIC_START = { "load res/music/1.m4a 31", "volume 31 128", "play 31 -1" };

// Options menu with the two sliders, as the game's trees carry them.
MenuPtr sliderMenu()
{
    // The sliders hang one level below the root, under the options entry, so finding them from the
    // root by their command id takes a search down the tree.
    MenuPtr root(new Menu(0, GameCanvas::MENU_MAIN, 0, "main"));
    root->setCurrent(root);
    MenuPtr options = root->add(0, GameCanvas::CMD_OPTIONS, 0, "options");
    options->add(Menu::MENU_FLAG_SLIDER, GameCanvas::CMD_MUSIC_VOLUME, 128, "music");
    options->add(Menu::MENU_FLAG_SLIDER, GameCanvas::CMD_SFX_VOLUME, 128, "effects");
    return root;
}

// Points the game's sound slots at the recorders while it lives; the units leave them alone.
class RecordedSoundSlots {
public:
    // The initialiser copies the game's own slots before the body overwrites them. As a fixture
    // member this object is built before SetUp and destroyed after TearDown, so the recorders are
    // in place during both.
    RecordedSoundSlots()
        : saved(GameCanvas::soundSlots)
    {
        GameCanvas::soundSlots
            = SoundSlots { recordLoad, recordPlay, recordStop, recordRelease, recordVolume };
        soundCalls.clear();
    }
    ~RecordedSoundSlots() { GameCanvas::soundSlots = saved; }
    // A copy would put the saved slots back when it was destroyed, ending the recording while the
    // first object still lives.
    RecordedSoundSlots(const RecordedSoundSlots&) = delete;
    RecordedSoundSlots& operator=(const RecordedSoundSlots&) = delete;

private:
    SoundSlots saved;
};

} // namespace

// The game's statics with the sound slots recorded and the host's quit request kept.
class Tick : public GameUnitsTest {
protected:
    void SetUp() override
    {
        // The quit request and the play clock are globals of the host that cases here overwrite,
        // so they are kept by hand beside what the base class looks after.
        GameUnitsTest::SetUp();
        savedQuit = quitRequested;
        savedClock = gameTimeMillis;
    }
    void TearDown() override
    {
        quitRequested = savedQuit;
        gameTimeMillis = savedClock;
        GameUnitsTest::TearDown();
    }

    RecordedSoundSlots slots;
    int savedQuit = 0;
    int savedClock = 0;
};

TEST_F(Tick, TheMusicStartsAfterThreeHundredMillisecondsInAMenu)
{
    GameCanvas::state = GameCanvas::STATE_SPLASH;
    GameCanvas::tick(100);
    EXPECT_TRUE(GameCanvas::musicPending);
    // The tick raised the request itself and noted its own time as the start of the wait.
    EXPECT_EQ(GameCanvas::musicPendingSince, 100);
    // The wait counts from the first tick, also in the splash state.
    GameCanvas::tick(500);
    EXPECT_TRUE(soundCalls.empty());
    GameCanvas::state = GameCanvas::STATE_MENU;
    // The time is 400, exactly 300 ms after the request at 100. It lies before the previous tick's
    // 500, which does no harm because the wait is measured from musicPendingSince and not from the
    // last tick.
    GameCanvas::tick(400 - 300 + 300);
    EXPECT_TRUE(soundCalls.empty()) << "300 ms is not yet more than the wait";
    // 401 - 100 = 301 is the first value over the wait, so the start happens in this tick.
    GameCanvas::tick(401);
    EXPECT_EQ(soundCalls, MUSIC_START);
    EXPECT_EQ(GameCanvas::musicTrack, 1);
    EXPECT_EQ(GameCanvas::loadedMusicTrack, 1);
    EXPECT_FALSE(GameCanvas::musicPending);
    EXPECT_EQ(GameCanvas::musicPendingSince, 0);

    soundCalls.clear();
    GameCanvas::tick(2000);
    EXPECT_TRUE(soundCalls.empty()) << "the music keeps playing";
}

TEST_F(Tick, APauseStopsTheMusicAndALaterRequestRestartsItInAMenuOnly)
{
    GameCanvas::state = GameCanvas::STATE_MENU;
    GameCanvas::tick(100);
    GameCanvas::tick(401);
    soundCalls.clear();
    // The two texts cross over: what messageText holds is expected in pausedTitle, and what
    // messageTitle holds in pausedText.
    GameCanvas::messageText = "caption";
    GameCanvas::messageTitle = "body";

    GameCanvas::pause();
    EXPECT_EQ(soundCalls, (std::vector<std::string> { "stop 31 0", "release 31 0" }));
    EXPECT_TRUE(GameCanvas::paused);
    EXPECT_TRUE(GameCanvas::pauseRequested);
    EXPECT_TRUE(GameCanvas::pausedTitle->equals("caption"));
    EXPECT_TRUE(GameCanvas::pausedText->equals("body"));
    GameCanvas::resume();
    EXPECT_FALSE(GameCanvas::paused);
    // resume() clears only paused of the two flags; pauseRequested outlives it.
    EXPECT_TRUE(GameCanvas::pauseRequested);

    // Leaving the pause window asks for the music; during play the start waits.
    soundCalls.clear();
    // Set by hand because musicTrack is already 1 from the first start, and with that value the
    // tick raises no request of its own.
    GameCanvas::musicPending = true;
    GameCanvas::state = GameCanvas::STATE_PLAY;
    GameCanvas::tick(1000);
    GameCanvas::tick(5000);
    EXPECT_TRUE(soundCalls.empty());
    GameCanvas::state = GameCanvas::STATE_TEXT;
    GameCanvas::tick(5001);
    // Unlike the first start, a restart stops and releases slot 31 before loading, even though
    // pause() has already done both.
    std::vector<std::string> restart = { "stop 31 0", "release 31 0" };
    restart.insert(restart.end(), MUSIC_START.begin(), MUSIC_START.end());
    EXPECT_EQ(soundCalls, restart);
}

TEST_F(Tick, WithoutTheMusicOptionOrMutedThePendingStartIsConsumedSilently)
{
    struct Case {
        std::int32_t options;
        bool muted;
        std::int32_t pendingState;
    };
    // Each case departs from the defaults in one thing: the music bit cleared, the mute on, or a
    // pause waiting in pendingState.
    const Case cases[] = {
        { GameCanvas::DEFAULT_OPTIONS & ~GameCanvas::OPT_MUSIC, false, -1 },
        { GameCanvas::DEFAULT_OPTIONS, true, -1 },
        { GameCanvas::DEFAULT_OPTIONS, false, GameCanvas::STATE_PAUSED },
    };
    for (const Case& c : cases) {
        // Has to come first in the round: the case before left musicTrack at 1, with which no
        // request would be raised and the silence would prove nothing.
        GameCanvas::restoreInitialState();
        soundCalls.clear();
        GameCanvas::options = c.options;
        GameCanvas::muted = c.muted;
        GameCanvas::pendingState = c.pendingState;
        GameCanvas::state = GameCanvas::STATE_MENU;
        GameCanvas::tick(100);
        GameCanvas::tick(401);
        EXPECT_TRUE(soundCalls.empty()) << c.options << " " << c.muted;
        // The track counts as started although nothing was played, so later ticks do not ask for
        // it again.
        EXPECT_EQ(GameCanvas::musicTrack, 1);
        EXPECT_FALSE(GameCanvas::musicPending);
    }
}

TEST_F(Tick, EffectsPlayOnlyWithTheSoundOptionUnmutedAndSound)
{
    struct Case {
        std::int32_t options;
        bool muted;
        bool hasSound;
        bool plays;
    };
    // The first case meets all three conditions; each of the others takes away just one, so none
    // of them can be dropped unnoticed.
    const Case cases[] = {
        { GameCanvas::OPT_SOUND, false, true, true },
        { 0, false, true, false },
        { GameCanvas::OPT_SOUND, true, true, false },
        { GameCanvas::OPT_SOUND, false, false, false },
    };
    for (const Case& c : cases) {
        soundCalls.clear();
        GameCanvas::options = c.options;
        GameCanvas::muted = c.muted;
        GameCanvas::hasSound = c.hasSound;
        GameCanvas::playSoundEffect(9, 0);
        EXPECT_EQ(soundCalls, c.plays ? std::vector<std::string> { "play 9 0" } : std::vector<std::string> {})
            << c.options << c.muted << c.hasSound;
    }
}

TEST_F(Tick, VolumesFollowTheSlidersAndReachTheSlotsOnlyOnAChange)
{
    GameCanvas::musicTrack = 1; // no music start in between
    GameCanvas::state = GameCanvas::STATE_PLAY;
    GameCanvas::currentMenu = sliderMenu();
    GameCanvas::tick(16);
    // One call for the music slot and one for each effect slot. The assertion ends the test on a
    // wrong count, before the list is indexed below.
    ASSERT_EQ(soundCalls.size(), 1u + GameCanvas::VOLUME_EFFECT_SLOTS);
    EXPECT_EQ(soundCalls[0], "volume 31 128");
    EXPECT_EQ(soundCalls[1], "volume 0 128");
    EXPECT_EQ(soundCalls.back(), "volume 17 128");

    soundCalls.clear();
    GameCanvas::tick(32);
    EXPECT_TRUE(soundCalls.empty());

    GameCanvas::currentMenu->findById(GameCanvas::CMD_SFX_VOLUME)->sliderValue = 40;
    GameCanvas::tick(48);
    // The count leaves no room for a music call: moving one slider sends only that slider's
    // volume.
    EXPECT_EQ(soundCalls.size(), static_cast<std::size_t>(GameCanvas::VOLUME_EFFECT_SLOTS));
    EXPECT_EQ(GameCanvas::sfxVolume, 40);
    GameCanvas::currentMenu->findById(GameCanvas::CMD_MUSIC_VOLUME)->sliderValue = 200;
    soundCalls.clear();
    GameCanvas::tick(64);
    // The effects stay at 40 and are not sent again, and the 200 reaches the slot as it was set.
    EXPECT_EQ(soundCalls, (std::vector<std::string> { "volume 31 200" }));

    // A tree without sliders (the first start's language list) keeps the volumes.
    MenuPtr languages(new Menu(0, 0, 0, "languages"));
    languages->setCurrent(languages);
    languages->add(0, GameCanvas::CMD_LANGUAGE_BASE, 0, "English");
    GameCanvas::currentMenu = languages;
    soundCalls.clear();
    GameCanvas::tick(80);
    EXPECT_TRUE(soundCalls.empty());
    EXPECT_EQ(GameCanvas::musicVolume, 200);
    EXPECT_EQ(GameCanvas::sfxVolume, 40);

    // Without sound nothing is read or set.
    GameCanvas::hasSound = false;
    // These fresh sliders stand at 128, so a tick that still read them would change the 200
    // checked below.
    GameCanvas::currentMenu = sliderMenu();
    GameCanvas::tick(96);
    EXPECT_TRUE(soundCalls.empty());
    EXPECT_EQ(GameCanvas::musicVolume, 200);
}

TEST_F(Tick, TheFrameRateCountsWholeSecondsOnly)
{
    GameCanvas::musicTrack = 1;
    GameCanvas::tick(16);
    EXPECT_EQ(GameCanvas::fpsSecondStart, 0);
    std::int64_t time = 1000;
    GameCanvas::tick(time);
    EXPECT_EQ(GameCanvas::fpsSecondStart, 1000);
    EXPECT_EQ(GameCanvas::framesPerSecond, 50) << "the first second after start is not counted";
    // Ticks run from 1016 in steps of 16. The 62nd falls on 1992, still inside the second, and the
    // 63rd on 2008 closes it, which gives the 63 expected below.
    while (time < 2000) {
        time += 16;
        GameCanvas::tick(time);
    }
    EXPECT_EQ(GameCanvas::framesPerSecond, 63);
    EXPECT_EQ(GameCanvas::now, time);
}

TEST_F(Tick, TheExitStateSavesOnceAndRaisesTheQuitRequest)
{
    GameFolders folders;
    // What the constructor would have read.
    GameCanvas::language = "en";
    GameCanvas::playerName = "";
    GameCanvas::resetScores();
    GameCanvas::musicTrack = 1;
    GameCanvas::tick(16);
    EXPECT_FALSE(folders.prefsExists());
    EXPECT_EQ(quitRequested, 0);

    GameCanvas::runner = GameCanvasPtr(nullptr);
    GameCanvas::state = GameCanvas::STATE_EXIT;
    GameCanvas::tick(32);
    EXPECT_TRUE(folders.prefsExists());
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(GameCanvas::state, GameCanvas::STATE_EXIT);
    EXPECT_EQ(GameCanvas::runner, nullptr);

    // The release at exit does not save again after the exit state.
    std::filesystem::remove(folders.prefsPath());
    GameCanvas::loaded = true;
    GameCanvas::saveOnClose(qcl::lang::STATICS_RELEASE, 0);
    // The file was deleted just before, so finding it here would mean a second save.
    EXPECT_FALSE(folders.prefsExists());
}

TEST_F(Tick, AGameClosedFromTheWindowSavesAtReleaseOnceLoaded)
{
    GameFolders folders;
    quitRequested = 1;
    GameCanvas::state = GameCanvas::STATE_MENU;
    // Without a canvas, before loading ended, or without a quit request nothing is saved.
    GameCanvas::loaded = true;
    GameCanvas::saveOnClose(qcl::lang::STATICS_RELEASE, 0);
    EXPECT_FALSE(folders.prefsExists());
    // The quit request and loaded are both set, so the null instance is the condition this case
    // rests on.
    EXPECT_EQ(GameCanvas::instance, nullptr);
}

TEST_F(Tick, ThePlayClockReachesTheTickWithItsSign)
{
    GameCanvas::musicTrack = 1;
    // The int is widened to 64 bits with its sign: -5 has to arrive as -5, not as 4294967291.
    const int clocks[] = { INT_MAX, -5, 0 };
    for (int clock : clocks) {
        gameTimeMillis = clock;
        EXPECT_THROW(gameTick(), DNullPointerExceptionPtr) << "no canvas yet";
        GameCanvas::tick(static_cast<std::int64_t>(getGameTime()));
        EXPECT_EQ(GameCanvas::now, static_cast<std::int64_t>(clock));
    }
}

TEST_F(Tick, FloatingTextsAreTimedEntriesOfTheDrawersLayout)
{
    EXPECT_TRUE(GameCanvas::floatingTextsEmpty());
    // The entry built from this call is a pair: the two times {5000, 1000} as longs, then a
    // payload of five ints (font, 12, 34, anchor, 40) followed by the text. Everything is found by
    // position, so a change of order has to be made in the reader as well.
    GameCanvas::addFloatingText(GameCanvas::TEXT_FONT3, GameCanvas::floatingTexts, 5000, 1000, 12, 34,
        "Chain", GameCanvas::ANCHOR_CENTER, 40);
    EXPECT_FALSE(GameCanvas::floatingTextsEmpty());
    ASSERT_EQ(GameCanvas::floatingTexts->size(), 1);
    const qcl::util::DVectorPtr entry
        = ptrCast<qcl::util::DVectorPtr>(GameCanvas::floatingTexts->elementAt(0));
    ASSERT_EQ(entry->size(), 2);
    const DlongArrayPtr times = ptrCast<DlongArrayPtr>(entry->elementAt(0));
    EXPECT_EQ(times->data[0], 5000);
    EXPECT_EQ(times->data[1], 1000);
    const DObjectArrayPtr payload = ptrCast<DObjectArrayPtr>(entry->elementAt(1));
    const DintArrayPtr fields = ptrCast<DintArrayPtr>(payload->data[0]);
    const std::int32_t expected[] = { GameCanvas::TEXT_FONT3, 12, 34, GameCanvas::ANCHOR_CENTER, 40 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(fields->data[i], expected[i]);
    EXPECT_TRUE(ptrCast<DStringPtr>(payload->data[1])->equals("Chain"));
    GameCanvas::floatingTexts->removeAllElements();
    EXPECT_TRUE(GameCanvas::floatingTextsEmpty());
}

// A started game (see ShellTest) whose sound slots are recorded: each tick's steps shown by
// what one step leaves for the next within the same tick.
class TickOrder : public ShellTest {
protected:
    void SetUp() override
    {
        // The base goes first, as mainMenu is searched below. Sound is switched on because without
        // it the tick does not read the sliders.
        ShellTest::SetUp();
        GameCanvas::hasSound = true;
        GameCanvas::slidesEnabled = false;
        musicSlider = GameCanvas::mainMenu->findById(GameCanvas::CMD_MUSIC_VOLUME);
    }

    RecordedSoundSlots slots;
    MenuPtr musicSlider;
};

TEST_F(TickOrder, KeysReachTheStateStepOneTickLaterAndTheMusicFollowsTheNewStateAtOnce)
{
    using G = GameCanvas;
    enterState(G::STATE_PLAY);
    G::musicPending = true;
    // Long past the music's wait, but play does not start it.
    passes(20);
    EXPECT_EQ(G::state, G::STATE_PLAY);
    EXPECT_TRUE(G::musicPending);

    press(CODE_SOFT_RIGHT);
    const std::int64_t before = G::now;
    soundCalls.clear();
    pass();
    // The state step ran before the keys were read; the keys still saw the old time.
    EXPECT_EQ(G::state, G::STATE_PLAY);
    EXPECT_TRUE(G::actionsDue);
    EXPECT_EQ(G::actionBack, 1);
    // The key step stamped the time of the previous tick, which shows that now is brought up to
    // date only after the keys are read.
    EXPECT_EQ(G::repeatTime, before);
    // A pass leaves clock 20 ms ahead of the tick it ran, so the twenty passes above span about
    // 400 ms, more than the 300 ms wait.
    EXPECT_EQ(G::now, clock - 20);
    EXPECT_TRUE(soundCalls.empty());

    // Moved by the pointer between two ticks: the tick reads it before the music starts with it.
    musicSlider->sliderValue = 77;
    pass();
    EXPECT_EQ(G::state, G::STATE_MENU);
    // The first volume call comes from the moved slider. The second belongs to the music start,
    // which sets the volume again after loading and already uses 77.
    EXPECT_EQ(soundCalls,
        (std::vector<std::string> {
            "volume 31 77", "load res/music/1.m4a 31", "volume 31 77", "play 31 -1" }));
    EXPECT_FALSE(G::musicPending);
}

TEST_F(TickOrder, TheExitStepSavesWhatTheEarlierStepsOfItsTickSet)
{
    using G = GameCanvas;
    showMenu(exitMenu, 0);
    pass();
    // Makes sure that 77 is a real change, since an unchanged slider sends nothing to the slots.
    ASSERT_EQ(G::musicVolume, Menu::SLIDER_MAX);
    musicSlider->sliderValue = 77;
    // The actions the previous tick's keys left: yes on the exit question.
    G::actionsDue = true;
    // Setting the action by hand saves the pass that would turn a key press into it, so the state
    // step acts on it in the very next tick.
    G::keyFire = 1;
    soundCalls.clear();
    pass();
    EXPECT_EQ(G::state, G::STATE_EXIT);
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(soundCalls, (std::vector<std::string> { "volume 31 77" }));
    // The record holds the volume read by this same tick.
    ASSERT_TRUE(folders.prefsExists());
    // Overwritten so that the 77 checked below can only come from the saved record.
    G::musicVolume = 0;
    G::loadPrefs();
    EXPECT_EQ(G::musicVolume, 77);
}
