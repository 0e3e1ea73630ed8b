#pragma once
// The platform's line ending and the conversion of every line ending of a text.
#include <QString>

// The line ending of this platform: a line feed.
QString EndOfLine();

// Every CR LF, lone CR and lone LF of the text replaced by the ending.
QString ReplaceLineEndings(const QString& text, const QString& ending);
