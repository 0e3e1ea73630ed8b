// Window: where the pointer is.
#include "platform/gui/Window.h"

#include <QCursor>
#include <QWidget>

// Position relative to the content widget: negative, or past its size, when the pointer is outside
// it.
int Window::MouseX() const { return ContentWidget()->mapFromGlobal(QCursor::pos()).x(); }

int Window::MouseY() const { return ContentWidget()->mapFromGlobal(QCursor::pos()).y(); }
