#include "platform/media/AudioMixer.h"
#include "platform/runtime/ReplaceableService.h"

#include "platform/gui/NextFrame.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"

#include "platform/media/detail/AudioLibraries.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <thread>

namespace {

// Reached only once the mixer is open, which needs the libraries loaded.
const MixerCalls& Sdl() { return *SdlMixer(); }

ReplaceableService<AudioBackend> gBackend([]() -> AudioBackend& { return AudioMixer::Instance(); });

class MusicClip final : public AudioClip {
public:
    MusicClip(const QString& path, Mix_Music* music) : AudioClip(path), Music(music) {}
    ~MusicClip() override { Sdl().Mix_FreeMusic(Music); }
    Mix_Music* Music;
};

class SoundClip final : public AudioClip {
public:
    SoundClip(const QString& path, Mix_Chunk* chunk) : AudioClip(path), Chunk(chunk) {}
    ~SoundClip() override { Sdl().Mix_FreeChunk(Chunk); }
    Mix_Chunk* Chunk;
};

[[noreturn]] void RaiseUnreadable(const QString& path, const char* reason)
{
    throw IOException(QStringLiteral("The audio file %1 could not be read: %2").arg(path, QString::fromUtf8(reason)));
}

// The mixer reads through SDL's own file calls, which take UTF-8 paths.
QByteArray NativePath(const QString& path) { return path.toUtf8(); }

constexpr int kFirstSoundChannels = 16;

} // namespace

AudioBackend& Audio() { return gBackend.Current(); }

AudioBackend* SetAudioBackend(AudioBackend* backend) { return gBackend.Replace(backend); }

AudioMixer& AudioMixer::Instance()
{
    // Never destroyed: the mixer's own thread may still run at exit, and the
    // device goes away with the process.
    static AudioMixer* mixer = new AudioMixer();
    return *mixer;
}

AudioMixer::~AudioMixer() = default;

bool AudioMixer::Open()
{
    std::call_once(mOpenOnce, [this] {
        mOpen = TryOpen();
        mTried = true;
    });
    return mOpen;
}

void AudioMixer::WhenReady(std::function<void()> action)
{
    if (mTried && !mWaiting.IsReady()) mWaiting.Ready();
    mWaiting.RunOrKeep([action = std::move(action)] { RuntimeCall(action); });
    if (mWaiting.IsReady() || mOpening) return;
    mOpening = true;
    // Not before the first frame: loading libraries and starting threads take
    // the same lock of the loader, so loading some forty of them beside the
    // window's set-up holds the frame up; and opening a device can take a
    // tenth of a second, which the interface thread should not wait out.
    CallAfterNextFrame([this] {
        std::thread([this] {
            Open();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [this] { mWaiting.Ready(); }, Qt::QueuedConnection);
        }).detach();
    });
}

