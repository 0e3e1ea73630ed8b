// Keys, pointer and clicks, as a person at the keyboard and mouse would give them.
#include "support/X11Client.h"

void X11Client::Type(Window w, const QString& keys)
{
    // Needs both the connection and the XTest key call. Focus goes to w first, so the keys Press
    // fakes reach that window rather than whatever held the keyboard.
    if (!mDisplay || !mFakeKeyEvent) return;
    mSetInputFocus(mDisplay, w, RevertToParent, CurrentTime);
    Press(keys);
}

// Takes a chord such as "ctrl+shift+t". Each part becomes a keysym name: ctrl, shift and alt map
// to their left keys, and other parts pass as they are. That chord gives Control_L, Shift_L and t,
// pressed in that order and released in reverse, t first and Control_L last, as a hand would.
void X11Client::Press(const QString& keys)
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

void X11Client::TypeText(const QString& text)
{
    for (const QChar c : text) {
        // Punctuation has to be spelt as keysym names; every other character is taken as its own
        // keysym name.
        const QString name = c == u'/'   ? "slash"
                             : c == u'.' ? "period"
                             : c == u'-' ? "minus"
                             : c == u'_' ? "underscore"
                                         : QString(c);
        // A keycode names a key, not its shift level, so capitals and the underscore need Shift_L
        // held around their key by hand. For "a_B" this gives a alone, then Shift around the
        // underscore's key, then Shift around B's key.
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

void X11Client::MoveTo(QPoint at)
{
    if (!mDisplay || !mFakeMotionEvent) return;
    // XTest takes -1 as the current screen; the point is in root coordinates.
    mFakeMotionEvent(mDisplay, -1, at.x(), at.y(), CurrentTime);
    mSync(mDisplay, False);
}

void X11Client::Click(QPoint at)
{
    MoveTo(at);
    ClickHere();
}

void X11Client::ClickHere()
{
    if (!mDisplay || !mFakeButtonEvent) return;
    // Button 1 goes down and up wherever the pointer is now; Click moves it there first.
    mFakeButtonEvent(mDisplay, 1, True, CurrentTime);
    mFakeButtonEvent(mDisplay, 1, False, CurrentTime);
    mSync(mDisplay, False);
}

bool X11Client::PressAndAwaitUserTime(const QString& keys, qint64 pid, int milliseconds)
{
    if (!mDisplay) return false;
    const Atom userTime = mInternAtom(mDisplay, "_NET_WM_USER_TIME", False);
    std::vector<Window> stamped;
    // Stamps are watched on every window of the process and also on any window it names in
    // _NET_WM_USER_TIME_WINDOW, since EWMH lets a program set its user time on that separate
    // window instead.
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
    // The result is true only when _NET_WM_USER_TIME changes on one of the collected windows
    // within the time. Any other event leaves taken false and the wait goes on.
    TakeEventsUntil(milliseconds, [&](const XEvent& event) {
        if (event.type == CreateNotify) mSelectInput(mDisplay, event.xcreatewindow.window, PropertyChangeMask);
        taken = event.type == PropertyNotify && event.xproperty.atom == userTime
                && std::find(stamped.begin(), stamped.end(), event.xproperty.window) != stamped.end();
        return taken;
    });
    return taken;
}

void X11Client::PressCloseBox(Window w)
{
    if (!mDisplay) return;
    // Asks w to close the way a window manager's close box does: a WM_PROTOCOLS message carrying
    // WM_DELETE_WINDOW, which the program may answer by closing or not.
    SendMessage(w, w, "WM_PROTOCOLS", long(mInternAtom(mDisplay, "WM_DELETE_WINDOW", False)), NoEventMask);
}
