#pragma once
// The framework's MoviePlayer control. The game uses it without a picture, as
// the hidden player of its music: it holds one Movie and plays it, repeating
// when AutoRepeat is on.
#include "platform/gui/Control.h"
#include "platform/media/Movie.h"

class Window;

class MoviePlayer : public Control {
public:
    explicit MoviePlayer(Window* owner);
    ~MoviePlayer() override;

    MoviePtr Movie() const { return mMovie; }
    // Setting another movie (or none) stops what this player plays.
    void SetMovie(const MoviePtr& movie);

    // Starts the movie from its beginning; nothing without a movie.
    void Play();
    void Stop();
    bool IsPlaying() const;

    bool AutoPlay() const { return mAutoPlay; }
    void SetAutoPlay(bool value) { mAutoPlay = value; }
    bool AutoRepeat() const { return mAutoRepeat; }
    void SetAutoRepeat(bool value) { mAutoRepeat = value; }
    bool RepeatInReverse() const { return mRepeatInReverse; }
    void SetRepeatInReverse(bool value) { mRepeatInReverse = value; }
    bool HasController() const { return mController; }
    void SetController(bool value) { mController = value; }
    bool HasStepControls() const { return mStepControls; }
    void SetStepControls(bool value) { mStepControls = value; }
    bool HasVolumeControl() const { return mVolumeControl; }
    void SetVolumeControl(bool value) { mVolumeControl = value; }
    bool HasBorder() const { return mBorder; }
    void SetBorder(bool value) { mBorder = value; }
    // Whether loading a movie may change the control's size; a sound-only
    // player never changes it, so this is kept only as a setting.
    bool Speaker() const { return mSpeaker; }
    void SetSpeaker(bool value) { mSpeaker = value; }

private:
    MoviePtr mMovie;
    bool mAutoPlay = false;
    bool mAutoRepeat = false;
    bool mRepeatInReverse = false;
    bool mController = true;
    bool mStepControls = true;
    bool mVolumeControl = true;
    bool mBorder = true;
    bool mSpeaker = true;
};
