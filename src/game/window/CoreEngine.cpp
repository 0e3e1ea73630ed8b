#include "game/window/CoreEngine.h"

#include "game/window/GameMessages.h"
#include "game/window/ScenePictures.h"
#include "game/window/wndMain.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/MoviePlayer.h"
#include "platform/media/Sound.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Exceptions.h"
#include "platform/values/LineEndings.h"
#include "storage/SupportFiles.h"

#include <functional>

namespace {

QString MissingMessage(const QString& header, const QString& name)
{
    return header + name + EndOfLine() + EndOfLine() + ScenePictures::ReinstallAdvice();
}

// The support file, when it exists.
FolderItemPtr ExistingSupportFile(const QString& folder, const QString& name)
{
    FolderItemPtr file = FolderItemExtension::GetLocalSupportFileTPX(false, folder, name);
    if (!file || !file->Exists()) return nullptr;
    return file;
}

// Every open game window, in the order of the application's window list.
void ForEachGameWindow(const std::function<void(wndMain&)>& action)
{
    Application* app = Application::Current();
    if (!app) return;
    for (int i = 0; i < app->WindowCount(); ++i) {
        WindowPtr window = app->Window(i);
        if (wndMain* game = wndMain::From(window)) action(*game);
    }
}

// The track in every game window, replacing what plays there.
void StartMusic(const QString& track)
{
    MoviePtr movie;
    if (FolderItemPtr file = ExistingSupportFile(QStringLiteral("Music"), track)) {
        try {
            movie = Movie::Open(file->NativePath());
        } catch (const IOException&) {
            movie = nullptr; // an unreadable track counts as missing
        }
    }
    if (!movie) {
        ShowGameMessage(MissingMessage(QStringLiteral("Cannot find the music file: "), track));
        return;
    }
    ForEachGameWindow([&](wndMain& window) {
        MoviePlayer* player = window.movMusic();
        player->Stop();
        player->SetMovie(nullptr);
        player->SetMovie(movie);
        player->Play();
    });
}

} // namespace

void CoreEngine::LoadMusic(const QString& track)
{
    // The sound system starts after the first frame: the title's track waits
    // for it, and every later one then plays at once, all in the order asked.
    Audio().WhenReady([track] { StartMusic(track); });
}

void CoreEngine::StopMusic()
{
    // After any track asked for before it.
    Audio().WhenReady([] {
        ForEachGameWindow([](wndMain& window) {
            MoviePlayer* player = window.movMusic();
            player->Stop();
            player->SetMovie(nullptr);
        });
    });
}

void CoreEngine::GetPlaySound(qint64 n)
{
    const QString name = QString::number(n) + QStringLiteral(".wav");
    SoundPtr sound;
    if (FolderItemPtr file = ExistingSupportFile(QStringLiteral("Sounds"), name)) {
        try {
            sound = Sound::Open(file->NativePath());
        } catch (const IOException&) {
            sound = nullptr;
        }
    }
    if (!sound) {
        ShowGameMessage(MissingMessage(QStringLiteral("Cannot find the sound file: "), name));
        return;
    }
    sound->Play();
}
