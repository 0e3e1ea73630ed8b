#include "platform/gui/detail/WindowOnScreen.h"

#include "platform/gui/detail/XServer.h"

#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace {

// The window a window's _NET_SUPPORTING_WM_CHECK names; 0 when it names none
// or the window is gone.
xcb_window_t CheckWindowNamedBy(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t name = XAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    if (name == XCB_ATOM_NONE) return 0;
    // A window that is gone answers with an error, taken here rather than
    // left for Qt to report.
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_ATOM_WINDOW, 0, 1), &error);
    std::free(error);
    if (!reply) return 0;
    xcb_window_t named = 0;
    if (reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return named;
}

// Whether the window manager holds the window minimised (its WM_STATE is iconic).
bool IsIconic(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t state = XAtom(connection, "WM_STATE");
    if (state == XCB_ATOM_NONE) return false;
    xcb_generic_error_t* error = nullptr; // a window gone meanwhile; taken here, as above
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, state, 0, 1), &error);
    std::free(error);
    if (!reply) return false;
    constexpr uint32_t kIconicState = 3;
    const bool iconic = reply->format == 32 && xcb_get_property_value_length(reply) == 4
                        && *static_cast<const uint32_t*>(xcb_get_property_value(reply)) == kIconicState;
    std::free(reply);
    return iconic;
}

} // namespace

bool WindowManagerRuns()
{
    xcb_connection_t* connection = XConnection();
    if (!connection) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return false;
    // A window manager that has gone may leave its word on the root window;
    // its check window is gone with it.
    const xcb_window_t check = CheckWindowNamedBy(connection, screen->root);
    return check != 0 && CheckWindowNamedBy(connection, check) == check;
}

bool IsOnScreen(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!handle) return false;
    xcb_connection_t* connection = XConnection();
    if (!connection) return handle->isExposed();
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, xcb_window_t(handle->winId())), nullptr);
    if (!reply) return false;
    // A window inside a minimised frame is mapped but not viewable: it is there.
    const bool mapped = reply->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(reply);
    // A window manager that minimises a window may unmap the window itself;
    // it marks it minimised first, and Qt may not have read that yet.
    return mapped || IsIconic(connection, xcb_window_t(handle->winId()));
}
