#include "platform/fonts/FontPreload.h"

#include <fontconfig/fontconfig.h>

#include <thread>

void PreloadFontConfiguration()
{
    // FcInit is safe from any thread and keeps its configuration for the
    // whole process, where Qt's font database later picks it up.
    std::thread([] { FcInit(); }).detach();
}
