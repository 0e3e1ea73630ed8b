/*
 * Finds text ignoring letter case and replaces it by selecting the match and assigning the
 * selection, so each replacement is an ordinary change to the control.
 */
#include "ui/controls/forms/TextReplace.h"

namespace {

// Selects the text found at the position and replaces it.
void ReplaceAt(TextControl& control, qint64 position, qint64 length, const QString& replace)
{
    control.SetSelectionStart(position);
    control.SetSelectionLength(length);
    control.SetSelectedText(replace);
}

} // namespace

void ReplaceFirst(TextControl& control, const QString& find, const QString& replace)
{
    if (find.isEmpty()) return;
    const qsizetype found = control.Text().indexOf(find, 0, Qt::CaseInsensitive);
    if (found >= 0) ReplaceAt(control, found, find.size(), replace);
}

void ReplaceEvery(TextControl& control, const QString& find, const QString& replace)
{
    if (find.isEmpty()) return;
    const qint64 findLength = find.size(), replaceLength = replace.size();
    qint64 position = 0;
    for (;;) {
        const qsizetype found = control.Text().indexOf(find, position, Qt::CaseInsensitive);
        if (found < 0) break;
        ReplaceAt(control, found, findLength, replace);
        // Example: replacing "a" with "aa" in "a b" gives "aa b"; the search resumes at 2 and
        // finds nothing more.
        position = found + replaceLength;
    }
}
