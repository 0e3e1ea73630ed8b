// The connection to the X server, its events, and the properties and names of windows.
#include "support/X11Client.h"

// Loads each Xlib function by name into its member pointer; without libX11 every pointer and
// mDisplay stay null, so Connected answers false and the methods that check mDisplay return early.
X11Client::X11Client(const char* display)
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
    // XTest and DAMAGE are optional: without their libraries their pointers stay null, which
    // CanType and CanClick report.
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
    // The handler is set before the display opens, so it covers every request made on this
    // connection.
    if (setErrorHandler) setErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // A null name makes XOpenDisplay use DISPLAY; when the open fails, mDisplay stays null.
    if (mOpenDisplay) mDisplay = mOpenDisplay(display);
    // Told of every top-level window made, mapped, unmapped or gone.
    if (mDisplay) mSelectInput(mDisplay, mDefaultRootWindow(mDisplay), SubstructureNotifyMask);
}

X11Client::~X11Client()
{
    // The display is closed while libX11, which holds XCloseDisplay, is still loaded; libraries go
    // in reverse order of loading.
    if (mDisplay) mCloseDisplay(mDisplay);
    if (mDamageLib) dlclose(mDamageLib);
    if (mTestLib) dlclose(mTestLib);
    if (mLib) dlclose(mLib);
}

bool X11Client::AwaitChange(int milliseconds)
{
    if (!mDisplay) return false;
    // Flushing sends requests made before the wait, so the events they cause can arrive during it.
    mFlush(mDisplay);
    // Events Xlib has already queued would not make the socket readable, so poll is used only when
    // none are queued.
    if (!mPending(mDisplay)) {
        pollfd fd{mConnectionNumber(mDisplay), POLLIN, 0};
        // std::max turns a negative wait into an immediate check rather than poll's endless wait.
        if (::poll(&fd, 1, std::max(0, milliseconds)) <= 0) return false;
    }
    bool changed = false;
    // Drains every queued event, so a burst of changes is consumed in one call; any event at all
    // counts as a change.
    while (mPending(mDisplay)) {
        XEvent event;
        NextEvent(event);
        // A new window's title may come after it was made.
        if (event.type == CreateNotify) mSelectInput(mDisplay, event.xcreatewindow.window, PropertyChangeMask);
        changed = true;
    }
    return changed;
}

QString X11Client::NameOf(Window w)
{
    char* name = nullptr;
    QString result;
    // Both the status and the pointer are checked, and a name Xlib gave is freed with XFree either
    // way.
    if (mDisplay && mFetchName(mDisplay, w, &name) && name) result = QString::fromUtf8(name);
    if (name) mFree(name);
    return result;
}

QString X11Client::NetNameOf(Window w)
{
    if (!mDisplay) return {};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString result;
    // The length is in 32-bit units, so at most 4096 bytes of title are read; with format 8, count
    // is in bytes.
    if (mGetWindowProperty(mDisplay, w, mInternAtom(mDisplay, "_NET_WM_NAME", False), 0, 1024, False,
                           mInternAtom(mDisplay, "UTF8_STRING", False), &type, &format, &count, &after, &data)
            == Success
        && data && format == 8)
        result = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    if (data) mFree(data);
    return result;
}

Window X11Client::RootWindowProperty(const char* name)
{
    return mDisplay ? Window(OneLongProperty(mDefaultRootWindow(mDisplay), name, XA_WINDOW)) : 0;
}

unsigned long X11Client::OneLongProperty(Window w, const char* name, Atom wanted)
{
    if (!mDisplay) return 0;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long value = 0;
    // A missing property, another type, or a format other than 32 leaves the answer 0, which
    // callers read as none.
    if (mGetWindowProperty(mDisplay, w, mInternAtom(mDisplay, name, False), 0, 1, False, wanted, &type, &format, &count,
                           &after, &data)
            == Success
        && data && count == 1 && format == 32)
        value = *reinterpret_cast<unsigned long*>(data);
    if (data) mFree(data);
    return value;
}

