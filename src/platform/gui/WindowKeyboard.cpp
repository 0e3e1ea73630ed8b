#include "platform/gui/detail/WindowKeyboard.h"

#include "platform/gui/detail/XServer.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// A property of the window appended to with nothing: the server reports the
// change with its time, the window's content stays as it was.
constexpr char kStampProperty[] = "_QM_SHOWN_AT";

struct Waiting {
    QPointer<QWidget> widget;
    xcb_window_t window = 0;
    xcb_timestamp_t shownAt = XCB_CURRENT_TIME; // none yet
    bool keyboardMoved = false;
};

class KeyboardWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    static KeyboardWatch& Instance()
    {
        static QPointer<KeyboardWatch> watch;
        if (!watch) {
            // Lives as long as the application and its event dispatcher.
            watch = new KeyboardWatch(QCoreApplication::instance());
            QCoreApplication::instance()->installNativeEventFilter(watch);
        }
        return *watch;
    }

    void Add(QWidget& widget)
    {
        xcb_connection_t* connection = XConnection();
        const xcb_atom_t stamp = XAtom(connection, kStampProperty);
        const auto window = xcb_window_t(widget.winId());
        std::erase_if(mWaiting, [&](const Waiting& w) { return !w.widget || w.window == window; });
        if (stamp == XCB_ATOM_NONE) return;
        // Sent before the request to map the window: the server reports this
        // time before it reports the map.
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, stamp, XCB_ATOM_INTEGER, 32, 0, nullptr);
        xcb_flush(connection);
        mWaiting.push_back({&widget, window});
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (mWaiting.empty() || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT: KeyboardChanged(*reinterpret_cast<const xcb_focus_in_event_t*>(event)); break;
        case XCB_PROPERTY_NOTIFY: return TakeStamp(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
        case XCB_MAP_NOTIFY: Mapped(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window); break;
        case XCB_EXPOSE: Mapped(reinterpret_cast<const xcb_expose_event_t*>(event)->window); break;
        default: break;
        }
        return false;
    }

private:
    using QObject::QObject;

    void KeyboardChanged(const xcb_focus_in_event_t& focus)
    {
        // A menu's grab of the keyboard and where the pointer happens to be
        // say nothing of where the player went.
        if (focus.mode == XCB_NOTIFY_MODE_GRAB || focus.mode == XCB_NOTIFY_MODE_UNGRAB) return;
        if (focus.detail == XCB_NOTIFY_DETAIL_POINTER) return;
        for (Waiting& w : mWaiting) w.keyboardMoved = true;
    }

    bool TakeStamp(const xcb_property_notify_event_t& change)
    {
        xcb_connection_t* connection = XConnection();
        if (!connection || change.atom != XAtom(connection, kStampProperty)) return false;
        const auto waiting = Find(change.window);
        // A window shown twice before it was mapped keeps the earlier time.
        if (waiting != mWaiting.end() && waiting->shownAt == XCB_CURRENT_TIME) waiting->shownAt = change.time;
        return true;
    }

    // The request carries the time the window was shown, and the server
    // ignores a request older than its last change of the keyboard's holder:
    // the request yields to wherever the window manager or the player put the
    // keyboard since, even back in the window that held it already, of which
    // no focus event tells. It goes to the server itself, as a program whose
    // windows take the keyboard may do among its own windows: a window
    // manager may grant a request to make the window the active one whatever
    // its time (openbox does).
    void Mapped(xcb_window_t window)
    {
        const auto waiting = Find(window);
        if (waiting == mWaiting.end()) return;
        const Waiting mapped = *waiting;
        mWaiting.erase(waiting);
        const QWidget* widget = mapped.widget;
        xcb_connection_t* connection = XConnection();
        if (!connection || !widget || !widget->isVisible() || widget->isActiveWindow() || mapped.keyboardMoved
            || mapped.shownAt == XCB_CURRENT_TIME)
            return;
        const xcb_void_cookie_t asked = xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, window,
                                                                    mapped.shownAt);
        // A window withdrawn meanwhile cannot take the keyboard; that is no
        // error of Qt's to report.
        xcb_discard_reply(connection, asked.sequence);
        xcb_flush(connection);
    }

    std::vector<Waiting>::iterator Find(xcb_window_t window)
    {
        std::erase_if(mWaiting, [](const Waiting& w) { return !w.widget; });
        return std::find_if(mWaiting.begin(), mWaiting.end(), [&](const Waiting& w) { return w.window == window; });
    }

    std::vector<Waiting> mWaiting;
};

} // namespace

void TakeKeyboardOnceMapped(QWidget& window)
{
    if (!XConnection()) return;
    KeyboardWatch::Instance().Add(window);
}
