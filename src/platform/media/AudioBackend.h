#pragma once
// The sound system under the framework's Movie, MoviePlayer and Sound: one
// music stream (a track that can loop) and any number of short sounds played
// side by side. Production code uses the SDL mixer; tests install a backend
// that records what was played.
#include <QString>
#include <functional>
#include <memory>

// Decoded audio, ready to play. Held by Movie and Sound objects and by the
// backend while it plays.
class AudioClip {
public:
    explicit AudioClip(QString path) : mPath(std::move(path)) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file the clip was read from.
    QString Path() const { return mPath; }

private:
    QString mPath;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Read a file; raise IOException when it cannot be read or decoded.
    virtual AudioClipPtr LoadMusic(const QString& path) = 0;
    virtual AudioClipPtr LoadSound(const QString& path) = 0;

    // There is one music stream: playing replaces whatever plays, for whichever
    // player started it. With repeat the track starts again at its end until it
    // is stopped or replaced.
    virtual void PlayMusic(const AudioClipPtr& clip, bool repeat, const void* player) = 0;
    // Stops the music when that player started what plays now.
    virtual void StopMusic(const void* player) = 0;
    // Whether that player's music is what plays now.
    virtual bool MusicPlaying(const void* player) const = 0;

    // Plays a sound once, beside every sound that already plays; the backend
    // keeps the clip until it has played out.
    virtual void PlaySound(const AudioClipPtr& clip) = 0;

    // Runs the action on the interface thread once loading and playing need
    // no wait for the sound system to start: at once when it has, else when
    // it has, in the order asked.
    virtual void WhenReady(std::function<void()> action)
    {
        const std::function<void()> now = std::move(action);
        now();
    }
};

// The backend in use: the SDL mixer unless a test installed another.
AudioBackend& Audio();

// Installs a backend (not owned); nullptr restores the mixer. Answers the previous one.
AudioBackend* SetAudioBackend(AudioBackend* backend);
