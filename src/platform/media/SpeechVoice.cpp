/*
 * Speaks text by queueing it for one worker thread, which renders each entry with espeak-ng,
 * converts the samples to the mixer's format and plays them on the mixer's speech channel. Speak
 * and the worker share the queue and the rendering and stop flags under one mutex. An interrupt
 * raises a global generation count, and the render callback, the wait before playing and the final
 * hand-off compare it with the value taken along with the text, so stale work is dropped. The
 * voice is set up on first use, and the worker is joined at exit.
 */
#include "platform/media/SpeechVoice.h"
#include "platform/runtime/ReplaceableService.h"

#include "platform/media/AudioMixer.h"
#include "platform/runtime/DebugLog.h"
#include "platform/system/detail/SignalStack.h"

#include "platform/media/detail/AudioLibraries.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

ReplaceableService<SpeechBackend> gBackend([]() -> SpeechBackend& { return SpeechVoice::Instance(); });

// The render in progress; only the worker thread calls into espeak.
struct RenderTarget {
    std::vector<short> Samples;
    std::atomic<quint64>* Generation = nullptr;
    quint64 Expected = 0;
    const bool* Stop = nullptr;
};
// Set by Render only around espeak_Synth, so Collect sees a target only while a synthesis runs on
// the worker; null otherwise.
RenderTarget* gTarget = nullptr;

// The synthesis callback appends each block of samples to the current target; answering 1 makes
// espeak abort, which happens once an interrupt or Shutdown comes after the text was taken.
int Collect(short* samples, int count, espeak_EVENT*)
{
    RenderTarget* target = gTarget;
    if (!target) return 1;
    if (target->Generation->load() != target->Expected || *target->Stop) return 1; // interrupted: abort
    if (samples && count > 0) target->Samples.insert(target->Samples.end(), samples, samples + count);
    return 0;
}

// Counts interrupts and the shutdown. Work is stale once the count differs from the value read at
// dequeue: a text taken at 3 stops at its next block when a Speak with interrupt raises it to 4.
std::atomic<quint64> gGeneration{0};

} // namespace

SpeechBackend* SetSpeechBackend(SpeechBackend* backend) { return gBackend.Replace(backend); }

void System::Speak(const QString& text, bool interrupt) { gBackend.Current().Speak(text, interrupt); }

SpeechVoice& SpeechVoice::Instance()
{
    // Created on the heap and not deleted; the atexit hook registered here stops the worker at
    // exit instead.
    static SpeechVoice* voice = [] {
        auto* created = new SpeechVoice();
        // The worker must be gone before the libraries' own clean-up runs.
        std::atexit([] { SpeechVoice::Instance().Shutdown(); });
        return created;
    }();
    return *voice;
}

SpeechVoice::~SpeechVoice() { Shutdown(); }

bool SpeechVoice::Available()
{
    // A second caller waits for the first attempt; a failed attempt is not retried.
    std::call_once(mInitOnce, [this] { mAvailable = Initialise(); });
    return mAvailable;
}

bool SpeechVoice::Initialise()
{
    auto noVoice = [](const QString& reason) {
        System::DebugLog(
            QStringLiteral("Speech: no voice is available (%1); lines are shown but not spoken.").arg(reason));
        return false;
    };
    // The mixer must be open first, since the rendered samples are converted to its format.
    if (!AudioMixer::Instance().Open()) return noVoice(QStringLiteral("no audio output"));
    if (!Espeak()) return noVoice(QStringLiteral("the speech library is missing"));
    // With synchronous output, espeak_Synth hands its samples to Collect and returns when it is
    // done; the answer is the voice's sample rate, kept for the conversion.
    const int rate = Espeak()->espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) return noVoice(QStringLiteral("the speech engine could not start"));
    if (Espeak()->espeak_SetVoiceByName("en") != EE_OK) return noVoice(QStringLiteral("no English voice"));
    Espeak()->espeak_SetSynthCallback(Collect);
    mSampleRate = rate;
    // The worker exists only when every check passed; Shutdown's joinable check covers the case
    // where it never started.
    mWorker = std::thread([this] {
        // The crash hooks' handler needs a stack of this thread's own.
        const SignalStack signalStack;
        Run();
    });
    return true;
}

