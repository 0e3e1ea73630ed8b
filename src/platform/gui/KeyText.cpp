/*
 * Turns a Qt key event into the framework's key text. Navigation and editing keys each become one
 * fixed control character, a lone modifier key gives an empty string, and any other key gives the
 * text Qt reports for it.
 */
#include "platform/gui/detail/KeyText.h"

#include <QKeyEvent>

QString FrameworkKeyText(const QKeyEvent& event)
{
    auto code = [](int c) { return QString(QChar(c)); };
    switch (event.key()) {
    case Qt::Key_Left: return code(0x1c);
    case Qt::Key_Right: return code(0x1d);
    case Qt::Key_Up: return code(0x1e);
    case Qt::Key_Down: return code(0x1f);
    case Qt::Key_Return: return code(0x0d);
    // The main Return key and the keypad's Enter get different characters, so code that reads the
    // text can tell them apart.
    case Qt::Key_Enter: return code(0x03);
    case Qt::Key_Escape: return code(0x1b);
    case Qt::Key_Backspace: return code(0x08);
    case Qt::Key_Tab: return code(0x09);
    case Qt::Key_Delete: return code(0x7f);
    case Qt::Key_Home: return code(0x01);
    case Qt::Key_End: return code(0x04);
    case Qt::Key_PageUp: return code(0x0b);
    case Qt::Key_PageDown: return code(0x0c);
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock: return QString();
    default: return event.text();
    }
}
