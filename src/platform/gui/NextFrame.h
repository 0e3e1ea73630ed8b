#pragma once
// Work that waits until a window has put a frame on screen: what a window's
// first look does not need (network, certificates) then costs the player no
// wait before it.
#include <functional>

// Runs the action on the user-interface thread once the next frame of any
// window has been painted and handed to the screen, or after latestMs
// milliseconds when no window paints (a minimised or hidden one), whichever
// comes first. Actions run in the order they were given, each once.
void CallAfterNextFrame(std::function<void()> action, int latestMs = 1000);

// Called by the windows' content areas when they have painted.
void _FramePainted();
