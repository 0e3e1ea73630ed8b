#pragma once
// A file name taken apart at its extension (the text after the last full
// stop). Names are plain texts: path separators mean nothing here.
#include <QString>

namespace FolderItemExtension {

// ".qre" for "game.qre"; "" when the name has no full stop or is a lone
// leading one and a word (".profile"); "." for "name.".
QString FileExtension(const QString& name);

// The name without its extension; the name unchanged when it has none.
// FileNameWithoutExtension(n) + FileExtension(n) == n for every name.
QString FileNameWithoutExtension(const QString& name);

// The name without its extension, cut so that with the new extension (which
// carries its own full stop) it stays within 255 characters, then the extension.
QString FileNameWithNewExtension(const QString& name, const QString& extension);

} // namespace FolderItemExtension