bool AudioMixer::TryOpen()
{
    if (!SdlMixer()) {
        System::DebugLog(QStringLiteral("Audio: the sound libraries are missing; music and sounds are off."));
        return false;
    }
    auto openDevice = []() -> bool {
        if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Sdl().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    // The program ends on SIGTERM and SIGINT itself (TerminationSignals); SDL's
    // own handlers would swallow them.
    Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Sdl().Mix_Init(MIX_INIT_MP3);
    if (!openDevice()) {
        const QString reason = QString::fromUtf8(Sdl().SDL_GetError());
        // A machine without a sound device still plays the game, silently.
        Sdl().SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!openDevice()) {
            System::DebugLog(QStringLiteral("Audio: the mixer could not be opened (%1); music and sounds are off.")
                                 .arg(QString::fromUtf8(Sdl().SDL_GetError())));
            return false;
        }
        System::DebugLog(QStringLiteral("Audio: no sound device (%1); playing silently.").arg(reason));
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Sdl().Mix_QuerySpec(&frequency, &format, &channels);
    mFrequency = frequency;
    mFormat = format;
    mChannels = channels;
    Sdl().Mix_AllocateChannels(kFirstSoundChannels);
    Sdl().Mix_ReserveChannels(kSpeechChannel + 1);
    mChannelClips.assign(kFirstSoundChannels, nullptr);
    return true;
}

template <class Clip, class Decode>
AudioClipPtr AudioMixer::Load(const QString& path, Decode decode)
{
    if (!QFileInfo(path).isFile()) RaiseUnreadable(path, "no such file");
    if (!Open()) RaiseUnreadable(path, "no audio");
    auto* decoded = decode(NativePath(path).constData());
    if (!decoded) RaiseUnreadable(path, Sdl().SDL_GetError());
    return std::make_shared<Clip>(path, decoded);
}

AudioClipPtr AudioMixer::LoadMusic(const QString& path)
{
    return Load<MusicClip>(path, [](const char* file) { return Sdl().Mix_LoadMUS(file); });
}

AudioClipPtr AudioMixer::LoadSound(const QString& path)
{
    return Load<SoundClip>(path,
                           [](const char* file) { return Sdl().Mix_LoadWAV_RW(Sdl().SDL_RWFromFile(file, "rb"), 1); });
}

void AudioMixer::PlayMusic(const AudioClipPtr& clip, bool repeat, const void* player)
{
    auto* music = dynamic_cast<MusicClip*>(clip.get());
    if (!music || !Open()) return;
    Sdl().Mix_HaltMusic();
    if (Sdl().Mix_PlayMusic(music->Music, repeat ? -1 : 0) != 0) {
        System::DebugLog(QStringLiteral("Audio: %1 could not be played: %2")
                             .arg(clip->Path(), QString::fromUtf8(Sdl().SDL_GetError())));
        mMusic.reset();
        mMusicPlayer = nullptr;
        return;
    }
    // Halted first, so the previous track is no longer read and may be freed.
    mMusic = clip;
    mMusicPlayer = player;
}

void AudioMixer::StopMusic(const void* player)
{
    if (!mMusic || mMusicPlayer != player) return;
    Sdl().Mix_HaltMusic();
    mMusic.reset();
    mMusicPlayer = nullptr;
}

bool AudioMixer::MusicPlaying(const void* player) const
{
    return mMusic && mMusicPlayer == player && Sdl().Mix_PlayingMusic();
}

void AudioMixer::PlaySound(const AudioClipPtr& clip)
{
    auto* sound = dynamic_cast<SoundClip*>(clip.get());
    if (!sound || !Open()) return;
    int channel = Sdl().Mix_PlayChannelTimed(-1, sound->Chunk, 0, -1);
    if (channel < 0) {
        // Every channel is busy: make room rather than cut a sound off.
        const int count = Sdl().Mix_AllocateChannels(-1);
        Sdl().Mix_AllocateChannels(count * 2);
        mChannelClips.resize(static_cast<size_t>(count) * 2);
        channel = Sdl().Mix_PlayChannelTimed(-1, sound->Chunk, 0, -1);
    }
    if (channel < 0) {
        System::DebugLog(QStringLiteral("Audio: %1 could not be played: %2")
                             .arg(clip->Path(), QString::fromUtf8(Sdl().SDL_GetError())));
        return;
    }
    if (static_cast<size_t>(channel) >= mChannelClips.size()) mChannelClips.resize(static_cast<size_t>(channel) + 1);
    // The channel was free, so the clip it held before has played out.
    mChannelClips[static_cast<size_t>(channel)] = clip;
}

int AudioMixer::SoundsPlaying() const
{
    if (!mOpen) return 0;
    int count = 0;
    for (size_t i = kSpeechChannel + 1; i < mChannelClips.size(); ++i)
        if (Sdl().Mix_Playing(static_cast<int>(i))) ++count;
    return count;
}

void AudioMixer::PlaySpeech(std::vector<Uint8> samples)
{
    if (!mOpen) return;
    Sdl().Mix_HaltChannel(kSpeechChannel);
    if (mSpeechChunk) Sdl().Mix_FreeChunk(mSpeechChunk);
    mSpeechChunk = nullptr;
    mSpeechSamples = std::move(samples);
    if (mSpeechSamples.empty()) return;
    mSpeechChunk = Sdl().Mix_QuickLoad_RAW(mSpeechSamples.data(), static_cast<Uint32>(mSpeechSamples.size()));
    if (mSpeechChunk) Sdl().Mix_PlayChannelTimed(kSpeechChannel, mSpeechChunk, 0, -1);
}

void AudioMixer::HaltSpeech()
{
    if (mOpen) Sdl().Mix_HaltChannel(kSpeechChannel);
}

bool AudioMixer::SpeechPlaying() const { return mOpen && Sdl().Mix_Playing(kSpeechChannel); }
