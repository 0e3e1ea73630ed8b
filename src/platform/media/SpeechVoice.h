#pragma once
// The default speech backend: espeak-ng renders the text to samples on a
// worker thread and the sound mixer plays them on its speech channel. The
// text goes to the library as data (plain UTF-8, no markup, no phoneme input).
#include "platform/media/Speech.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class SpeechVoice final : public SpeechBackend {
public:
    static SpeechVoice& Instance();

    void Speak(const QString& text, bool interrupt) override;

    // Whether a voice could be set up; tries once, on first use.
    bool Available();
    // Whether something is being rendered, waits to be spoken or is heard now.
    bool Busy();
    // Stops the worker (tests and the end of the process).
    void Shutdown();

private:
    SpeechVoice() = default;
    ~SpeechVoice() override;
    bool Initialise();
    void Run();
    // Renders one text; answers false when it was interrupted meanwhile.
    bool Render(const QByteArray& utf8, quint64 generation);

    std::once_flag mInitOnce;
    bool mAvailable = false;
    int mSampleRate = 0;

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<QByteArray> mQueue;
    quint64 mGeneration = 0; // raised by every interrupt
    bool mRendering = false;
    bool mStop = false;
    std::thread mWorker;
};
