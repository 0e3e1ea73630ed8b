#pragma once
// The name the system shows for the program: in the window manager's lists
// and in the title bar of a window without a title of its own. Without it the
// system falls back to the executable's file name.
#include <QString>

// Set once, right after the run-time has started.
void SetApplicationName(const QString& name);
