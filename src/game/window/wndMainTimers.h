#pragma once
// The game window's timers by name. Timers are no controls of the platform,
// so the window keeps them itself; the accessors find them by name.
#include "platform/runtime/Timer.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

struct wndMainTimers {
    std::vector<std::pair<QString, std::unique_ptr<Timer>>> ByName;
};
