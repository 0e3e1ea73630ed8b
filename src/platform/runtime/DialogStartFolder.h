#pragma once
// Where a file dialog opens when its caller names no folder: where the last
// dialog of this run was left, else the user's documents folder (the home
// folder when there is none), as the desktop's own dialogs do. Never the
// working directory, which a build may delete.
#include "platform/runtime/Host.h"

QString DialogStartFolder(const FileDialogRequest& request);

// Notes the folder of what a dialog returned, for the next one.
void RememberDialogFolder(const FileDialogRequest& request, const QStringList& chosen);
