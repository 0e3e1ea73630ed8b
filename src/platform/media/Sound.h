#pragma once
// The framework's Sound: a short sound opened from a WAV file. Play starts it
// once beside every sound already playing; it plays to its end even when the
// Sound object is gone.
#include "platform/media/AudioBackend.h"

#include <QString>
#include <memory>

class Sound {
public:
    explicit Sound(AudioClipPtr clip) : mClip(std::move(clip)) {}

    // Opens a sound; raises IOException when the file is missing or cannot be decoded.
    static std::shared_ptr<Sound> Open(const QString& path);

    void Play();

    QString Path() const { return mClip ? mClip->Path() : QString(); }

private:
    AudioClipPtr mClip;
};

using SoundPtr = std::shared_ptr<Sound>;
