#include "platform/media/AudioPreload.h"

#include "platform/media/detail/AudioLibraries.h"

#include <thread>

void PreloadAudioLibraries()
{
    // The libraries are loaded once, by the first caller from any thread.
    std::thread([] { SdlMixer(); }).detach();
}
