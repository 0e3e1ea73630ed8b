#include "platform/gui/detail/WindowGroup.h"

#include "platform/gui/detail/XServer.h"

#include <QWidget>
#include <QWindow>

void BelongToTheWholeProgram(QWidget& window)
{
    if (!window.isWindow() || !window.testAttribute(Qt::WA_WState_Created)) return;
    // A window given an owner of its own (shown within a window, or modal) keeps it.
    const QWindow* handle = window.windowHandle();
    if (!handle || handle->transientParent()) return;
    xcb_connection_t* connection = XConnection();
    if (!connection) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return;
    const xcb_window_t root = screen->root;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &root);
    xcb_flush(connection);
}
