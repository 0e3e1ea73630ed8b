#pragma once
// What the game window tests stand on: the program's application object, a
// private preference store, a temporary "Resources" folder, and recorders for
// messages, dialogs, music, sounds and speech.
#include "game/window/GameFiles.h"
#include "game/window/wndMain.h"
#include "platform/gui/Label.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/Speech.h"
#include "support/RegistryScratch.h"
#include "platform/runtime/Exceptions.h"
#include "storage/CorePreferences.h"
#include "support/AppFixture.h"
#include "support/DesktopFakes.h"
#include "support/MessageBoxRecorder.h"
#include "support/RecordingHost.h"
#include "support/RecordingSpeech.h"
#include "support/TestRuntime.h"
#include "ui/windows/MsgBoxHosts.h"
#include "ui/windows/ccMsgBox.h"

#include <QFileInfo>

// Music and sounds as a list of events: "play Splash.mp3 repeat", "stop",
// "sound 4.wav". A file that is missing or empty cannot be read.
class RecordingAudio final : public AudioBackend {
public:
    RecordingAudio() { mPrevious = SetAudioBackend(this); }
    ~RecordingAudio() override { SetAudioBackend(mPrevious); }

    QStringList Events;

    AudioClipPtr LoadMusic(const QString& path) override { return Load(path); }
    AudioClipPtr LoadSound(const QString& path) override { return Load(path); }
    void PlayMusic(const AudioClipPtr& clip, bool repeat, const void* player) override
    {
        Events << QStringLiteral("play ") + QFileInfo(clip->Path()).fileName()
                      + (repeat ? QStringLiteral(" repeat") : QString());
        mPlayer = player;
    }
    void StopMusic(const void* player) override
    {
        if (!mPlayer || mPlayer != player) return;
        Events << QStringLiteral("stop");
        mPlayer = nullptr;
    }
    bool MusicPlaying(const void* player) const override { return mPlayer && mPlayer == player; }
    void PlaySound(const AudioClipPtr& clip) override
    {
        Events << QStringLiteral("sound ") + QFileInfo(clip->Path()).fileName();
    }

private:
    static AudioClipPtr Load(const QString& path)
    {
        if (QFileInfo(path).size() <= 0) throw IOException(QStringLiteral("unreadable ") + path);
        return std::make_shared<AudioClip>(path);
    }
    AudioBackend* mPrevious = nullptr;
    const void* mPlayer = nullptr;
};

class GameWindowTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CorePreferences::PrefsLoaded = false;
        CorePreferences::PrefsDefaults = nullptr;
        CorePreferences::Load();
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        CorePreferences::PrefsLoaded = false;
        CorePreferences::PrefsDefaults = nullptr;
    }

    // A new game window, as the framework makes it: hidden, controls created.
    std::shared_ptr<wndMain> NewWindow(double scaleFactor = 1.0)
    {
        auto window = Window::New<wndMain>();
        SetWindowScaleFactor(window.get(), scaleFactor);
        return window;
    }

    // The messages the player was shown.
    const QStringList& Messages() const { return host.PlainMessages; }

    // The pictures every composition needs: the title scene and the toolbar background.
    void AddBasicPictures()
    {
        files.Picture("imgSceneID2.png", 587, 383, QColor(10, 20, 30));
        files.Picture("imgSceneID5.png", 640, 62, QColor(40, 40, 40));
    }

    RecordingHost host;
    // The game's own message boxes join the library's plain messages, in order.
    MessageBoxRecorder messages{&host.PlainMessages};
    RegistryScratch registry;
    GameFiles files;
    RecordingAudio audio;
    RecordingSpeech speech;
};
