#pragma once
// The framework's clipboard object, made for one use and closed after it. It
// reads and writes the system clipboard through the desktop host.
#include <QString>

class Clipboard {
public:
    bool TextAvailable() const;
    QString Text() const;
    void SetText(const QString& text);
    // Nothing is held open here; kept for callers written against the framework.
    void Close() {}
};
