// Finding windows and looking at them: their pixels, their place, their state.
#include "support/X11Client.h"

bool X11Client::WatchDrawing(Window w)
{
    int errorBase = 0;
    // Damage events are numbered from the base this query returns. AwaitDrawing compares events
    // against mDamageEventBase, so it can only recognise a drawing after this has succeeded.
    if (!mDisplay || !mDamageCreate || !mDamageQueryExtension
        || !mDamageQueryExtension(mDisplay, &mDamageEventBase, &errorBase))
        return false;
    mDamageCreate(mDisplay, w, 0 /* XDamageReportRawRectangles: one report per drawing */);
    mSync(mDisplay, False);
    return true;
}

bool X11Client::AwaitDrawing(int milliseconds)
{
    // A negative base means no Damage event number is known, so no event could be recognised as a
    // drawing.
    if (mDamageEventBase < 0) return false;
    bool drawn = false;
    // XDamageNotify is the extension's first event.
    TakeEventsUntil(
        milliseconds,
        [&](const XEvent& event) {
            // The callback never ends the wait itself. The third callable stops the wait once a
            // report has set drawn; a timeout leaves drawn false.
            if (event.type == mDamageEventBase) drawn = true;
            return false; // every report already there is taken
        },
        [&] { return drawn; });
    return drawn;
}

// Returns the first viewable window with exactly that title that belongs to pid, or 0 when there
// is none.
Window X11Client::FindWindowOf(const QString& title, qint64 pid)
{
    for (Window w : FindWindows(title))
        if (ProcessOf(w) == pid) return w;
    return 0;
}

std::vector<Window> X11Client::FindWindows(const QString& title)
{
    std::vector<Window> found;
    if (!mDisplay) return found;
    Walk(mDefaultRootWindow(mDisplay), [&](Window w) {
        XWindowAttributes attributes;
        // IsViewable needs the window and all its ancestors mapped, so hidden windows and windows
        // inside an unmapped parent are left out.
        if (NameOf(w) == title && mGetWindowAttributes(mDisplay, w, &attributes) && attributes.map_state == IsViewable)
            found.push_back(w);
    });
    return found;
}

std::vector<Window> X11Client::PopupsOf(qint64 pid)
{
    std::vector<Window> found;
    if (!mDisplay) return found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Only the root's direct children are looked at. Override-redirect windows such as menus and
    // tooltips are never reparented into frames, so they stay at that level.
    if (!mQueryTree(mDisplay, mDefaultRootWindow(mDisplay), &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (mGetWindowAttributes(mDisplay, children[i], &attributes) && attributes.override_redirect
            && attributes.map_state == IsViewable && ProcessOf(children[i]) == pid)
            found.push_back(children[i]);
    }
    // XQueryTree's list is the caller's to free, and it is null when the root has no children.
    if (children) mFree(children);
    return found;
}

std::vector<Window> X11Client::ClientWindowsOf(qint64 pid)
{
    std::vector<Window> found;
    if (!mDisplay) return found;
    const Atom state = mInternAtom(mDisplay, "WM_STATE", False);
    Walk(mDefaultRootWindow(mDisplay), [&](Window w) {
        XWindowAttributes attributes;
        // A window manager puts WM_STATE, of type WM_STATE, on the client windows it manages.
        // Keeping NormalState keeps the managed windows that are not minimized, so frames and
        // unmanaged windows drop out.
        if (OneLongProperty(w, "WM_STATE", state) == NormalState && ProcessOf(w) == pid
            && mGetWindowAttributes(mDisplay, w, &attributes) && attributes.map_state == IsViewable)
            found.push_back(w);
    });
    return found;
}

bool X11Client::IsMinimized(Window w)
{
    // IconicState in WM_STATE is what a window manager sets on a minimized window; without a
    // connection the answer is false.
    return mDisplay && OneLongProperty(w, "WM_STATE", mInternAtom(mDisplay, "WM_STATE", False)) == IconicState;
}

std::vector<Window> X11Client::StackingOrder()
{
    std::vector<Window> order;
    if (!mDisplay) return order;
    // EWMH lists the managed windows in this property from the bottom of the stack to the top.
    for (unsigned long w : LongsProperty(mDefaultRootWindow(mDisplay), "_NET_CLIENT_LIST_STACKING"))
        order.push_back(Window(w));
    return order;
}

QImage X11Client::Grab(Window w)
{
    if (!mDisplay) return {};
    XWindowAttributes attributes;
    if (!mGetWindowAttributes(mDisplay, w, &attributes)) return {};
    // The whole window, measured in its own coordinates from its top-left corner.
    return Grab(w, QRect(0, 0, attributes.width, attributes.height));
}

QImage X11Client::Grab(Window w, QRect part)
{
    // part is in w's coordinates; an empty part gives a null image without asking the server.
    if (!mDisplay || part.isEmpty()) return {};
    XImage* image = mGetImage(mDisplay, w, part.x(), part.y(), unsigned(part.width()), unsigned(part.height()),
                              AllPlanes, ZPixmap);
    if (!image) return {};
    QImage result(part.width(), part.height(), QImage::Format_RGB32);
    // Scales the bits under one colour mask to 0..255, whatever the visual's depth. For a 16-bit
    // red mask 0xF800 the shift is 11 and max is 31, so a value of 16 gives 16 * 255 / 31 = 131.
    // For a 24-bit mask 0xFF0000 the values pass unchanged.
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
            // get_pixel returns the raw pixel in the server's visual format, hence the conversion
            // per mask. The XImage is freed through its own destroy function once it has been
            // copied.
            const unsigned long pixel = image->f.get_pixel(image, x, y);
            result.setPixel(x, y,
                            qRgb(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                 channel(pixel, image->blue_mask)));
        }
    image->f.destroy_image(image);
    return result;
}

QRect X11Client::Geometry(Window w)
{
    XWindowAttributes attributes;
    if (!mGetWindowAttributes(mDisplay, w, &attributes)) return {};
    int x = 0, y = 0;
    Window child = 0;
    // The attributes' x and y are relative to the parent, which may be a window manager's frame,
    // so the origin is translated to root coordinates. The size excludes the border.
    mTranslateCoordinates(mDisplay, w, mDefaultRootWindow(mDisplay), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}
