#include "platform/media/AudioLibraries.h"

#include "platform/runtime/DebugLog.h"

#include <QString>

#include <dlfcn.h>

#include <initializer_list>
#include <mutex>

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
    static MixerCalls calls;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        Loader loader({"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0"});
        if (!loader.Ok()) return;
        QM_FIND(calls, SDL_InitSubSystem);
        QM_FIND(calls, SDL_QuitSubSystem);
        QM_FIND(calls, SDL_GetError);
        QM_FIND(calls, SDL_SetHint);
        QM_FIND(calls, SDL_RWFromFile);
        QM_FIND(calls, SDL_BuildAudioCVT);
        QM_FIND(calls, SDL_ConvertAudio);
        QM_FIND(calls, Mix_Init);
        QM_FIND(calls, Mix_OpenAudio);
        QM_FIND(calls, Mix_QuerySpec);
        QM_FIND(calls, Mix_AllocateChannels);
        QM_FIND(calls, Mix_ReserveChannels);
        QM_FIND(calls, Mix_LoadMUS);
        QM_FIND(calls, Mix_LoadWAV_RW);
        QM_FIND(calls, Mix_QuickLoad_RAW);
        QM_FIND(calls, Mix_FreeMusic);
        QM_FIND(calls, Mix_FreeChunk);
        QM_FIND(calls, Mix_PlayMusic);
        QM_FIND(calls, Mix_HaltMusic);
        QM_FIND(calls, Mix_PlayingMusic);
        QM_FIND(calls, Mix_PlayChannelTimed);
        QM_FIND(calls, Mix_HaltChannel);
        QM_FIND(calls, Mix_Playing);
        loaded = loader.Ok();
    });
    return loaded ? &calls : nullptr;
}

const EspeakCalls* Espeak()
{
    static EspeakCalls calls;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        Loader loader({"libespeak-ng.so.1"});
        if (!loader.Ok()) return;
        QM_FIND(calls, espeak_Initialize);
        QM_FIND(calls, espeak_SetVoiceByName);
        QM_FIND(calls, espeak_SetSynthCallback);
        QM_FIND(calls, espeak_Synth);
        loaded = loader.Ok();
    });
    return loaded ? &calls : nullptr;
}
