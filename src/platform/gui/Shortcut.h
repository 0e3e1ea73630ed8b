#pragma once
// Turns a shortcut text of the menu model ("Ctrl+N", "Ctrl+Shift+S", "Ctrl+,",
// "Ctrl+|", "Ctrl-H") into a key combination and matches key presses against it.
#include <QString>
#include <Qt>

struct Shortcut {
    bool Valid = false;
    bool Control = false;
    bool Shift = false;
    bool Alt = false;
    QChar Key; // upper case for letters; the character itself for punctuation and digits

    static Shortcut Parse(const QString& text);

    // Whether a key press with these modifiers and this produced text / key code
    // is this shortcut. For punctuation Shift is not compared, since it is often
    // needed just to type the character ("|", "?").
    bool Matches(Qt::KeyboardModifiers modifiers, int qtKey, const QString& keyText) const;

    // The text shown beside the caption in a menu ("Ctrl+Shift+S").
    QString DisplayText() const;
};
