/*
 * Turns a Qt key press into the framework's one-character key text: fixed control characters for
 * named keys, empty for lone modifiers, else the first typed character.
 */
#include "platform/KeyText.h"

#include <Qt>

QString KeyText::FromQtKey(int qtKey, const QString& typedText)
{
    switch (qtKey) {
    case Qt::Key_Left: return QString(Left);
    case Qt::Key_Right: return QString(Right);
    case Qt::Key_Up: return QString(Up);
    case Qt::Key_Down: return QString(Down);
    case Qt::Key_Home: return QString(QChar(0x01));
    case Qt::Key_Enter: return QString(QChar(0x03));
    case Qt::Key_End: return QString(QChar(0x04));
    case Qt::Key_Backspace: return QString(QChar(0x08));
    case Qt::Key_Tab:
    // Backtab sends the same text as Tab.
    case Qt::Key_Backtab: return QString(QChar(0x09));
    case Qt::Key_PageUp: return QString(QChar(0x0B));
    case Qt::Key_PageDown: return QString(QChar(0x0C));
    case Qt::Key_Return: return QString(QChar(0x0D));
    case Qt::Key_Escape: return QString(QChar(0x1B));
    case Qt::Key_Delete: return QString(QChar(0x7F));
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: return QString();
    default: break;
    }
    if (typedText.isEmpty()) return QString();
    // A character outside the Basic Multilingual Plane is a surrogate pair, so both halves are
    // kept; otherwise only the first unit, so typed "ab" gives "a".
    return typedText.left(typedText.at(0).isHighSurrogate() && typedText.size() > 1 ? 2 : 1);
}
