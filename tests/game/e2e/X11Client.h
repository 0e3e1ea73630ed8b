/*
 * Loads libX11 with dlopen, fills each function pointer from the symbol of the same name, then
 * opens the display; every public method calls through these pointers on mDisplay without checking
 * them. FindWindow walks the whole window tree from the root through Walk, Grab converts one
 * window's pixels into a QImage, and PressCloseBox sends a close request straight to the window.
 * The destructor closes the display before unloading the library that supplies XCloseDisplay.
 */
#pragma once
// Just enough of Xlib to look at another program's window from outside, as a
// person would: find a window by its title, read its pixels, and press its
// close box. Xlib is loaded at run time, so the tests need no link to it.
#include <QColor>
#include <QImage>
#include <QString>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>

#include <functional>

class X11Client {
public:
    X11Client()
    {
        // RTLD_NOW resolves every symbol at load time, and RTLD_LOCAL keeps Xlib's symbols from
        // serving later loaded libraries.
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
        // A null name makes XOpenDisplay use the DISPLAY environment variable; when it fails,
        // Connected() answers false.
        if (mOpenDisplay) mDisplay = mOpenDisplay(nullptr);
    }
    ~X11Client()
    {
        if (mDisplay) mCloseDisplay(mDisplay);
        if (mLib) dlclose(mLib);
    }
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    bool Connected() const { return mDisplay != nullptr; }

    // A mapped top-level window with that title; 0 when there is none.
    Window FindWindow(const QString& title)
    {
        Window found = 0;
        // Depth first from the root, the root included; once a match is set the remaining windows
        // are still walked but no longer checked.
        Walk(mDefaultRootWindow(mDisplay), [&](Window w) {
            if (found) return;
            char* name = nullptr;
            // Only windows with a name set answer nonzero with a string, and that string must be
            // released with XFree.
            if (mFetchName(mDisplay, w, &name) && name) {
                XWindowAttributes attributes;
                if (QString::fromUtf8(name) == title && mGetWindowAttributes(mDisplay, w, &attributes)
                    && attributes.map_state == IsViewable)
                    found = w;
                mFree(name);
            }
        });
        return found;
    }

    // What the window shows now.
    QImage Grab(Window w)
    {
        XWindowAttributes attributes;
        if (!mGetWindowAttributes(mDisplay, w, &attributes)) return {};
        XImage* image = mGetImage(mDisplay, w, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                                  ZPixmap);
        if (!image) return {};
        QImage result(attributes.width, attributes.height, QImage::Format_RGB32);
        // Scales a channel to 0..255 from its mask, e.g. mask 0xF800: shift 11, max 31, so a value
        // of 16 gives 16*255/31 = 131.
        auto channel = [](unsigned long pixel, unsigned long mask) {
            if (!mask) return 0;
            int shift = 0;
            while (!((mask >> shift) & 1)) ++shift;
            const unsigned long value = (pixel & mask) >> shift;
            const unsigned long max = mask >> shift;
            return int(value * 255 / max);
        };
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x) {
                // The image's own get_pixel handles any depth and byte order, at the cost of one
                // call per pixel.
                const unsigned long pixel = image->f.get_pixel(image, x, y);
                result.setPixel(x, y, qRgb(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                           channel(pixel, image->blue_mask)));
            }
        image->f.destroy_image(image);
        return result;
    }

    // What a window manager sends when the close box is pressed.
    void PressCloseBox(Window w)
    {
        // Zero-initialised so the fields not set here reach the window as zero.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = mInternAtom(mDisplay, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(mInternAtom(mDisplay, "WM_DELETE_WINDOW", False));
        // The second data word carries the timestamp of the request.
        event.xclient.data.l[1] = CurrentTime;
        // With no event mask and no propagation the event goes to the client that created the
        // window, as a window manager's would.
        mSendEvent(mDisplay, w, False, NoEventMask, &event);
        mFlush(mDisplay);
    }

private:
    template <class F>
    void Load(F& function, const char* name)
    {
        // A missing symbol leaves the pointer null.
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
        // Freed only after the recursion has finished with the list; a failed query allocates
        // none.
        if (children) mFree(children);
    }

    void* mLib = nullptr;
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
};
