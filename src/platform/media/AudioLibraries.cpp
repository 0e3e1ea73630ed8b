/*
 * Finds the SDL, SDL mixer and espeak-ng entry points in shared libraries at run time and hands
 * out a table of them, or null when loading failed. Each table is built once by a function-local
 * static initialiser, so concurrent first callers wait for one load and later callers get the
 * stored answer, good or bad, without a retry.
 */
#include "platform/media/detail/AudioLibraries.h"

#include "platform/runtime/detail/LibraryLoader.h"

#include <optional>

const MixerCalls* SdlMixer()
{
    // Loaded once, on the first request from any thread.
    static const std::optional<MixerCalls> calls = []() -> std::optional<MixerCalls> {
        // Both SDL libraries go to one loader, so music and sounds need every name below from
        // either of them.
        LibraryLoader loader(QStringLiteral("Audio"), {"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0"});
        MixerCalls found{};
        QM_FIND(loader, found, SDL_InitSubSystem);
        QM_FIND(loader, found, SDL_QuitSubSystem);
        QM_FIND(loader, found, SDL_GetError);
        QM_FIND(loader, found, SDL_SetHint);
        QM_FIND(loader, found, SDL_RWFromFile);
        QM_FIND(loader, found, SDL_BuildAudioCVT);
        QM_FIND(loader, found, SDL_ConvertAudio);
        QM_FIND(loader, found, Mix_Init);
        QM_FIND(loader, found, Mix_OpenAudio);
        QM_FIND(loader, found, Mix_QuerySpec);
        QM_FIND(loader, found, Mix_AllocateChannels);
        QM_FIND(loader, found, Mix_ReserveChannels);
        QM_FIND(loader, found, Mix_LoadMUS);
        QM_FIND(loader, found, Mix_LoadWAV_RW);
        QM_FIND(loader, found, Mix_QuickLoad_RAW);
        QM_FIND(loader, found, Mix_FreeMusic);
        QM_FIND(loader, found, Mix_FreeChunk);
        QM_FIND(loader, found, Mix_PlayMusic);
        QM_FIND(loader, found, Mix_HaltMusic);
        QM_FIND(loader, found, Mix_PlayingMusic);
        QM_FIND(loader, found, Mix_PlayChannelTimed);
        QM_FIND(loader, found, Mix_HaltChannel);
        QM_FIND(loader, found, Mix_Playing);
        // The table is kept only when the loader reports Ok after all the lookups; otherwise the
        // optional stays empty and every later call answers null.
        return loader.Ok() ? std::optional(found) : std::nullopt;
    }();
    // The pointer goes into the static, so it stays valid for the rest of the process.
    return calls ? &*calls : nullptr;
}

const EspeakCalls* Espeak()
{
    // Loaded once, on the first request from any thread.
    static const std::optional<EspeakCalls> calls = []() -> std::optional<EspeakCalls> {
        // A loader of its own: speech can be missing while the mixer's table is still found, and
        // music and sounds still play.
        LibraryLoader loader(QStringLiteral("Audio"), {"libespeak-ng.so.1"});
        EspeakCalls found{};
        QM_FIND(loader, found, espeak_Initialize);
        QM_FIND(loader, found, espeak_SetVoiceByName);
        QM_FIND(loader, found, espeak_SetSynthCallback);
        QM_FIND(loader, found, espeak_Synth);
        return loader.Ok() ? std::optional(found) : std::nullopt;
    }();
    return calls ? &*calls : nullptr;
}
