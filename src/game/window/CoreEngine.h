#pragma once
// Music and sound effects of the game. One looping track at a time plays in
// the music player of every open game window; numbered sounds play once each,
// side by side. A missing file is reported every time it is asked for, and the
// game goes on without it.
#include <QString>

namespace CoreEngine {

// Starts the track (a file name in the support folder "Music") from its
// beginning in every game window. A missing or unreadable track leaves the
// music that plays as it is.
void LoadMusic(const QString& track);

// Stops the music of every game window.
void StopMusic();

// Plays the sound numbered n ("n.wav" in the support folder "Sounds") once.
void GetPlaySound(qint64 n);

} // namespace CoreEngine
