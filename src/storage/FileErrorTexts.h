#pragma once
// The message for a file-system error code: a header, an empty line and an
// explanation, as the program's messages are laid out.
#include <QString>

namespace FolderItemExtension {

// With headerOnly the header alone. Unknown codes give
// "Unknown File System Error (Code <code>)." without explanation.
QString RetrieveFolderItemErrMsg(qint64 code, bool headerOnly);

} // namespace FolderItemExtension
