/*
 * Converts line endings one character at a time, treating a CR directly followed by LF as one
 * ending.
 */
#include "platform/values/LineEndings.h"

QString EndOfLine() { return QStringLiteral("\n"); }

QString ReplaceLineEndings(const QString& text, const QString& ending)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            // So "a\r\nb" yields one ending, not two.
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            out += ending;
        } else if (c == u'\n') {
            out += ending;
        } else {
            out += c;
        }
    }
    return out;
}
