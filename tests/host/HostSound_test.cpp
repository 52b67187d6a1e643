#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "FileLooks.h"
#include "host/HostSound.h"
#include "host/HostState.h"
#include "io/ResourceRoot.h"
#include "support/GuardedPipe.h"
#include "support/TempFolder.h"
#include "support/WithoutFileRights.h"

namespace {

// Tests with the mixer run on SDL's dummy audio driver, so they need no sound card.
class SoundSlotsAudio : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void TearDown() override
    {
        closeSoundSlots();
        SDL_Quit();
    }

    // The name the game would pass: the file's stem with the game's own extension.
    static std::string soundName(const char* stem, const char* extension = ".wav")
    {
        const char* data = std::getenv("PELLUMO_TEST_DATA");
        return std::string(data != nullptr ? data : "tests/data") + "/sound/" + stem + extension;
    }
};

TEST_F(SoundSlotsAudio, EverySlotFunctionWaitsForTheFirstLoad)
{
    playSoundSlot(0, 0);
    stopSoundSlot(0);
    freeSoundSlot(0);
    setSoundSlotVolume(0, 100);
    playSoundSlot(MUSIC_SLOT, -1);
    setSoundSlotVolume(MUSIC_SLOT, 100);
    pauseAudio();
    resumeAudio();
    EXPECT_EQ(audioOpen, 0);
    EXPECT_EQ(soundChannels[0], -1);
    EXPECT_EQ(soundChannels[1], 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// A device that cannot be opened after an earlier open and close leaves every slot function
// without a mixer call (the mixer's channels of the first open are freed), and the close frees
// what was loaded; the next load after the close tries the device again.
TEST_F(SoundSlotsAudio, ADeviceThatFailsAfterAnEarlierCloseLeavesTheSlotsClosed)
{
    ASSERT_EQ(loadSoundSlot(soundName("beep").c_str(), 0), 0);
    playSoundSlot(0, -1);
    closeSoundSlots();

    setenv("SDL_AUDIODRIVER", "pellumo-missing-driver", 1);
    // The line that says so is told once a process, by whichever test comes first.
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadSoundSlot(soundName("beep").c_str(), 0), -1);
    loadSoundSlot(soundName("tune").c_str(), MUSIC_SLOT);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(audioOpen, 0);
    playSoundSlot(0, -1);
    playSoundSlot(MUSIC_SLOT, -1);
    stopSoundSlot(0);
    setSoundSlotVolume(0, 100);
    pauseAudio();
    resumeAudio();
    freeSoundSlot(0);
    closeSoundSlots();
    EXPECT_EQ(audioOpen, 0);
    EXPECT_EQ(musicTrack, nullptr);

    // SDL keeps its failed audio start until it quits.
    SDL_Quit();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(loadSoundSlot(soundName("beep").c_str(), 0), 0);
    EXPECT_EQ(audioOpen, 1);
}

TEST_F(SoundSlotsAudio, FirstLoadOpensTheDeviceAndLoadsTheOggFile)
{
    const std::string name = soundName("beep");
    ASSERT_EQ(loadSoundSlot(name.c_str(), 2), 0);
    EXPECT_EQ(audioOpen, 1);
    EXPECT_NE(soundChunks[2], nullptr);
    EXPECT_EQ(mixerFrequency, 44100);
    EXPECT_EQ(mixerFormat, AUDIO_S16LSB);
    EXPECT_EQ(mixerChannels, 2);
    // The caller's name is not changed.
    EXPECT_EQ(name, soundName("beep"));
}

TEST_F(SoundSlotsAudio, PlayRemembersTheChannelAndStopHaltsIt)
{
    ASSERT_EQ(loadSoundSlot(soundName("beep").c_str(), 0), 0);
    ASSERT_EQ(loadSoundSlot(soundName("tune", ".m4a").c_str(), 1), 0);
    playSoundSlot(0, -1);
    playSoundSlot(1, -1);
    ASSERT_GE(soundChannels[0], 0);
    ASSERT_GE(soundChannels[1], 0);
    EXPECT_NE(soundChannels[0], soundChannels[1]);
    EXPECT_TRUE(Mix_Playing(soundChannels[0]));

    stopSoundSlot(0);
    EXPECT_FALSE(Mix_Playing(soundChannels[0]));
    EXPECT_TRUE(Mix_Playing(soundChannels[1]));
}

TEST_F(SoundSlotsAudio, AnEffectThatCannotBeLoadedLeavesTheSlotEmpty)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadSoundSlot(soundName("missing").c_str(), 4), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(soundChunks[4], nullptr);
    soundChannels[4] = 3;
    playSoundSlot(4, 0);
    EXPECT_EQ(soundChannels[4], -1);
}

