#pragma once
// Just enough of Xlib to look at another program's window from outside, as a
// person would: find a window by its title, read its pixels, type keys into it,
// move the pointer and click, press its close box, and wait for the windows to
// change. Xlib and its XTest extension are loaded at run time, so the tests
// need no link to them. Without a connection every look finds nothing and
// every action does nothing.
#include <QColor>
#include <QDeadlineTimer>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <functional>
#include <vector>

class X11Client {
public:
    // A connection to the display named (DISPLAY's when none is).
    explicit X11Client(const char* display = nullptr)
    {
        mLib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!mLib) return;
        Load(mOpenDisplay, "XOpenDisplay");
        Load(mCloseDisplay, "XCloseDisplay");
        Load(mDefaultRootWindow, "XDefaultRootWindow");
        Load(mQueryTree, "XQueryTree");
        Load(mFree, "XFree");
        Load(mFetchName, "XFetchName");
        Load(mGetWindowAttributes, "XGetWindowAttributes");
        Load(mGetImage, "XGetImage");
        Load(mInternAtom, "XInternAtom");
        Load(mSendEvent, "XSendEvent");
        Load(mFlush, "XFlush");
        Load(mSync, "XSync");
        Load(mStringToKeysym, "XStringToKeysym");
        Load(mKeysymToKeycode, "XKeysymToKeycode");
        Load(mSetInputFocus, "XSetInputFocus");
        Load(mGetWindowProperty, "XGetWindowProperty");
        Load(mSelectInput, "XSelectInput");
        Load(mConnectionNumber, "XConnectionNumber");
        Load(mPending, "XPending");
        Load(mNextEvent, "XNextEvent");
        Load(mTranslateCoordinates, "XTranslateCoordinates");
        Load(mGetAtomName, "XGetAtomName");
        Load(mMapWindow, "XMapWindow");
        Load(mConfigureWindow, "XConfigureWindow");
        Load(mCreateSimpleWindow, "XCreateSimpleWindow");
        Load(mChangeProperty, "XChangeProperty");
        Load(mGetInputFocus, "XGetInputFocus");
        mTestLib = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (mTestLib) {
            mFakeKeyEvent = reinterpret_cast<decltype(mFakeKeyEvent)>(dlsym(mTestLib, "XTestFakeKeyEvent"));
            mFakeMotionEvent = reinterpret_cast<decltype(mFakeMotionEvent)>(dlsym(mTestLib, "XTestFakeMotionEvent"));
            mFakeButtonEvent = reinterpret_cast<decltype(mFakeButtonEvent)>(dlsym(mTestLib, "XTestFakeButtonEvent"));
        }
        mDamageLib = dlopen("libXdamage.so.1", RTLD_NOW | RTLD_LOCAL);
        if (mDamageLib) {
            mDamageQueryExtension = reinterpret_cast<decltype(mDamageQueryExtension)>(
                dlsym(mDamageLib, "XDamageQueryExtension"));
            mDamageCreate = reinterpret_cast<decltype(mDamageCreate)>(dlsym(mDamageLib, "XDamageCreate"));
        }
        // Windows come and go while the tree is walked; a request about one
        // that is gone must not end the test (Xlib's default handler exits).
        int (*(*setErrorHandler)(int (*)(Display*, XErrorEvent*)))(Display*, XErrorEvent*) = nullptr;
        Load(setErrorHandler, "XSetErrorHandler");
        if (setErrorHandler) setErrorHandler([](Display*, XErrorEvent*) { return 0; });
        if (mOpenDisplay) mDisplay = mOpenDisplay(display);
        // Told of every top-level window made, mapped, unmapped or gone.
        if (mDisplay) mSelectInput(mDisplay, mDefaultRootWindow(mDisplay), SubstructureNotifyMask);
    }
    ~X11Client()
    {
        if (mDisplay) mCloseDisplay(mDisplay);
        if (mDamageLib) dlclose(mDamageLib);
        if (mTestLib) dlclose(mTestLib);
        if (mLib) dlclose(mLib);
    }
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    bool Connected() const { return mDisplay != nullptr; }
    bool CanType() const { return mFakeKeyEvent != nullptr; }
    bool CanClick() const { return mFakeButtonEvent != nullptr && mFakeMotionEvent != nullptr; }

    // Waits until the server reports a change of the windows (one made,
    // mapped, unmapped or gone, or a property of one set), up to milliseconds;
    // False when none came. Drawing is not reported to other clients: who
    // waits for pixels looks again after a short wait.
    bool AwaitChange(int milliseconds)
    {
        if (!mDisplay) return false;
        mFlush(mDisplay);
        if (!mPending(mDisplay)) {
            pollfd fd{mConnectionNumber(mDisplay), POLLIN, 0};
            if (::poll(&fd, 1, std::max(0, milliseconds)) <= 0) return false;
        }
        bool changed = false;
        while (mPending(mDisplay)) {
            XEvent event;
            NextEvent(event);
            // A new window's title may come after it was made.
            if (event.type == CreateNotify) mSelectInput(mDisplay, event.xcreatewindow.window, PropertyChangeMask);
            changed = true;
        }
        return changed;
    }

    // Plays a window manager that takes the display and then loses what it
    // was asked (as one may while it starts): the requests to map top-level
    // windows come here and go no further until ReleaseRootRequests.
    void RedirectRootRequests()
    {
        if (mDisplay)
            mSelectInput(mDisplay, mDefaultRootWindow(mDisplay), SubstructureNotifyMask | SubstructureRedirectMask);
        if (mDisplay) mSync(mDisplay, False);
    }
    void ReleaseRootRequests()
    {
        if (mDisplay) mSelectInput(mDisplay, mDefaultRootWindow(mDisplay), SubstructureNotifyMask);
        if (mDisplay) mSync(mDisplay, False);
    }

    // While the requests are redirected: waits for a request to map a window,
    // up to milliseconds, and answers that window (0 when none came). A
    // window the stand-in window manager has mapped before is mapped again
    // as it asks, and does not count.
    Window AwaitMapRequest(int milliseconds)
    {
        Window mapped = 0;
        TakeEventsUntil(milliseconds, [&](const XEvent& event) {
            if (event.type == CreateNotify) mSelectInput(mDisplay, event.xcreatewindow.window, PropertyChangeMask);
            if (event.type == MapRequest && !MappedBefore(event.xmaprequest.window)) mapped = event.xmaprequest.window;
            return mapped != 0;
        });
        return mapped;
    }

    // Stands in for a window manager, for a test that decides itself when a
    // window is mapped and which one holds the keyboard: takes the requests
    // to map and to configure top-level windows, and names on the root
    // window a window manager that takes _NET_ACTIVE_WINDOW. Requests to
    // configure are granted as they come; a window is mapped only by Map.
    void StandInForWindowManager()
    {
        if (!mDisplay) return;
        RedirectRootRequests();
        const Window root = mDefaultRootWindow(mDisplay);
        const long check = long(mCreateSimpleWindow(mDisplay, root, -10, -10, 1, 1, 0, 0, 0));
        for (Window w : {root, Window(check)}) SetLongs(w, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {check});
        SetLongs(root, "_NET_SUPPORTED", XA_ATOM,
                 {long(mInternAtom(mDisplay, "_NET_ACTIVE_WINDOW", False)),
                  long(mInternAtom(mDisplay, "_NET_SUPPORTING_WM_CHECK", False))});
        mStandingIn = true;
        mSync(mDisplay, False);
    }

    // As the window manager: puts the window on the screen.
    void Map(Window w)
    {
        if (!mDisplay) return;
        if (!MappedBefore(w)) mMappedBefore.push_back(w);
        mMapWindow(mDisplay, w);
        mSync(mDisplay, False);
    }

    // As the window manager: gives the window the keyboard and names it the active one.
    void Focus(Window w)
    {
        if (!mDisplay) return;
        mSetInputFocus(mDisplay, w, RevertToParent, CurrentTime);
        SetLongs(mDefaultRootWindow(mDisplay), "_NET_ACTIVE_WINDOW", XA_WINDOW, {long(w)});
        mSync(mDisplay, False);
    }

    // The window that holds the keyboard; 0 when none does.
    Window KeyboardHolder()
    {
        Window focus = 0;
        int revert = 0;
        if (mDisplay) mGetInputFocus(mDisplay, &focus, &revert);
        return focus > PointerRoot ? focus : 0;
    }

    // Asks the window's program whether it answers (_NET_WM_PING) and waits
    // for the answer, up to milliseconds. A program reads the server's news
    // in order, so by its answer it has read everything sent to it before.
    // While standing in: the windows it asked the window manager to make the
    // active one in the meantime go to asked. False when no answer came.
    bool PingAndAwaitAnswer(Window w, int milliseconds, std::vector<Window>* asked = nullptr)
    {
        if (!mDisplay) return false;
        const Atom protocols = mInternAtom(mDisplay, "WM_PROTOCOLS", False);
        const Atom ping = mInternAtom(mDisplay, "_NET_WM_PING", False);
        const Atom activate = mInternAtom(mDisplay, "_NET_ACTIVE_WINDOW", False);
        SendMessage(w, w, "WM_PROTOCOLS", long(ping), NoEventMask, long(w));
        bool answered = false;
        TakeEventsUntil(milliseconds, [&](const XEvent& event) {
            if (event.type != ClientMessage) return false;
            const XClientMessageEvent& message = event.xclient;
            if (message.message_type == activate && asked) asked->push_back(message.window);
            answered = message.message_type == protocols && Atom(message.data.l[0]) == ping
                       && Window(message.data.l[2]) == w;
            return answered;
        });
        return answered;
    }

    // Asks the server to report every drawing into the window (the DAMAGE
    // extension), for AwaitDrawing; false when the server or libXdamage
    // cannot.
    bool WatchDrawing(Window w)
    {
        int errorBase = 0;
        if (!mDisplay || !mDamageCreate || !mDamageQueryExtension
            || !mDamageQueryExtension(mDisplay, &mDamageEventBase, &errorBase))
            return false;
        mDamageCreate(mDisplay, w, 0 /* XDamageReportRawRectangles: one report per drawing */);
        mSync(mDisplay, False);
        return true;
    }

    // Waits until the server reports drawing into a watched window, up to
    // milliseconds, and takes every report already there; false when none
    // came. Other events are taken and passed over.
    bool AwaitDrawing(int milliseconds)
    {
        if (mDamageEventBase < 0) return false;
        bool drawn = false;
        // XDamageNotify is the extension's first event.
        TakeEventsUntil(
            milliseconds,
            [&](const XEvent& event) {
                if (event.type == mDamageEventBase) drawn = true;
                return false; // every report already there is taken
            },
            [&] { return drawn; });
        return drawn;
    }

    // Takes the display's events as they come, up to milliseconds, until take
    // answers true for one or, between batches, done answers true.
    template <class Take, class Done = bool (*)()>
    void TakeEventsUntil(
        int milliseconds, Take take, Done done = [] { return false; })
    {
        if (!mDisplay) return;
        mFlush(mDisplay);
        QDeadlineTimer deadline(milliseconds);
        for (;;) {
            while (mPending(mDisplay)) {
                XEvent event;
                NextEvent(event);
                if (take(event)) return;
            }
            if (done() || deadline.hasExpired()) return;
            pollfd fd{mConnectionNumber(mDisplay), POLLIN, 0};
            ::poll(&fd, 1, int(deadline.remainingTime()));
        }
    }

    // A mapped top-level window with that title; 0 when there is none.
    Window FindWindow(const QString& title)
    {
        const std::vector<Window> found = FindWindows(title);
        return found.empty() ? 0 : found.front();
    }

    // The process that made the window, as its toolkit names it; 0 when unknown.
    qint64 ProcessOf(Window w) { return qint64(OneLongProperty(w, "_NET_WM_PID", XA_CARDINAL)); }

    // A mapped window with that title made by the process; 0 when there is none.
    Window FindWindowOf(const QString& title, qint64 pid)
    {
        for (Window w : FindWindows(title))
            if (ProcessOf(w) == pid) return w;
        return 0;
    }

    // Every mapped window with that title, outermost first.
    std::vector<Window> FindWindows(const QString& title)
    {
        std::vector<Window> found;
        if (!mDisplay) return found;
        Walk(mDefaultRootWindow(mDisplay), [&](Window w) {
            XWindowAttributes attributes;
            if (NameOf(w) == title && mGetWindowAttributes(mDisplay, w, &attributes)
                && attributes.map_state == IsViewable)
                found.push_back(w);
        });
        return found;
    }

    // Gives the window the keyboard and types a key with modifiers, as a
    // keyboard would: "ctrl+shift+s", "Escape".
    void Type(Window w, const QString& keys)
    {
        if (!mDisplay || !mFakeKeyEvent) return;
        mSetInputFocus(mDisplay, w, RevertToParent, CurrentTime);
        Press(keys);
    }

    // Types a key with modifiers into whatever has the keyboard (an open menu,
    // a dialog); "alt" alone is a press and release of Alt.
    void Press(const QString& keys)
    {
        std::vector<unsigned> codes;
        for (const QString& part : keys.split('+')) {
            const QString name = part == "ctrl"    ? "Control_L"
                                 : part == "shift" ? "Shift_L"
                                 : part == "alt"   ? "Alt_L"
                                                   : part;
            codes.push_back(mKeysymToKeycode(mDisplay, mStringToKeysym(name.toLatin1().constData())));
        }
        for (unsigned code : codes) mFakeKeyEvent(mDisplay, code, True, CurrentTime);
        for (auto it = codes.rbegin(); it != codes.rend(); ++it) mFakeKeyEvent(mDisplay, *it, False, CurrentTime);
        mSync(mDisplay, False);
    }

    // Types the text character by character into whatever has the keyboard.
    void TypeText(const QString& text)
    {
        for (const QChar c : text) {
            const QString name = c == u'/'   ? "slash"
                                 : c == u'.' ? "period"
                                 : c == u'-' ? "minus"
                                 : c == u'_' ? "underscore"
                                             : QString(c);
            const bool shift = c.isUpper() || c == u'_';
            const unsigned code = mKeysymToKeycode(mDisplay, mStringToKeysym(name.toLatin1().constData()));
            const unsigned shiftCode = mKeysymToKeycode(mDisplay, mStringToKeysym("Shift_L"));
            if (shift) mFakeKeyEvent(mDisplay, shiftCode, True, CurrentTime);
            mFakeKeyEvent(mDisplay, code, True, CurrentTime);
            mFakeKeyEvent(mDisplay, code, False, CurrentTime);
            if (shift) mFakeKeyEvent(mDisplay, shiftCode, False, CurrentTime);
        }
        mSync(mDisplay, False);
    }

    // Moves the pointer to the point of the screen, as a mouse would.
    void MoveTo(QPoint at)
    {
        if (!mDisplay || !mFakeMotionEvent) return;
        mFakeMotionEvent(mDisplay, -1, at.x(), at.y(), CurrentTime);
        mSync(mDisplay, False);
    }

    // Moves there and clicks the left button.
    void Click(QPoint at)
    {
        MoveTo(at);
        ClickHere();
    }

    // Clicks the left button where the pointer is.
    void ClickHere()
    {
        if (!mDisplay || !mFakeButtonEvent) return;
        mFakeButtonEvent(mDisplay, 1, True, CurrentTime);
        mFakeButtonEvent(mDisplay, 1, False, CurrentTime);
        mSync(mDisplay, False);
    }

    // The mapped windows the process shows without the window manager's
    // frame: its menus and other popups.
    std::vector<Window> PopupsOf(qint64 pid)
    {
        std::vector<Window> found;
        if (!mDisplay) return found;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!mQueryTree(mDisplay, mDefaultRootWindow(mDisplay), &root, &parent, &children, &count)) return found;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (mGetWindowAttributes(mDisplay, children[i], &attributes) && attributes.override_redirect
                && attributes.map_state == IsViewable && ProcessOf(children[i]) == pid)
                found.push_back(children[i]);
        }
        if (children) mFree(children);
        return found;
    }

    // The windows of the process that a window manager shows (not popups,
    // nor minimised ones), outermost first. A window manager may mark a window
    // normal before it maps it, and the window cannot take the keyboard
    // until it is mapped: only mapped ones count.
    std::vector<Window> ClientWindowsOf(qint64 pid)
    {
        std::vector<Window> found;
        if (!mDisplay) return found;
        const Atom state = mInternAtom(mDisplay, "WM_STATE", False);
        Walk(mDefaultRootWindow(mDisplay), [&](Window w) {
            XWindowAttributes attributes;
            if (OneLongProperty(w, "WM_STATE", state) == NormalState && ProcessOf(w) == pid
                && mGetWindowAttributes(mDisplay, w, &attributes) && attributes.map_state == IsViewable)
                found.push_back(w);
        });
        return found;
    }

    // The window's name as older tools read it (WM_NAME); empty when it has none.
    QString NameOf(Window w)
    {
        char* name = nullptr;
        QString result;
        if (mDisplay && mFetchName(mDisplay, w, &name) && name) result = QString::fromUtf8(name);
        if (name) mFree(name);
        return result;
    }

    // The window's name as newer tools read it (_NET_WM_NAME); empty when it has none.
    QString NetNameOf(Window w)
    {
        if (!mDisplay) return {};
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        QString result;
        if (mGetWindowProperty(mDisplay, w, mInternAtom(mDisplay, "_NET_WM_NAME", False), 0, 1024, False,
                               mInternAtom(mDisplay, "UTF8_STRING", False), &type, &format, &count, &after, &data)
                == Success
            && data && format == 8)
            result = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
        if (data) mFree(data);
        return result;
    }

    // The window this one belongs to (WM_TRANSIENT_FOR); 0 when it names none.
    Window TransientFor(Window w) { return Window(OneLongProperty(w, "WM_TRANSIENT_FOR", XA_WINDOW)); }

    // Whether the window manager has minimised the window (its WM_STATE is iconic).
    bool IsMinimized(Window w)
    {
        return mDisplay && OneLongProperty(w, "WM_STATE", mInternAtom(mDisplay, "WM_STATE", False)) == IconicState;
    }

    // Asks the window manager to minimise the window, as a taskbar or a
    // script does (WM_CHANGE_STATE), whatever buttons its frame offers.
    void RequestMinimize(Window w) { SendToRoot(w, "WM_CHANGE_STATE", IconicState); }

    // Asks the window manager to make the window the active one, restoring it
    // when minimised, as a taskbar does (_NET_ACTIVE_WINDOW from a pager).
    void RequestActivate(Window w) { SendToRoot(w, "_NET_ACTIVE_WINDOW", 2); }

    // The windows the window manager frames, from the bottom of the stack to
    // the top (_NET_CLIENT_LIST_STACKING).
    std::vector<Window> StackingOrder()
    {
        std::vector<Window> order;
        if (!mDisplay) return order;
        for (unsigned long w : LongsProperty(mDefaultRootWindow(mDisplay), "_NET_CLIENT_LIST_STACKING"))
            order.push_back(Window(w));
        return order;
    }

    // The window the window manager has made the active one; 0 when it names none.
    Window ActiveWindow() { return RootWindowProperty("_NET_ACTIVE_WINDOW"); }

    // Presses the keys and waits until the process has read them, up to
    // milliseconds. It stamps its user time (_NET_WM_USER_TIME) for each key
    // it reads, on whichever of its windows it then counts as holding the
    // keyboard (the window, or a menu of its that has just closed); the
    // server reports every stamp, even one of the same value as the last.
    bool PressAndAwaitUserTime(const QString& keys, qint64 pid, int milliseconds)
    {
        if (!mDisplay) return false;
        const Atom userTime = mInternAtom(mDisplay, "_NET_WM_USER_TIME", False);
        std::vector<Window> stamped;
        Walk(mDefaultRootWindow(mDisplay), [&](Window w) {
            if (ProcessOf(w) != pid) return;
            stamped.push_back(w);
            if (const Window holder = Window(OneLongProperty(w, "_NET_WM_USER_TIME_WINDOW", XA_WINDOW)))
                stamped.push_back(holder);
        });
        for (Window w : stamped) mSelectInput(mDisplay, w, PropertyChangeMask);
        // Stamps made before the keys do not count.
        mSync(mDisplay, False);
        while (AwaitChange(0)) {}
        Press(keys);
        bool taken = false;
        TakeEventsUntil(milliseconds, [&](const XEvent& event) {
            if (event.type == CreateNotify) mSelectInput(mDisplay, event.xcreatewindow.window, PropertyChangeMask);
            taken = event.type == PropertyNotify && event.xproperty.atom == userTime
                    && std::find(stamped.begin(), stamped.end(), event.xproperty.window) != stamped.end();
            return taken;
        });
        return taken;
    }

    // Whether a window manager runs on the display (it names itself on the root window).
    bool WindowManagerRunning() { return RootWindowProperty("_NET_SUPPORTING_WM_CHECK") != 0; }

    // A window named by a property of the root window; 0 when it names none.
    Window RootWindowProperty(const char* name)
    {
        return mDisplay ? Window(OneLongProperty(mDefaultRootWindow(mDisplay), name, XA_WINDOW)) : 0;
    }

    // A property of the window that holds one 32-bit item of the type (Xlib
    // hands it over as a long); 0 when the window has none.
    unsigned long OneLongProperty(Window w, const char* name, Atom wanted)
    {
        if (!mDisplay) return 0;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        unsigned long value = 0;
        if (mGetWindowProperty(mDisplay, w, mInternAtom(mDisplay, name, False), 0, 1, False, wanted, &type, &format,
                               &count, &after, &data)
                == Success
            && data && count == 1 && format == 32)
            value = *reinterpret_cast<unsigned long*>(data);
        if (data) mFree(data);
        return value;
    }

    // A property of 32-bit items, any type (Xlib hands each over as a long);
    // empty when the window has none.
    std::vector<unsigned long> LongsProperty(Window w, const char* name)
    {
        std::vector<unsigned long> values;
        if (!mDisplay) return values;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (mGetWindowProperty(mDisplay, w, mInternAtom(mDisplay, name, False), 0, 64, False, AnyPropertyType, &type,
                               &format, &count, &after, &data)
                == Success
            && data && format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        if (data) mFree(data);
        return values;
    }

    // The names of the atoms a property lists (_NET_WM_ALLOWED_ACTIONS and the like).
    QStringList AtomNamesOf(Window w, const char* name)
    {
        QStringList names;
        for (unsigned long atom : LongsProperty(w, name)) {
            char* text = mGetAtomName ? mGetAtomName(mDisplay, Atom(atom)) : nullptr;
            if (text) names << QString::fromLatin1(text);
            if (text) mFree(text);
        }
        return names;
    }

    // What the window shows now.
    QImage Grab(Window w)
    {
        if (!mDisplay) return {};
        XWindowAttributes attributes;
        if (!mGetWindowAttributes(mDisplay, w, &attributes)) return {};
        return Grab(w, QRect(0, 0, attributes.width, attributes.height));
    }

    // What the part of the window shows now (the part must lie inside it).
    QImage Grab(Window w, QRect part)
    {
        if (!mDisplay || part.isEmpty()) return {};
        XImage* image = mGetImage(mDisplay, w, part.x(), part.y(), unsigned(part.width()), unsigned(part.height()),
                                  AllPlanes, ZPixmap);
        if (!image) return {};
        QImage result(part.width(), part.height(), QImage::Format_RGB32);
        auto channel = [](unsigned long pixel, unsigned long mask) {
            if (!mask) return 0;
            int shift = 0;
            while (!((mask >> shift) & 1)) ++shift;
            const unsigned long value = (pixel & mask) >> shift;
            const unsigned long max = mask >> shift;
            return int(value * 255 / max);
        };
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x) {
                const unsigned long pixel = image->f.get_pixel(image, x, y);
                result.setPixel(x, y,
                                qRgb(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                     channel(pixel, image->blue_mask)));
            }
        image->f.destroy_image(image);
        return result;
    }

    // Where the window is on the screen and its size (without a frame a
    // window manager may add); empty when it is gone.
    QRect Geometry(Window w)
    {
        XWindowAttributes attributes;
        if (!mGetWindowAttributes(mDisplay, w, &attributes)) return {};
        int x = 0, y = 0;
        Window child = 0;
        mTranslateCoordinates(mDisplay, w, mDefaultRootWindow(mDisplay), 0, 0, &x, &y, &child);
        return QRect(x, y, attributes.width, attributes.height);
    }

    // The program's class as the window names it (WM_CLASS), which window
    // managers show in their lists; empty when unknown.
    QString ClassOf(Window w)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        QString result;
        if (mGetWindowProperty(mDisplay, w, XA_WM_CLASS, 0, 256, False, XA_STRING, &type, &format, &count, &after,
                               &data)
                == Success
            && data && format == 8) {
            // Two texts, each ended by a zero: the instance's name, then the class.
            const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(data), int(count)).split('\0');
            if (parts.size() >= 2) result = QString::fromLocal8Bit(parts[1]);
        }
        if (data) mFree(data);
        return result;
    }

    // What a window manager sends when the close box is pressed.
    void PressCloseBox(Window w)
    {
        if (!mDisplay) return;
        SendMessage(w, w, "WM_PROTOCOLS", long(mInternAtom(mDisplay, "WM_DELETE_WINDOW", False)), NoEventMask);
    }

