#pragma once
// A folder nobody but its user may enter (0700), for what the program keeps
// only while it runs: the place where two starts of it meet, and the runtime
// folder it makes where the session's may not be used. Made where missing;
// where it is there, used only as a folder (not a link) of the user's, whose
// wider rights are narrowed first, through the descriptor judged.
#include "platform/files/HeldFolder.h"

#include <QString>

namespace PrivateFolder {

// The folder of that name in the held folder, held for reading; nullptr
// where it is not, now, one of this user's that nobody else may enter.
HeldFolderPtr Hold(const HeldFolder& parent, const QString& name);

} // namespace PrivateFolder
