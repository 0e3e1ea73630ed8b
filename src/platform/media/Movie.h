#pragma once
// The framework's Movie: a music track opened from a file, ready for a
// MoviePlayer. One Movie may be given to several players.
#include "platform/media/AudioBackend.h"

#include <QString>
#include <memory>

class Movie {
public:
    explicit Movie(AudioClipPtr clip) : mClip(std::move(clip)) {}

    // Opens a track; raises IOException when the file is missing or cannot be decoded.
    static std::shared_ptr<Movie> Open(const QString& path);

    QString Path() const { return mClip ? mClip->Path() : QString(); }
    const AudioClipPtr& Clip() const { return mClip; }

private:
    AudioClipPtr mClip;
};

using MoviePtr = std::shared_ptr<Movie>;
