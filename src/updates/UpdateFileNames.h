#pragma once
// The name a downloaded installer gets in the Downloads folder. The address
// and the feed's version are outside input: only a plain file name is made
// of them.
#include <QString>

namespace UpdateFileNames {

// The last "/" field of the address's path, when it is a plain file name,
// without format characters and leading dots; else empty.
QString SafeFileName(const QString& url);
// For an address that gives no name: "Quillmere II", the version when that
// is a plain name, and "Setup", with the extension of a known installer or archive type
// (the reply's Content-Type), else none.
QString ProductFileName(const QString& version, const QString& contentType);
// The names tried in turn for a free one: name (n = 1), then name2.ext, name3.ext ...;
// after an "extension" with a space in it, name2, name3 ...
QString NumberedName(const QString& name, int n);

} // namespace UpdateFileNames