// An effect that is a pipe is refused before it is read, as a missing one.
TEST_F(SoundSlotsAudio, AnEffectThatIsAPipeIsNotWaitedFor)
{
    TempFolder folder;
    GuardedPipe pipe(folder / "pipe.ogg");
    EXPECT_EQ(loadSoundSlot((folder / "pipe.wav").c_str(), 4), -1);
    EXPECT_EQ(soundChunks[4], nullptr);
    EXPECT_FALSE(pipe.released()) << "the effect waited on the pipe";
}

// Effects and music are judged on the file they read: a pipe put in the file's place right
// after its look is refused as one there from the start, not waited on.
TEST_F(SoundSlotsAudio, APipePutInItsPlaceAfterItsLookIsNotWaitedFor)
{
    TempFolder folder;
    const std::string path = folder / "swapped.ogg";
    for (const int slot : { 4, MUSIC_SLOT }) {
        SCOPED_TRACE(slot);
        std::filesystem::remove(path);
        std::filesystem::copy_file(soundName("beep", ".ogg"), path);
        std::unique_ptr<GuardedPipe> pipe;
        afterNextLook(path, [&] {
            std::filesystem::remove(path);
            pipe = std::make_unique<GuardedPipe>(path);
        });
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadSoundSlot((folder / "swapped.wav").c_str(), slot), -1);
        const std::string told = testing::internal::GetCapturedStderr();
        ASSERT_NE(pipe, nullptr) << "the sound was not looked at";
        EXPECT_FALSE(pipe->released()) << "the sound waited on the pipe";
        EXPECT_EQ(told,
            slot == MUSIC_SLOT ? path + ": it is not a regular file; the game plays without music\n" : "");
    }
}

// The music reads its file while it plays and closes it when it is freed or replaced; a load
// that fails, and an effect's load, close it at once.
TEST_F(SoundSlotsAudio, EachSoundFileIsClosedWithItsSound)
{
    const auto openFiles
        = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    TempFolder folder;
    const std::string text = folder.write("text.ogg", "not music\n");
    // The device is open before the count.
    ASSERT_EQ(loadSoundSlot(soundName("beep").c_str(), 0), 0);
    const auto before = openFiles();

    ASSERT_EQ(loadSoundSlot(soundName("tune").c_str(), MUSIC_SLOT), 0);
    playSoundSlot(MUSIC_SLOT, -1);
    EXPECT_EQ(openFiles(), before + 1) << "the music keeps its file";
    ASSERT_EQ(loadSoundSlot(soundName("beep").c_str(), MUSIC_SLOT), 0);
    playSoundSlot(MUSIC_SLOT, -1);
    EXPECT_EQ(openFiles(), before + 1) << "the music replaced kept its file";
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadSoundSlot((folder / "text.wav").c_str(), MUSIC_SLOT), -1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(openFiles(), before) << "a music that failed kept its file";
    ASSERT_EQ(loadSoundSlot(soundName("tune").c_str(), 2), 0);
    EXPECT_EQ(openFiles(), before) << "an effect kept its file";
    ASSERT_EQ(loadSoundSlot(soundName("tune").c_str(), MUSIC_SLOT), 0);
    closeSoundSlots();
    EXPECT_LE(openFiles(), before) << "the slots closed kept a file";
}

TEST_F(SoundSlotsAudio, FreeEmptiesAnEffectSlotButNotTheMusic)
{
    ASSERT_EQ(loadSoundSlot(soundName("beep").c_str(), 5), 0);
    ASSERT_EQ(loadSoundSlot(soundName("tune").c_str(), MUSIC_SLOT), 0);
    freeSoundSlot(5);
    freeSoundSlot(MUSIC_SLOT);
    EXPECT_EQ(soundChunks[5], nullptr);
    EXPECT_NE(musicTrack, nullptr);
    playSoundSlot(5, 0);
    EXPECT_EQ(soundChannels[5], -1);
}

