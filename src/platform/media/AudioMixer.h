#pragma once
// The SDL mixer behind Audio(): the real sound device, opened on first use.
// When no device can be opened the mixer falls back to SDL's silent driver, so
// files are still decoded and checked and the game runs on without sound.
#include "platform/media/AudioBackend.h"
#include "platform/media/ReadyActions.h"

#include <SDL_mixer.h>

#include <atomic>
#include <mutex>
#include <vector>

class AudioMixer final : public AudioBackend {
public:
    // The one mixer of the process.
    static AudioMixer& Instance();

    AudioClipPtr LoadMusic(const QString& path) override;
    AudioClipPtr LoadSound(const QString& path) override;
    void PlayMusic(const AudioClipPtr& clip, bool repeat, const void* player) override;
    void StopMusic(const void* player) override;
    bool MusicPlaying(const void* player) const override;
    void PlaySound(const AudioClipPtr& clip) override;
    // The libraries load and the device opens on a worker, once a window has
    // shown its first frame.
    void WhenReady(std::function<void()> action) override;

    // Opens the device on first use, from any thread; a second caller waits
    // for the first. Answers whether the mixer is open.
    bool Open();
    // The device's format; valid once Open answered True.
    int Frequency() const { return mFrequency; }
    Uint16 Format() const { return mFormat; }
    int Channels() const { return mChannels; }

    // The channel kept for speech; Mix_PlayChannel(-1, ...) never picks it.
    static constexpr int kSpeechChannel = 0;
    // Plays raw samples in the device's format on the speech channel, replacing
    // what it plays. Safe to call from the speech worker thread.
    void PlaySpeech(std::vector<Uint8> samples);
    void HaltSpeech();
    bool SpeechPlaying() const;

    // How many sounds play now (for tests).
    int SoundsPlaying() const;

private:
    AudioMixer() = default;
    ~AudioMixer() override;
    bool TryOpen();
    // Reads a file through the decoder; IOException when it cannot be had.
    template <class Clip, class Decode>
    AudioClipPtr Load(const QString& path, Decode decode);

    std::once_flag mOpenOnce;
    std::atomic<bool> mTried{false};
    std::atomic<bool> mOpen{false};
    ReadyActions mWaiting;
    bool mOpening = false;
    int mFrequency = 0;
    Uint16 mFormat = 0;
    int mChannels = 0;

    AudioClipPtr mMusic;
    const void* mMusicPlayer = nullptr;
    // The clip each sound channel plays or last played, kept so the samples
    // outlive the Sound object that started them.
    std::vector<AudioClipPtr> mChannelClips;
    Mix_Chunk* mSpeechChunk = nullptr;
    std::vector<Uint8> mSpeechSamples;
};
