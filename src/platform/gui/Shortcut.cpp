/*
 * Parses shortcut text into a Shortcut by peeling modifier words off the front, then takes the one
 * remaining character as the key. Matches compares a key press's modifiers and character against
 * it, and DisplayText rebuilds the text in a fixed form.
 */
#include "platform/gui/Shortcut.h"

namespace {

// The character a Qt key code stands for when a control key suppresses the text.
QChar CharForKey(int qtKey)
{
    // Key codes from Space to tilde equal their ASCII characters, so the code is used as the
    // character; letters are upper-cased, and any other key gives a null QChar.
    if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde) return QChar(qtKey).toUpper();
    return QChar();
}

} // namespace

Shortcut Shortcut::Parse(const QString& text)
{
    Shortcut result;
    QString rest = text.trimmed();
    // Modifier words, each followed by "+" or "-"; what remains is the key itself,
    // which may be "+" or "-".
    for (;;) {
        bool consumed = false;
        for (const char* word : {"Ctrl", "Control", "Cmd", "Shift", "Alt", "Option"}) {
            const QString w = QString::fromLatin1(word);
            // At least one character must follow the separator: "Ctrl+" alone is not consumed and
            // fails below, while "Ctrl++" leaves the key "+".
            if (rest.size() > w.size() + 1 && rest.startsWith(w, Qt::CaseInsensitive)
                && (rest[w.size()] == u'+' || rest[w.size()] == u'-')) {
                // Cmd and Control both set Control; Option sets Alt.
                if (w == QLatin1String("Shift"))
                    result.Shift = true;
                else if (w == QLatin1String("Alt") || w == QLatin1String("Option"))
                    result.Alt = true;
                else
                    result.Control = true;
                rest = rest.mid(w.size() + 1);
                consumed = true;
                break;
            }
        }
        if (!consumed) break;
    }
    // Example: "Ctrl+Shift+S" leaves "S", but "Ctrl+F5" leaves two characters and stays invalid.
    if (rest.size() != 1) return result;
    result.Key = rest[0].toUpper();
    // A key needs Control or Alt: "Shift+A" parses a key but is not Valid.
    result.Valid = result.Control || result.Alt;
    return result;
}

bool Shortcut::Matches(Qt::KeyboardModifiers modifiers, int qtKey, const QString& keyText) const
{
    if (!Valid) return false;
    if (Control != modifiers.testFlag(Qt::ControlModifier)) return false;
    if (Alt != modifiers.testFlag(Qt::AltModifier)) return false;
    const bool letter = Key.isLetter();
    // Digits count as non-letters too, so "Ctrl+1" ignores Shift as well.
    if (letter && Shift != modifiers.testFlag(Qt::ShiftModifier)) return false;
    QChar pressed = CharForKey(qtKey);
    // For a key code outside that range, the typed text is used instead, upper-cased.
    if (pressed.isNull() && keyText.size() == 1) pressed = keyText[0].toUpper();
    return !pressed.isNull() && pressed == Key;
}

QString Shortcut::DisplayText() const
{
    if (!Valid) return QString();
    QString text;
    // Modifiers always come out as Ctrl, Alt, Shift joined by "+", so "control-shift-s" shows as
    // "Ctrl+Shift+S".
    if (Control) text += QStringLiteral("Ctrl+");
    if (Alt) text += QStringLiteral("Alt+");
    if (Shift) text += QStringLiteral("Shift+");
    return text + Key;
}
