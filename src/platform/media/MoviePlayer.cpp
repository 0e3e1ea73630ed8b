/*
 * A music-only player control: its widget is blank and lets clicks through, and the play state
 * lives in the audio backend, keyed by this player's address.
 */
#include "platform/media/MoviePlayer.h"

#include "platform/gui/Window.h"

#include <QWidget>

namespace {
QWidget* NewPlayerWidget()
{
    auto* widget = new QWidget();
    // The player shows no picture and takes no clicks.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}
} // namespace

MoviePlayer::MoviePlayer(Window* owner) : Control(owner, NewPlayerWidget()) {}

// The backend stops only what this player started, so destroying one player leaves another's track
// playing.
MoviePlayer::~MoviePlayer() { Audio().StopMusic(this); }

void MoviePlayer::SetMovie(const MoviePtr& movie)
{
    if (movie == mMovie) return;
    Audio().StopMusic(this);
    mMovie = movie;
    if (mMovie && mAutoPlay) Play();
}

void MoviePlayer::Play()
{
    if (!mMovie || !mMovie->Clip()) return;
    // AutoRepeat is read when play starts; changing it later does not touch the running track.
    Audio().PlayMusic(mMovie->Clip(), mAutoRepeat, this);
}

void MoviePlayer::Stop() { Audio().StopMusic(this); }

bool MoviePlayer::IsPlaying() const { return Audio().MusicPlaying(this); }
