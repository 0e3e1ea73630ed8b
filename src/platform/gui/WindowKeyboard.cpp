#include "platform/gui/detail/WindowKeyboard.h"

#include "platform/gui/detail/XServer.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// A message the program sends itself through the server: everything the
// server told the program before it comes first, the window manager's giving
// the window the keyboard among it, if it did so when it mapped the window.
constexpr char kCheckMessage[] = "_QM_KEYBOARD_CHECK";

struct Waiting {
    QPointer<QWidget> widget;
    xcb_window_t window = 0;
    bool checkSent = false;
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
        const auto window = xcb_window_t(widget.winId());
        std::erase_if(mWaiting, [&](const Waiting& w) { return !w.widget || w.window == window; });
        mWaiting.push_back({&widget, window});
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (mWaiting.empty() || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT: KeyboardChanged(*reinterpret_cast<const xcb_focus_in_event_t*>(event)); break;
        case XCB_MAP_NOTIFY: SendCheck(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window); break;
        case XCB_EXPOSE: SendCheck(reinterpret_cast<const xcb_expose_event_t*>(event)->window); break;
        case XCB_CLIENT_MESSAGE: return TakeCheck(*reinterpret_cast<const xcb_client_message_event_t*>(event));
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

    void SendCheck(xcb_window_t window)
    {
        const auto waiting = Find(window);
        if (waiting == mWaiting.end() || waiting->checkSent) return;
        xcb_connection_t* connection = XConnection();
        const xcb_atom_t check = connection ? XAtom(connection, kCheckMessage) : xcb_atom_t(XCB_ATOM_NONE);
        if (check == XCB_ATOM_NONE) {
            mWaiting.erase(waiting);
            return;
        }
        waiting->checkSent = true;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = check;
        // With no event mask, the server hands the message to the window's
        // creator: this program.
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
    }

    bool TakeCheck(const xcb_client_message_event_t& message)
    {
        xcb_connection_t* connection = XConnection();
        if (!connection || message.type != XAtom(connection, kCheckMessage)) return false;
        const auto waiting = Find(message.window);
        if (waiting == mWaiting.end()) return true;
        const Waiting checked = *waiting;
        mWaiting.erase(waiting);
        QWidget* widget = checked.widget;
        if (widget && widget->isVisible() && !checked.keyboardMoved && !widget->isActiveWindow())
            widget->activateWindow();
        return true;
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