void SpeechVoice::Speak(const QString& text, bool interrupt)
{
    if (!Available()) return;
    {
        std::lock_guard lock(mMutex);
        // Raising the generation under the lock stops the current render and the wait in Run;
        // clearing the queue drops texts not yet taken; halting the channel cuts off what is
        // heard.
        if (interrupt) {
            ++gGeneration;
            mQueue.clear();
            AudioMixer::Instance().HaltSpeech();
        }
        mQueue.push_back(text.toUtf8());
    }
    mWake.notify_all();
}

bool SpeechVoice::Busy()
{
    // Reads the flag without calling Available, so Busy never sets up the voice; before first use
    // it answers false.
    if (!mAvailable) return false;
    std::lock_guard lock(mMutex);
    return mRendering || !mQueue.empty() || AudioMixer::Instance().SpeechPlaying();
}

void SpeechVoice::Shutdown()
{
    {
        std::lock_guard lock(mMutex);
        // A second call, such as the atexit hook after a test's own call, returns here, so the
        // worker is joined once.
        if (mStop) return;
        mStop = true;
        ++gGeneration;
        mQueue.clear();
    }
    mWake.notify_all();
    // Joined outside the lock, since the worker takes the same mutex to leave its wait.
    if (mWorker.joinable()) mWorker.join();
}

void SpeechVoice::Run()
{
    for (;;) {
        QByteArray text;
        quint64 generation = 0;
        {
            std::unique_lock lock(mMutex);
            // The predicate guards against spurious wakes, and the worker leaves as soon as mStop
            // is set.
            mWake.wait(lock, [this] { return mStop || !mQueue.empty(); });
            if (mStop) return;
            text = mQueue.front();
            mQueue.pop_front();
            // Read under the same lock as Speak's interrupt, so a text queued after an interrupt
            // carries the new value.
            generation = gGeneration.load();
            mRendering = true;
        }
        // A text queued without interrupt waits until the previous one is heard.
        while (AudioMixer::Instance().SpeechPlaying() && gGeneration.load() == generation && !mStop)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Render(text, generation);
        std::lock_guard lock(mMutex);
        // Cleared only after Render has handed its samples to the mixer, so Busy sees no gap
        // between rendering and playing.
        mRendering = false;
    }
}

bool SpeechVoice::Render(const QByteArray& utf8, quint64 generation)
{
    RenderTarget target;
    target.Generation = &gGeneration;
    target.Expected = generation;
    target.Stop = &mStop;
    gTarget = &target;
    // The length counts the terminating null byte; Collect fills target.Samples until the text is
    // done or aborted.
    const espeak_ERROR error = Espeak()->espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0,
                                                      POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    gTarget = nullptr;
    // An error, or text that gave no samples, leaves nothing to play.
    if (error != EE_OK || target.Samples.empty()) return false;

    // From the voice's mono 16-bit samples to the device's format.
    AudioMixer& mixer = AudioMixer::Instance();
    SDL_AudioCVT cvt;
    // From mono 16-bit samples at the voice's rate to the mixer's format, channels and frequency;
    // a negative answer means no conversion could be built.
    if (SdlMixer()->SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, mSampleRate, mixer.Format(),
                                      static_cast<Uint8>(mixer.Channels()), mixer.Frequency())
        < 0)
        return false;
    const size_t bytes = target.Samples.size() * sizeof(short);
    // SDL converts in place and may need up to len_mult times the input: with len_mult 2, 2000
    // bytes of samples get a 4000-byte buffer.
    std::vector<Uint8> buffer(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), target.Samples.data(), bytes);
    cvt.len = static_cast<int>(bytes);
    cvt.buf = buffer.data();
    if (cvt.needed && SdlMixer()->SDL_ConvertAudio(&cvt) != 0) return false;
    // Trimmed to the converted length, or to the input length when no conversion was needed.
    buffer.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));

    // The last check and PlaySpeech hold the lock that Speak takes, so an interrupt either comes
    // first and these samples are dropped, or comes after and halts them.
    std::lock_guard lock(mMutex);
    if (gGeneration.load() != generation || mStop) return false;
    mixer.PlaySpeech(std::move(buffer));
    return true;
}
