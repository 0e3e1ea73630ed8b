// Speech through espeak-ng and the mixer on SDL's silent driver, and the seam.
#include "platform/media/Speech.h"
#include "platform/media/SpeechVoice.h"
#include "support/DebugLogCapture.h"
#include "support/RecordingSpeech.h"
#include "support/TestRuntime.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Polls every 10 ms by sleeping, and returns false once more than ms have passed. No Qt events are
// processed while it waits, so only state that changes without this thread's event loop can end
// the wait early.
bool WaitUntil(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace

// The recorder sees both calls in order. An interrupting call is recorded with a leading "!", as
// "!one" shows.
TEST(Speech, AnInstalledBackendReceivesEveryCall)
{
    RecordingSpeech recorder;
    System::Speak("one", true);
    System::Speak("two");
    EXPECT_EQ(recorder.Said, QStringList({"!one", "two"}));
}

// Speaking must return within 200 ms even for a long line. The voice must then turn busy within
// 500 ms, which proves the line really started. An interrupting "Stop." must leave the voice idle
// within 5 s, far short of the long line's own length.
TEST(Speech, SpeakingReturnsAtOnceAndAnInterruptCutsTheLongLineShort)
{
    EnsureTestRuntime();
    SpeechVoice& voice = SpeechVoice::Instance();
    // Skipped rather than failed when espeak-ng has no voice, since the rest of the test needs
    // real audio.
    if (!voice.Available()) GTEST_SKIP() << "no espeak-ng voice on this machine";
    const QString longLine =
        QString("This line goes on and on, far longer than anyone would wait for it. ").repeated(6);
    QElapsedTimer clock;
    clock.start();
    System::Speak(longLine, true);
    EXPECT_LT(clock.elapsed(), 200);
    ASSERT_TRUE(WaitUntil([&] { return voice.Busy(); }, 500));
    System::Speak("Stop.", true);
    // The long line alone would take half a minute to hear.
    EXPECT_TRUE(WaitUntil([&] { return !voice.Busy(); }, 5000));
}

// Runs in a child process, so the changed ESPEAK_DATA_PATH and the voice's state reach no other
// test. The exit code is 9 if the voice is busy, and otherwise the number of notes logged.
// Expecting exit code 1 means two spoken calls produced exactly one note and no sound.
TEST(SpeechDeathTest, WithoutAVoiceSpeakingDoesNothingAndSaysSoOnce)
{
    EXPECT_EXIT(
        {
            QTemporaryDir empty; // a voice folder without voices
            setenv("ESPEAK_DATA_PATH", qPrintable(empty.path()), 1);
            int notes = 0;
            System::SetDebugLogSink([&](const QString& line) {
                // Only lines starting with this prefix are counted, so other debug output does not
                // change the exit code.
                if (line.startsWith("Speech: no voice")) ++notes;
            });
            System::Speak("first", true);
            System::Speak("second", true);
            std::_Exit(SpeechVoice::Instance().Busy() ? 9 : notes);
        },
        ::testing::ExitedWithCode(1), "");
}
