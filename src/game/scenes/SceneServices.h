#pragma once
// What the story asks of the game window: its game state, its pictures, the
// speech strip, the three redraws, music and sounds, the two fight timers, the
// about box and the debug log. The game window answers with its own
// operations; tests answer with recorders.
#include "game/scenes/SceneTable.h"
#include "game/scenes/GameState.h"
#include "platform/graphics/Picture.h"

#include <QString>

namespace Story {

class SceneServices {
public:
    virtual ~SceneServices() = default;

    virtual GameState& State() = 0;
    // The numbered scene picture; after a message, an empty picture when there is none.
    virtual PicturePtr GetPicture(qint64 id, qint64 scale) = 0;
    virtual void DrawSpeech(const QString& text, qint64 speakerKind) = 0;
    virtual void RedrawGame() = 0;
    virtual void RedrawToolbar() = 0;
    virtual void RedrawHealth() = 0;
    virtual void PlaySound(qint64 n) = 0;
    virtual void LoadMusic(const QString& track) = 0;
    virtual void StopMusic() = 0;
    // Single shot: fires once after the timer's period.
    virtual void StartOnce(FightTimer timer) = 0;
    virtual void Stop(FightTimer timer) = 0;
    virtual void ShowAboutWindow() = 0;
    virtual void DebugLog(const QString& text) = 0;
};

} // namespace Story
