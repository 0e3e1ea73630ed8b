#include "platform/gui/detail/WindowOnScreen.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

bool IsOnScreen(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!handle) return false;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return handle->isExposed();
    xcb_connection_t* connection = x11->connection();
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, xcb_window_t(handle->winId())), nullptr);
    if (!reply) return false;
    // A window inside a minimised frame is mapped but not viewable: it is there.
    const bool mapped = reply->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(reply);
    return mapped;
}