private:
    // A client message about the window, with its first and third items, sent to the target.
    void SendMessage(Window target, Window about, const char* type, long first, long mask, long third = 0)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = about;
        event.xclient.message_type = mInternAtom(mDisplay, type, False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = first;
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = third;
        mSendEvent(mDisplay, target, False, mask, &event);
        mFlush(mDisplay);
    }

    // A client message about the window to the window manager, through the root window.
    void SendToRoot(Window w, const char* message, long first)
    {
        if (!mDisplay) return;
        SendMessage(mDefaultRootWindow(mDisplay), w, message, first, SubstructureRedirectMask | SubstructureNotifyMask);
    }

    // Takes the next event; while standing in for a window manager, grants
    // a request to configure a window as it comes, and one to map a window
    // it has mapped before (a program that thought the first request lost
    // withdraws the window and asks again).
    void NextEvent(XEvent& event)
    {
        mNextEvent(mDisplay, &event);
        if (!mStandingIn) return;
        if (event.type == MapRequest && MappedBefore(event.xmaprequest.window))
            mMapWindow(mDisplay, event.xmaprequest.window);
        if (event.type != ConfigureRequest) return;
        const XConfigureRequestEvent& request = event.xconfigurerequest;
        XWindowChanges changes{request.x,     request.y,     request.width, request.height, request.border_width,
                               request.above, request.detail};
        mConfigureWindow(mDisplay, request.window, unsigned(request.value_mask), &changes);
    }

    bool MappedBefore(Window w) const
    {
        return std::find(mMappedBefore.begin(), mMappedBefore.end(), w) != mMappedBefore.end();
    }

    void SetLongs(Window w, const char* name, Atom type, const std::vector<long>& values)
    {
        mChangeProperty(mDisplay, w, mInternAtom(mDisplay, name, False), type, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
    }

    template <class F>
    void Load(F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(mLib, name));
    }

    void Walk(Window w, const std::function<void(Window)>& visit)
    {
        visit(w);
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!mQueryTree(mDisplay, w, &root, &parent, &children, &count)) return;
        for (unsigned i = 0; i < count; ++i) Walk(children[i], visit);
        if (children) mFree(children);
    }

    void* mLib = nullptr;
    void* mTestLib = nullptr;
    void* mDamageLib = nullptr;
    int mDamageEventBase = -1;
    Bool (*mDamageQueryExtension)(Display*, int*, int*) = nullptr;
    XID (*mDamageCreate)(Display*, Drawable, int) = nullptr;
    Display* mDisplay = nullptr;
    Display* (*mOpenDisplay)(const char*) = nullptr;
    int (*mCloseDisplay)(Display*) = nullptr;
    Window (*mDefaultRootWindow)(Display*) = nullptr;
    Status (*mQueryTree)(Display*, Window, Window*, Window*, Window**, unsigned*) = nullptr;
    int (*mFree)(void*) = nullptr;
    Status (*mFetchName)(Display*, Window, char**) = nullptr;
    Status (*mGetWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    XImage* (*mGetImage)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
    Atom (*mInternAtom)(Display*, const char*, Bool) = nullptr;
    Status (*mSendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*mFlush)(Display*) = nullptr;
    int (*mSync)(Display*, Bool) = nullptr;
    KeySym (*mStringToKeysym)(const char*) = nullptr;
    KeyCode (*mKeysymToKeycode)(Display*, KeySym) = nullptr;
    int (*mSetInputFocus)(Display*, Window, int, Time) = nullptr;
    int (*mGetWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                              unsigned long*, unsigned char**) = nullptr;
    int (*mFakeKeyEvent)(Display*, unsigned, Bool, unsigned long) = nullptr;
    int (*mSelectInput)(Display*, Window, long) = nullptr;
    int (*mConnectionNumber)(Display*) = nullptr;
    int (*mPending)(Display*) = nullptr;
    int (*mNextEvent)(Display*, XEvent*) = nullptr;
    int (*mFakeMotionEvent)(Display*, int, int, int, unsigned long) = nullptr;
    int (*mFakeButtonEvent)(Display*, unsigned, Bool, unsigned long) = nullptr;
    Bool (*mTranslateCoordinates)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
    char* (*mGetAtomName)(Display*, Atom) = nullptr;
    int (*mMapWindow)(Display*, Window) = nullptr;
    int (*mConfigureWindow)(Display*, Window, unsigned, XWindowChanges*) = nullptr;
    Window (*mCreateSimpleWindow)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                                  unsigned long) = nullptr;
    int (*mChangeProperty)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int) = nullptr;
    int (*mGetInputFocus)(Display*, Window*, int*) = nullptr;
    bool mStandingIn = false;
    std::vector<Window> mMappedBefore; // by the stand-in window manager
};