std::vector<unsigned long> X11Client::LongsProperty(Window w, const char* name)
{
    std::vector<unsigned long> values;
    if (!mDisplay) return values;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // At most 64 items are read; a longer list is cut to its first 64.
    if (mGetWindowProperty(mDisplay, w, mInternAtom(mDisplay, name, False), 0, 64, False, AnyPropertyType, &type,
                           &format, &count, &after, &data)
            == Success
        && data && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        // Xlib hands format-32 items over as longs, so the buffer is copied as unsigned long, not
        // as 32-bit values.
        values.assign(items, items + count);
    }
    if (data) mFree(data);
    return values;
}

QStringList X11Client::AtomNamesOf(Window w, const char* name)
{
    QStringList names;
    for (unsigned long atom : LongsProperty(w, name)) {
        // An atom without a name, or no XGetAtomName, drops that entry, so the list can be shorter
        // than the property.
        char* text = mGetAtomName ? mGetAtomName(mDisplay, Atom(atom)) : nullptr;
        if (text) names << QString::fromLatin1(text);
        if (text) mFree(text);
    }
    return names;
}

QString X11Client::ClassOf(Window w)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString result;
    if (mGetWindowProperty(mDisplay, w, XA_WM_CLASS, 0, 256, False, XA_STRING, &type, &format, &count, &after, &data)
            == Success
        && data && format == 8) {
        // Two texts, each ended by a zero: the instance's name, then the class.
        const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(data), int(count)).split('\0');
        // Splitting "app\0App\0" gives "app", "App" and an empty tail; the second part is the
        // class.
        if (parts.size() >= 2) result = QString::fromLocal8Bit(parts[1]);
    }
    if (data) mFree(data);
    return result;
}

void X11Client::SendMessage(Window target, Window about, const char* type, long first, long mask, long third)
{
    // The event starts zeroed, so items not set here go out as 0.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = about;
    event.xclient.message_type = mInternAtom(mDisplay, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    // The second item is always CurrentTime; the mask decides which clients the server hands the
    // message to.
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = third;
    mSendEvent(mDisplay, target, False, mask, &event);
    mFlush(mDisplay);
}

void X11Client::SendToRoot(Window w, const char* message, long first)
{
    if (!mDisplay) return;
    // Sent to the root with the substructure masks, the message reaches the window manager, which
    // selects SubstructureRedirect there.
    SendMessage(mDefaultRootWindow(mDisplay), w, message, first, SubstructureRedirectMask | SubstructureNotifyMask);
}

void X11Client::NextEvent(XEvent& event)
{
    mNextEvent(mDisplay, &event);
    if (!mStandingIn) return;
    // Only windows mapped before are mapped again here; a first request is left for the test to
    // grant with Map.
    if (event.type == MapRequest && MappedBefore(event.xmaprequest.window))
        mMapWindow(mDisplay, event.xmaprequest.window);
    if (event.type == ClientMessage && MappedBefore(event.xclient.window)
        && event.xclient.message_type == mInternAtom(mDisplay, "_NET_ACTIVE_WINDOW", False))
        Focus(event.xclient.window);
    if (event.type != ConfigureRequest) return;
    const XConfigureRequestEvent& request = event.xconfigurerequest;
    // The request's fields are copied and its value_mask passed on, so only what the program asked
    // to change is applied.
    XWindowChanges changes{request.x,     request.y,     request.width, request.height, request.border_width,
                           request.above, request.detail};
    mConfigureWindow(mDisplay, request.window, unsigned(request.value_mask), &changes);
}

void X11Client::SetLongs(Window w, const char* name, Atom type, const std::vector<long>& values)
{
    // Format 32 with an array of longs, as Xlib expects; the whole property is replaced.
    mChangeProperty(mDisplay, w, mInternAtom(mDisplay, name, False), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
}

void X11Client::Walk(Window w, const std::function<void(Window)>& visit)
{
    // Visits a window before its children, depth first, so outer windows come before inner ones.
    visit(w);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // When a window has gone, XQueryTree fails, its error goes to the silent handler, and its
    // subtree is skipped.
    if (!mQueryTree(mDisplay, w, &root, &parent, &children, &count)) return;
    for (unsigned i = 0; i < count; ++i) Walk(children[i], visit);
    // The child list is freed only after the recursion, which reads it throughout.
    if (children) mFree(children);
}
