#pragma once
// Just enough of Xlib to look at another program's window from outside, as a
// person would: find a window by its title, read its pixels, type keys into it,
// move the pointer and click, press its close box, and wait for the windows to
// change. Xlib and its XTest extension are loaded at run time, so the tests
// need no link to them. Without a connection every look finds nothing and
// every action does nothing. The work is in X11Client.cpp (the connection,
// events and properties), X11ClientLooks.cpp, X11ClientInput.cpp and
// X11ClientWindowManager.cpp.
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
    explicit X11Client(const char* display = nullptr);
    ~X11Client();
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    bool Connected() const { return mDisplay != nullptr; }
    bool CanType() const { return mFakeKeyEvent != nullptr; }
    bool CanClick() const { return mFakeButtonEvent != nullptr && mFakeMotionEvent != nullptr; }

    // Waits until the server reports a change of the windows (one made,
    // mapped, unmapped or gone, or a property of one set), up to milliseconds;
    // False when none came. Drawing is not reported to other clients: who
    // waits for pixels looks again after a short wait.
    bool AwaitChange(int milliseconds);

    // Plays a window manager that takes the display and then loses what it
    // was asked (as one may while it starts): the requests to map top-level
    // windows come here and go no further until ReleaseRootRequests.
    void RedirectRootRequests();
    void ReleaseRootRequests();

    // While the requests are redirected: waits for a request to map a window,
    // up to milliseconds, and answers that window (0 when none came). A
    // window the stand-in window manager has mapped before is mapped again
    // as it asks, and does not count.
    Window AwaitMapRequest(int milliseconds);

    // Stands in for a window manager, for a test that decides itself when a
    // window is mapped and which one holds the keyboard: takes the requests
    // to map and to configure top-level windows, and names on the root
    // window a window manager that takes _NET_ACTIVE_WINDOW. Requests to
    // configure are granted as they come; a window is mapped only by Map.
    // A request to make a window it mapped the active one is granted as it
    // comes, whatever time it carries, as openbox does.
    void StandInForWindowManager();

    // As the window manager: puts the window on the screen.
    void Map(Window w);

    // As the window manager: gives the window the keyboard and names it the active one.
    void Focus(Window w);

    // The window that holds the keyboard; 0 when none does.
    Window KeyboardHolder();

    // Asks the window's program whether it answers (_NET_WM_PING) and waits
    // for the answer, up to milliseconds. A program reads the server's news
    // in order, so by its answer it has read everything sent to it before,
    // and the server has acted on every request it made before. False when
    // no answer came.
    bool PingAndAwaitAnswer(Window w, int milliseconds);

    // Asks the server to report every drawing into the window (the DAMAGE
    // extension), for AwaitDrawing; false when the server or libXdamage
    // cannot.
    bool WatchDrawing(Window w);

    // Waits until the server reports drawing into a watched window, up to
    // milliseconds, and takes every report already there; false when none
    // came. Other events are taken and passed over.
    bool AwaitDrawing(int milliseconds);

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
    Window FindWindowOf(const QString& title, qint64 pid);

    // Every mapped window with that title, outermost first.
    std::vector<Window> FindWindows(const QString& title);

    // Gives the window the keyboard and types a key with modifiers, as a
    // keyboard would: "ctrl+shift+s", "Escape".
    void Type(Window w, const QString& keys);

    // Types a key with modifiers into whatever has the keyboard (an open menu,
    // a dialog); "alt" alone is a press and release of Alt.
    void Press(const QString& keys);

    // Types the text character by character into whatever has the keyboard.
    void TypeText(const QString& text);

    // Moves the pointer to the point of the screen, as a mouse would.
    void MoveTo(QPoint at);

    // Moves there and clicks the left button.
    void Click(QPoint at);

    // Clicks the left button where the pointer is.
    void ClickHere();

    // The mapped windows the process shows without the window manager's
    // frame: its menus and other popups.
    std::vector<Window> PopupsOf(qint64 pid);

    // The windows of the process that a window manager shows (not popups,
    // nor minimised ones), outermost first. A window manager may mark a window
    // normal before it maps it, and the window cannot take the keyboard
    // until it is mapped: only mapped ones count.
    std::vector<Window> ClientWindowsOf(qint64 pid);

    // The window's name as older tools read it (WM_NAME); empty when it has none.
    QString NameOf(Window w);

    // The window's name as newer tools read it (_NET_WM_NAME); empty when it has none.
    QString NetNameOf(Window w);

    // The window this one belongs to (WM_TRANSIENT_FOR); 0 when it names none.
    Window TransientFor(Window w) { return Window(OneLongProperty(w, "WM_TRANSIENT_FOR", XA_WINDOW)); }

    // Whether the window manager has minimised the window (its WM_STATE is iconic).
    bool IsMinimized(Window w);

    // Asks the window manager to minimise the window, as a taskbar or a
    // script does (WM_CHANGE_STATE), whatever buttons its frame offers.
    void RequestMinimize(Window w) { SendToRoot(w, "WM_CHANGE_STATE", IconicState); }

    // Asks the window manager to make the window the active one, restoring it
    // when minimised, as a taskbar does (_NET_ACTIVE_WINDOW from a pager).
    void RequestActivate(Window w) { SendToRoot(w, "_NET_ACTIVE_WINDOW", 2); }

    // Asks the window manager what frame it would give a window of this
    // client's that is never shown (_NET_REQUEST_FRAME_EXTENTS), and waits
    // for its answer, up to milliseconds. It reads requests and the
    // server's news in order, one at a time: by its answer it has acted on
    // everything sent to it before, and on the program's requests before
    // that. The windows whose WM_STATE it changed meanwhile go to
    // stateChanged. False when no answer came.
    bool AwaitWindowManager(int milliseconds, std::vector<Window>* stateChanged = nullptr);

    // The windows the window manager frames, from the bottom of the stack to
    // the top (_NET_CLIENT_LIST_STACKING).
    std::vector<Window> StackingOrder();

    // The window the window manager has made the active one; 0 when it names none.
    Window ActiveWindow() { return RootWindowProperty("_NET_ACTIVE_WINDOW"); }

    // Presses the keys and waits until the process has read them, up to
    // milliseconds. It stamps its user time (_NET_WM_USER_TIME) for each key
    // it reads, on whichever of its windows it then counts as holding the
    // keyboard (the window, or a menu of its that has just closed); the
    // server reports every stamp, even one of the same value as the last.
    bool PressAndAwaitUserTime(const QString& keys, qint64 pid, int milliseconds);

    // Whether a window manager runs on the display (it names itself on the root window).
    bool WindowManagerRunning() { return RootWindowProperty("_NET_SUPPORTING_WM_CHECK") != 0; }

    // A window named by a property of the root window; 0 when it names none.
    Window RootWindowProperty(const char* name);

    // A property of the window that holds one 32-bit item of the type (Xlib
    // hands it over as a long); 0 when the window has none.
    unsigned long OneLongProperty(Window w, const char* name, Atom wanted);

    // A property of 32-bit items, any type (Xlib hands each over as a long);
    // empty when the window has none.
    std::vector<unsigned long> LongsProperty(Window w, const char* name);

    // The names of the atoms a property lists (_NET_WM_ALLOWED_ACTIONS and the like).
    QStringList AtomNamesOf(Window w, const char* name);

    // What the window shows now.
    QImage Grab(Window w);

    // What the part of the window shows now (the part must lie inside it).
    QImage Grab(Window w, QRect part);

    // Where the window is on the screen and its size (without a frame a
    // window manager may add); empty when it is gone.
    QRect Geometry(Window w);

    // The program's class as the window names it (WM_CLASS), which window
    // managers show in their lists; empty when unknown.
    QString ClassOf(Window w);

    // What a window manager sends when the close box is pressed.
    void PressCloseBox(Window w);

private:
    // A client message about the window, with its first and third items, sent to the target.
    void SendMessage(Window target, Window about, const char* type, long first, long mask, long third = 0);

    // A client message about the window to the window manager, through the root window.
    void SendToRoot(Window w, const char* message, long first);

    // Takes the next event; while standing in for a window manager, grants
    // a request to configure a window as it comes, one to map a window it
    // has mapped before (a program that thought the first request lost
    // withdraws the window and asks again), and one to make such a window
    // the active one.
    void NextEvent(XEvent& event);

    bool MappedBefore(Window w) const
    {
        return std::find(mMappedBefore.begin(), mMappedBefore.end(), w) != mMappedBefore.end();
    }

    void SetLongs(Window w, const char* name, Atom type, const std::vector<long>& values);

    template <class F>
    void Load(F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(mLib, name));
    }

    void Walk(Window w, const std::function<void(Window)>& visit);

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
    Window mAskingWindow = 0; // for AwaitWindowManager
    bool mStandingIn = false;
    std::vector<Window> mMappedBefore; // by the stand-in window manager
};
