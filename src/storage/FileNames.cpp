/*
 * Takes file names apart at full stops, treating the text after the last one as the extension.
 * FileNameWithNewExtension counts characters rather than UTF-16 units, so cutting a name to 255
 * characters never splits a surrogate pair.
 */
#include "storage/FileNames.h"

#include <QStringList>

namespace FolderItemExtension {

namespace {

// The first `count` characters, never splitting a character made of two
// UTF-16 units.
QString LeftCharacters(const QString& text, qsizetype count)
{
    // Takes two units for each surrogate pair and one otherwise, and stops at the end of the text
    // when count is larger.
    qsizetype units = 0;
    for (qsizetype seen = 0; seen < count && units < text.size(); ++seen)
        units += (text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate()) ? 2 : 1;
    return text.left(units);
}

qsizetype CharacterCount(const QString& text)
{
    qsizetype count = 0;
    // An unpaired surrogate counts as one character.
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    return count;
}

bool HasExtension(const QStringList& parts)
{
    // "a" gives one part, so there is no extension. ".profile" gives ["", "profile"], also none.
    // "..x" gives three parts, so its extension is ".x".
    return parts.size() >= 2 && !(parts.size() == 2 && parts.front().isEmpty());
}

} // namespace

QString FileExtension(const QString& name)
{
    const QStringList parts = name.split(u'.');
    if (!HasExtension(parts)) return QString();
    return u'.' + parts.back();
}

QString FileNameWithoutExtension(const QString& name)
{
    QStringList parts = name.split(u'.');
    if (!HasExtension(parts)) return name;
    parts.removeLast();
    return parts.join(u'.');
}

QString FileNameWithNewExtension(const QString& name, const QString& extension)
{
    // With ".qre" (4 characters) the base keeps at most 251 characters. An extension of 255
    // characters or more leaves no room, and the result is the extension alone.
    const qsizetype room = 255 - CharacterCount(extension);
    const QString base = room > 0 ? LeftCharacters(FileNameWithoutExtension(name), room) : QString();
    return base + extension;
}

} // namespace FolderItemExtension