TEST_F(SoundSlotsAudio, LoadingASlotAgainReplacesItsSound)
{
    // The sanitizer build's leak check would report the first sounds if they were kept.
    ASSERT_EQ(loadSoundSlot(soundName("beep").c_str(), 6), 0);
    ASSERT_EQ(loadSoundSlot(soundName("tune").c_str(), MUSIC_SLOT), 0);
    playSoundSlot(MUSIC_SLOT, -1);
    ASSERT_EQ(loadSoundSlot(soundName("tune").c_str(), 6), 0);
    ASSERT_EQ(loadSoundSlot(soundName("beep").c_str(), MUSIC_SLOT), 0);
    EXPECT_NE(soundChunks[6], nullptr);
    EXPECT_NE(musicTrack, nullptr);
    playSoundSlot(MUSIC_SLOT, -1);
    EXPECT_TRUE(Mix_PlayingMusic());
}

// Music that does not load is one line "name: what is wrong" with the ogg name and the reason in
// words, told once however often it is asked for; nothing plays.
TEST_F(SoundSlotsAudio, MusicThatCannotBeLoadedIsToldOnceWithTheOggName)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "folder.ogg");
    std::FILE* text = std::fopen((folder / "text.ogg").c_str(), "w");
    ASSERT_NE(text, nullptr);
    std::fputs("not music\n", text);
    std::fclose(text);
    GuardedPipe pipe(folder / "pipe.ogg");
    std::filesystem::create_symlink("/dev/zero", folder / "device.ogg");
    std::filesystem::copy_file(soundName("tune", ".ogg"), folder / "locked.ogg");
    std::filesystem::permissions(folder / "locked.ogg", std::filesystem::perms::none);
    folder.write("plain", "a file in place of a folder");
    struct Case {
        const char* stem;
        std::string fault;
    };
    const Case cases[] = {
        { "missing", "the file is missing" },
        { "folder", "it is a folder, not a file" },
        { "text", "the file cannot be played as music" },
        { "pipe", "it is not a regular file" },
        { "device", "it is not a regular file" },
        { "locked", "there is no permission to read it" },
        { "plain/inside", folder / "plain is a file, not a folder" },
    };
    for (const Case& c : cases) {
        const std::string name = folder / (std::string(c.stem) + ".m4a");
        const std::string told = folder / (std::string(c.stem) + ".ogg");
        testing::internal::CaptureStderr();
        {
            const WithoutFileRights asAUser;
            EXPECT_EQ(loadSoundSlot(name.c_str(), MUSIC_SLOT), -1);
            EXPECT_EQ(loadSoundSlot(name.c_str(), MUSIC_SLOT), -1);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
            told + ": " + c.fault + "; the game plays without music\n");
        EXPECT_EQ(musicTrack, nullptr);
        playSoundSlot(MUSIC_SLOT, -1);
        EXPECT_FALSE(Mix_PlayingMusic());
    }
    EXPECT_FALSE(pipe.released()) << "the music waited on the pipe";
    // A control character of the name is shown as \xNN.
    const std::string escaped = folder / "escape\x1b.m4a";
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadSoundSlot(escaped.c_str(), MUSIC_SLOT), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        folder / "escape\\x1B.ogg: the file is missing; the game plays without music\n");
}

TEST_F(SoundSlotsAudio, RelativeNamesAreFoundBesideTheProgramWhateverTheCurrentFolder)
{
    // A sound of our own under res/ of a resource root in a temporary folder (never the
    // source tree's res/), loaded from another folder.
    TempFolder folder;
    const std::string previousRoot = qcl::io::resourceRoot();
    qcl::io::setResourceRoot(folder.path);
    const std::string soundFolder = folder / "res/sfx";
    const std::string copy = soundFolder + "/slot-test-" + std::to_string(getpid()) + ".ogg";
    std::filesystem::create_directories(soundFolder);
    std::filesystem::copy_file(
        soundName("beep", ".ogg"), copy, std::filesystem::copy_options::overwrite_existing);
    char previous[4096] = {};
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(chdir("/"), 0);
    const std::string relative = "res/sfx/slot-test-" + std::to_string(getpid()) + ".wav";
    EXPECT_EQ(loadSoundSlot(relative.c_str(), 1), 0);
    EXPECT_NE(soundChunks[1], nullptr);
    // A missing one is named as the game gave it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadSoundSlot("res/music/none.m4a", MUSIC_SLOT), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "res/music/none.ogg: the file is missing; the game plays without music\n");
    // So is a file on its way that the words name.
    folder.write("res/plain", "a file in place of a folder");
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadSoundSlot("res/plain/none.m4a", MUSIC_SLOT), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "res/plain/none.ogg: res/plain is a file, not a folder; the game plays without music\n");
    EXPECT_EQ(chdir(previous), 0);
    qcl::io::setResourceRoot(previousRoot);
}

