#pragma once
// The user's and the system's well-known folders. Each call asks anew, so a
// test that points HOME, TMPDIR or the XDG variables elsewhere is honoured.
#include "platform/files/FolderItem.h"

namespace SpecialFolder {

// TMPDIR where TemporaryFolder judges it fit, else /tmp; nullptr where
// neither is. Temporary files are made through TemporaryFolder::Hold.
FolderItemPtr Temporary();
FolderItemPtr ApplicationData(); // the user's data folder (XDG_DATA_HOME, ~/.local/share)
FolderItemPtr Documents();
FolderItemPtr UserHome();
FolderItemPtr Desktop();
FolderItemPtr Downloads();

} // namespace SpecialFolder
