// Music and sounds through the real mixer, on SDL's silent driver.
#include "platform/gui/Window.h"
#include "platform/media/AudioFiles.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/Movie.h"
#include "platform/media/MoviePlayer.h"
#include "platform/media/Sound.h"
#include "platform/runtime/Exceptions.h"
#include "support/TestRuntime.h"

#include <QTemporaryDir>
#include <QThread>

#include <vector>

#include <gtest/gtest.h>

namespace {

class Audio : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureTestRuntime();
        ASSERT_TRUE(mDir.isValid());
        ASSERT_TRUE(AudioMixer::Instance().Open());
    }
    QString Path(const QString& name) const { return mDir.filePath(name); }
    QTemporaryDir mDir;
};

void Wait(int ms)
{
    ProcessEventsUntil([] { return false; }, ms);
}

} // namespace

TEST_F(Audio, FilesThatCannotBeDecodedAreUnreadable)
{
    AudioFiles::WriteText(Path("empty.mp3"), "");
    AudioFiles::WriteText(Path("text.mp3"), "this is not music at all, only a few words\n");
    AudioFiles::WriteText(Path("text.wav"), "RIFF but nothing after it");
    QDir().mkpath(Path("folder.mp3"));
    struct Case {
        const char* name;
        bool music;
    } cases[] = {{"missing.mp3", true},  {"empty.mp3", true}, {"text.mp3", true},  {"folder.mp3", true},
                 {"missing.wav", false}, {"text.wav", false}, {"empty.mp3", false}};
    for (const Case& c : cases) {
        if (c.music)
            EXPECT_THROW(Movie::Open(Path(c.name)), IOException) << c.name;
        else
            EXPECT_THROW(Sound::Open(Path(c.name)), IOException) << c.name;
    }
}

TEST_F(Audio, ARepeatingTrackPlaysOnPastItsEndUntilStopped)
{
    AudioFiles::WriteSilentMp3(Path("short.mp3"), 4); // about a tenth of a second
    Window owner;
    MoviePlayer looping(&owner), once(&owner);
    looping.SetAutoRepeat(true);
    looping.SetMovie(Movie::Open(Path("short.mp3")));
    looping.Play();
    Wait(400);
    EXPECT_TRUE(looping.IsPlaying());
    looping.Stop();
    EXPECT_FALSE(looping.IsPlaying());

    once.SetMovie(Movie::Open(Path("short.mp3")));
    once.Play();
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_TRUE(ProcessEventsUntil([&] { return !once.IsPlaying(); }, 2000));
}

TEST_F(Audio, OnePlayersTrackReplacesAnothersAndOnlyItsOwnerStopsIt)
{
    AudioFiles::WriteSilentMp3(Path("a.mp3"), 40);
    AudioFiles::WriteSilentMp3(Path("b.mp3"), 40);
    Window owner;
    MoviePlayer first(&owner), second(&owner);
    first.SetAutoRepeat(true);
    second.SetAutoRepeat(true);
    first.SetMovie(Movie::Open(Path("a.mp3")));
    first.Play();
    second.SetMovie(Movie::Open(Path("b.mp3")));
    second.Play();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
    second.SetMovie(nullptr);
    EXPECT_FALSE(second.IsPlaying());
}

TEST_F(Audio, SoundsPlayTogetherAndOutliveTheirObjects)
{
    AudioFiles::WriteToneWav(Path("1.wav"), 2500);
    const int before = AudioMixer::Instance().SoundsPlaying();
    // All are decoded before the first starts, so how long opening takes on a
    // busy machine cannot let the first end before the last has started.
    std::vector<SoundPtr> sounds;
    for (int i = 0; i < 24; ++i) sounds.push_back(Sound::Open(Path("1.wav")));
    // More sounds than the mixer starts with channels: none may be cut off,
    // and each plays on once its object is gone.
    for (SoundPtr& sound : sounds) {
        sound->Play();
        sound.reset();
    }
    EXPECT_EQ(AudioMixer::Instance().SoundsPlaying(), before + 24);
    EXPECT_TRUE(ProcessEventsUntil([] { return AudioMixer::Instance().SoundsPlaying() == 0; }, 10000));
}
