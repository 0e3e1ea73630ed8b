// Standing in for a window manager: taking the requests to map windows, mapping and focusing them.
#include "support/X11Client.h"

// SubstructureRedirectMask on the root makes the server hand this client a MapRequest instead of
// mapping a top-level window itself. The X server lets only one client at a time hold it.
void X11Client::RedirectRootRequests()
{
    if (mDisplay)
        mSelectInput(mDisplay, mDefaultRootWindow(mDisplay), SubstructureNotifyMask | SubstructureRedirectMask);
    if (mDisplay) mSync(mDisplay, False);
}

void X11Client::ReleaseRootRequests()
{
    // Keeps SubstructureNotify, so CreateNotify and the other structure events on the root still
    // arrive after the redirect is given up.
    if (mDisplay) mSelectInput(mDisplay, mDefaultRootWindow(mDisplay), SubstructureNotifyMask);
    if (mDisplay) mSync(mDisplay, False);
}

// Returns the first MapRequest for a window this client has not mapped through Map, or 0 on
// timeout. Windows created in the meantime are watched for property changes as they appear.
Window X11Client::AwaitMapRequest(int milliseconds)
{
    Window mapped = 0;
    TakeEventsUntil(milliseconds, [&](const XEvent& event) {
        if (event.type == CreateNotify) mSelectInput(mDisplay, event.xcreatewindow.window, PropertyChangeMask);
        if (event.type == MapRequest && !MappedBefore(event.xmaprequest.window)) mapped = event.xmaprequest.window;
        return mapped != 0;
    });
    return mapped;
}

void X11Client::StandInForWindowManager()
{
    if (!mDisplay) return;
    RedirectRootRequests();
    const Window root = mDefaultRootWindow(mDisplay);
    // An unmapped 1x1 window off screen serves as the EWMH check window. _NET_SUPPORTING_WM_CHECK
    // on both the root and the window itself, naming that window, tells programs a compliant
    // window manager is running.
    const long check = long(mCreateSimpleWindow(mDisplay, root, -10, -10, 1, 1, 0, 0, 0));
    for (Window w : {root, Window(check)}) SetLongs(w, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {check});
    SetLongs(root, "_NET_SUPPORTED", XA_ATOM,
             {long(mInternAtom(mDisplay, "_NET_ACTIVE_WINDOW", False)),
              long(mInternAtom(mDisplay, "_NET_SUPPORTING_WM_CHECK", False))});
    mStandingIn = true;
    mSync(mDisplay, False);
}

void X11Client::Map(Window w)
{
    if (!mDisplay) return;
    // Each window is recorded once, so AwaitMapRequest ignores map requests for windows that were
    // mapped here before.
    if (!MappedBefore(w)) mMappedBefore.push_back(w);
    mMapWindow(mDisplay, w);
    mSync(mDisplay, False);
}

void X11Client::Focus(Window w)
{
    if (!mDisplay) return;
    mSetInputFocus(mDisplay, w, RevertToParent, CurrentTime);
    // Sets the X focus and also publishes the window in _NET_ACTIVE_WINDOW, as an EWMH window
    // manager does.
    SetLongs(mDefaultRootWindow(mDisplay), "_NET_ACTIVE_WINDOW", XA_WINDOW, {long(w)});
    mSync(mDisplay, False);
}

Window X11Client::KeyboardHolder()
{
    Window focus = 0;
    int revert = 0;
    if (mDisplay) mGetInputFocus(mDisplay, &focus, &revert);
    // None (0) and PointerRoot (1) mean no particular window holds the keyboard, so both give 0.
    return focus > PointerRoot ? focus : 0;
}

bool X11Client::PingAndAwaitAnswer(Window w, int milliseconds)
{
    if (!mDisplay) return false;
    const Atom protocols = mInternAtom(mDisplay, "WM_PROTOCOLS", False);
    const Atom ping = mInternAtom(mDisplay, "_NET_WM_PING", False);
    // A _NET_WM_PING carries the ping atom in data.l[0] and the window in data.l[2]. The program
    // answers by sending the same message to the root, so the reply arrives here only while this
    // client selects substructure events on the root.
    SendMessage(w, w, "WM_PROTOCOLS", long(ping), NoEventMask, long(w));
    bool answered = false;
    TakeEventsUntil(milliseconds, [&](const XEvent& event) {
        if (event.type != ClientMessage) return false;
        const XClientMessageEvent& message = event.xclient;
        // Only a reply naming this ping and this window counts; other client messages are passed
        // over until the time runs out.
        answered = message.message_type == protocols && Atom(message.data.l[0]) == ping
                   && Window(message.data.l[2]) == w;
        return answered;
    });
    return answered;
}

bool X11Client::AwaitWindowManager(int milliseconds, std::vector<Window>* stateChanged)
{
    if (!mDisplay) return false;
    const Window root = mDefaultRootWindow(mDisplay);
    // A window of this client's own that is never mapped: the window
    // manager's answer about it answers this request and no other.
    if (!mAskingWindow) {
        // The asking window is made once and then reused. PropertyChangeMask is needed to hear the
        // window manager set _NET_FRAME_EXTENTS on it.
        mAskingWindow = mCreateSimpleWindow(mDisplay, root, -10, -10, 1, 1, 0, 0, 0);
        mSelectInput(mDisplay, mAskingWindow, PropertyChangeMask);
    }
    const Atom extents = mInternAtom(mDisplay, "_NET_FRAME_EXTENTS", False);
    const Atom state = mInternAtom(mDisplay, "WM_STATE", False);
    // _NET_REQUEST_FRAME_EXTENTS asks the window manager to set _NET_FRAME_EXTENTS on the asking
    // window; that property change is the answer awaited below.
    SendToRoot(mAskingWindow, "_NET_REQUEST_FRAME_EXTENTS", 0);
    bool answered = false;
    TakeEventsUntil(milliseconds, [&](const XEvent& event) {
        if (event.type == CreateNotify) mSelectInput(mDisplay, event.xcreatewindow.window, PropertyChangeMask);
        if (event.type != PropertyNotify) return false;
        // Every WM_STATE change seen before the answer goes into stateChanged, which can therefore
        // hold the same window more than once.
        if (event.xproperty.atom == state && stateChanged) stateChanged->push_back(event.xproperty.window);
        answered = event.xproperty.window == mAskingWindow && event.xproperty.atom == extents;
        return answered;
    });
    return answered;
}