// Without a sound device one line says so; the audio libraries' own messages stay unseen.
TEST(SoundSlotsDeathTest, MissingDeviceIsOneLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "alsa", 1);
            setenv("AUDIODEV", "pellumo-missing-device", 1);
            SDL_Init(SDL_INIT_NOPARACHUTE);
            startAudio();
            loadSoundSlot("res/sfx/none.wav", 1);
            std::fflush(stderr);
            _exit(0);
        },
        testing::ExitedWithCode(0), "^No sound device \\([^\n]*\\): the game plays without sound\\.\n$");
}

TEST_F(SoundSlotsAudio, MusicPlaysStopsPausesAndResumes)
{
    ASSERT_EQ(loadSoundSlot(soundName("tune", ".m4a").c_str(), MUSIC_SLOT), 0);
    ASSERT_EQ(loadSoundSlot(soundName("beep").c_str(), 0), 0);
    playSoundSlot(MUSIC_SLOT, -1);
    playSoundSlot(0, -1);
    EXPECT_TRUE(Mix_PlayingMusic());

    pauseAudio();
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_TRUE(Mix_Paused(soundChannels[0]));
    resumeAudio();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_FALSE(Mix_Paused(soundChannels[0]));

    stopSoundSlot(MUSIC_SLOT);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(Mix_Playing(soundChannels[0]));
}

TEST_F(SoundSlotsAudio, VolumesScaleFrom255ToTheMixersRange)
{
    ASSERT_EQ(loadSoundSlot(soundName("tune").c_str(), MUSIC_SLOT), 0);
    const struct {
        int volume;
        int mixerVolume;
    } cases[] = { { 255, 128 }, { 254, 127 }, { 128, 64 }, { 1, 0 }, { 0, 0 } };
    for (const auto& c : cases) {
        setSoundSlotVolume(MUSIC_SLOT, c.volume);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixerVolume) << c.volume;
    }
}

TEST_F(SoundSlotsAudio, AnEffectsVolumeReachesEveryChannelPlayingIt)
{
    ASSERT_EQ(loadSoundSlot(soundName("beep").c_str(), 3), 0);
    ASSERT_EQ(loadSoundSlot(soundName("beep").c_str(), 4), 0);
    playSoundSlot(3, -1);
    const int firstChannel = soundChannels[3];
    playSoundSlot(3, -1);
    ASSERT_NE(firstChannel, soundChannels[3]);

    setSoundSlotVolume(3, 128);
    ASSERT_EQ(Mix_GetChunk(firstChannel), soundChunks[3]);
    ASSERT_EQ(Mix_GetChunk(soundChannels[3]), soundChunks[3]);
    EXPECT_EQ(Mix_VolumeChunk(soundChunks[3], -1), 64);
    // Other slots and the channels' own volumes keep theirs.
    EXPECT_EQ(Mix_VolumeChunk(soundChunks[4], -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(firstChannel, -1), MIX_MAX_VOLUME);
}

TEST_F(SoundSlotsAudio, SlotsOutsideTheRangeAreRefused)
{
    const std::string name = soundName("beep");
    for (int slot : { -1, SOUND_SLOT_COUNT, 1000 }) {
        EXPECT_EQ(loadSoundSlot(name.c_str(), slot), -1) << slot;
        EXPECT_EQ(audioOpen, 0) << slot;
    }
    ASSERT_EQ(loadSoundSlot(name.c_str(), 0), 0);
    for (int slot : { -1, SOUND_SLOT_COUNT, 1000 }) {
        playSoundSlot(slot, 0);
        stopSoundSlot(slot);
        freeSoundSlot(slot);
        setSoundSlotVolume(slot, 10);
    }
    EXPECT_NE(soundChunks[0], nullptr);
}

TEST_F(SoundSlotsAudio, NamesThatCannotTakeTheOggEndingAreRefused)
{
    const std::string tooLong(MAX_SOUND_PATH + 1, 'a');
    for (const char* name : { "", "ab", tooLong.c_str() })
        EXPECT_EQ(loadSoundSlot(name, 1), -1) << name;
    EXPECT_EQ(loadSoundSlot(nullptr, 1), -1);
    EXPECT_EQ(audioOpen, 0);

    // The longest accepted name reaches the loader (and is simply not found).
    const std::string longest = "/" + std::string(MAX_SOUND_PATH - 1, 'a');
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadSoundSlot(longest.c_str(), MUSIC_SLOT), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        longest.substr(0, MAX_SOUND_PATH - 3) + "ogg: the file is missing; the game plays without music\n");
}

} // namespace
