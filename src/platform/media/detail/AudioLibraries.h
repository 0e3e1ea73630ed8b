#pragma once
// SDL with its mixer, and espeak-ng, loaded when the first track, sound or
// line of speech needs them rather than when the program starts: between them
// they bring some fifty libraries (codecs, sound servers, display back ends)
// whose loading would otherwise hold back the first frame.
#include <SDL.h>
#include <SDL_mixer.h>
#include <espeak-ng/speak_lib.h>

struct MixerCalls {
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem;
    decltype(&::SDL_GetError) SDL_GetError;
    decltype(&::SDL_SetHint) SDL_SetHint;
    decltype(&::SDL_RWFromFile) SDL_RWFromFile;
    decltype(&::SDL_BuildAudioCVT) SDL_BuildAudioCVT;
    decltype(&::SDL_ConvertAudio) SDL_ConvertAudio;
    decltype(&::Mix_Init) Mix_Init;
    decltype(&::Mix_OpenAudio) Mix_OpenAudio;
    decltype(&::Mix_QuerySpec) Mix_QuerySpec;
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels;
    decltype(&::Mix_ReserveChannels) Mix_ReserveChannels;
    decltype(&::Mix_LoadMUS) Mix_LoadMUS;
    decltype(&::Mix_LoadWAV_RW) Mix_LoadWAV_RW;
    decltype(&::Mix_QuickLoad_RAW) Mix_QuickLoad_RAW;
    decltype(&::Mix_FreeMusic) Mix_FreeMusic;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk;
    decltype(&::Mix_PlayMusic) Mix_PlayMusic;
    decltype(&::Mix_HaltMusic) Mix_HaltMusic;
    decltype(&::Mix_PlayingMusic) Mix_PlayingMusic;
    decltype(&::Mix_PlayChannelTimed) Mix_PlayChannelTimed;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel;
    decltype(&::Mix_Playing) Mix_Playing;
};

struct EspeakCalls {
    decltype(&::espeak_Initialize) espeak_Initialize;
    decltype(&::espeak_SetVoiceByName) espeak_SetVoiceByName;
    decltype(&::espeak_SetSynthCallback) espeak_SetSynthCallback;
    decltype(&::espeak_Synth) espeak_Synth;
};

// The calls, loaded at the first request; none when a library or one of its
// calls is missing. Safe to ask from any thread.
const MixerCalls* SdlMixer();
const EspeakCalls* Espeak();
