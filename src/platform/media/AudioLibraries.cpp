#include "platform/media/AudioLibraries.h"

#include "platform/runtime/DebugLog.h"

#include <QString>

#include <dlfcn.h>

#include <initializer_list>
#include <optional>
#include <vector>

namespace {

// Opens the libraries in order (later ones may need the earlier ones' symbols)
// and fills each call from them; False when anything is missing.
class Loader {
public:
    explicit Loader(std::initializer_list<const char*> libraries)
    {
        for (const char* name : libraries) {
            void* handle = dlopen(name, RTLD_NOW | RTLD_GLOBAL);
            if (!handle) {
                Fail(QStringLiteral("%1 could not be loaded: %2").arg(QString::fromUtf8(name), QString::fromUtf8(dlerror())));
                return;
            }
            mHandles.push_back(handle);
        }
    }
    template <class F>
    void Find(F& call, const char* name)
    {
        call = nullptr;
        for (void* handle : mHandles)
            if (void* found = dlsym(handle, name)) {
                call = reinterpret_cast<F>(found);
                return;
            }
        Fail(QStringLiteral("the call %1 is missing").arg(QString::fromUtf8(name)));
    }
    bool Ok() const { return mOk; }

private:
    void Fail(const QString& why)
    {
        if (mOk) System::DebugLog(QStringLiteral("Audio: ") + why + QStringLiteral("."));
        mOk = false;
    }
    std::vector<void*> mHandles;
    bool mOk = true;
};

#define QM_FIND(table, call) loader.Find(table.call, #call)

} // namespace

const MixerCalls* SdlMixer()
{
    // Loaded once, on the first request from any thread.
    static const std::optional<MixerCalls> calls = []() -> std::optional<MixerCalls> {
        Loader loader({"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0"});
        MixerCalls found{};
        QM_FIND(found, SDL_InitSubSystem);
        QM_FIND(found, SDL_QuitSubSystem);
        QM_FIND(found, SDL_GetError);
        QM_FIND(found, SDL_SetHint);
        QM_FIND(found, SDL_RWFromFile);
        QM_FIND(found, SDL_BuildAudioCVT);
        QM_FIND(found, SDL_ConvertAudio);
        QM_FIND(found, Mix_Init);
        QM_FIND(found, Mix_OpenAudio);
        QM_FIND(found, Mix_QuerySpec);
        QM_FIND(found, Mix_AllocateChannels);
        QM_FIND(found, Mix_ReserveChannels);
        QM_FIND(found, Mix_LoadMUS);
        QM_FIND(found, Mix_LoadWAV_RW);
        QM_FIND(found, Mix_QuickLoad_RAW);
        QM_FIND(found, Mix_FreeMusic);
        QM_FIND(found, Mix_FreeChunk);
        QM_FIND(found, Mix_PlayMusic);
        QM_FIND(found, Mix_HaltMusic);
        QM_FIND(found, Mix_PlayingMusic);
        QM_FIND(found, Mix_PlayChannelTimed);
        QM_FIND(found, Mix_HaltChannel);
        QM_FIND(found, Mix_Playing);
        return loader.Ok() ? std::optional(found) : std::nullopt;
    }();
    return calls ? &*calls : nullptr;
}

const EspeakCalls* Espeak()
{
    // Loaded once, on the first request from any thread.
    static const std::optional<EspeakCalls> calls = []() -> std::optional<EspeakCalls> {
        Loader loader({"libespeak-ng.so.1"});
        EspeakCalls found{};
        QM_FIND(found, espeak_Initialize);
        QM_FIND(found, espeak_SetVoiceByName);
        QM_FIND(found, espeak_SetSynthCallback);
        QM_FIND(found, espeak_Synth);
        return loader.Ok() ? std::optional(found) : std::nullopt;
    }();
    return calls ? &*calls : nullptr;
}
