#pragma once

#include <QString>
#include <vector>

// The game's eight music tracks: short synthesised loops. Each is rendered into
// a ring, so the ends of notes that ring past the end carry over into the start
// and the track loops without a click.
struct MusicTrack {
    QString file; // "Splash.mp3", ...
    const char* mood;
    std::vector<float> (*render)(int rate);
};

inline constexpr int kMusicRate = 44100;

const std::vector<MusicTrack>& MusicTracks();
