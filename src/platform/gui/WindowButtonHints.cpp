/*
 * Writes the X11 Motif window-manager hints on a top-level window so that its title-bar buttons
 * and resize edges match the framework window's properties. MotifHints builds the five-word
 * property value from a WindowButtons, the widget overload writes it over XCB once the native
 * window exists, and the Window overload reads the window's properties and leaves the frameless
 * kinds alone.
 */
#include "platform/gui/WindowButtonHints.h"

#include "platform/gui/Window.h"

#include "platform/gui/detail/XServer.h"

#include <QMainWindow>
#include <QWidget>

#include <array>
#include <cstdint>

namespace {

// The Motif window manager hints, as every X11 window manager reads them.
enum : uint32_t {
    kHintsFunctions = 1u << 0,
    kHintsDecorations = 1u << 1,
    kFunctionResize = 1u << 1,
    kFunctionMove = 1u << 2,
    kFunctionMinimize = 1u << 3,
    kFunctionMaximize = 1u << 4,
    kFunctionClose = 1u << 5,
    kDecorationBorder = 1u << 1,
    kDecorationResizeHandles = 1u << 2,
    kDecorationTitle = 1u << 3,
    kDecorationMenu = 1u << 4,
    kDecorationMinimize = 1u << 5,
    kDecorationMaximize = 1u << 6,
};

// Move, border and title are always granted, and each flag adds both its function and its
// decoration; Close also grants the window menu. Example: only Close set gives functions 0x24 and
// decorations 0x1A, and the last two words stay 0.
std::array<uint32_t, 5> MotifHints(const WindowButtons& buttons)
{
    uint32_t functions = kFunctionMove;
    uint32_t decorations = kDecorationBorder | kDecorationTitle;
    if (buttons.Resizeable) {
        functions |= kFunctionResize;
        decorations |= kDecorationResizeHandles;
    }
    if (buttons.Minimize) {
        functions |= kFunctionMinimize;
        decorations |= kDecorationMinimize;
    }
    if (buttons.Maximize) {
        functions |= kFunctionMaximize;
        decorations |= kDecorationMaximize;
    }
    if (buttons.Close) {
        functions |= kFunctionClose;
        decorations |= kDecorationMenu;
    }
    return {kHintsFunctions | kHintsDecorations, functions, decorations, 0, 0};
}

} // namespace

void TellWindowManagerButtons(QWidget& window, const WindowButtons& buttons)
{
    // Before the native window exists there is nothing to write to, so this returns without
    // writing.
    if (!window.isWindow() || !window.testAttribute(Qt::WA_WState_Created)) return;
    xcb_connection_t* connection = XConnection();
    if (!connection) return;
    const xcb_atom_t atom = XAtom(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE) return;
    const std::array<uint32_t, 5> hints = MotifHints(buttons);
    // The same atom serves as both the property name and its type, and the format is 32-bit words.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), atom, atom, 32,
                        uint32_t(hints.size()), hints.data());
    xcb_flush(connection);
}

void TellWindowManagerButtons(const Window& window)
{
    switch (window.Type()) {
    case Window::TypePlainBox:
    case Window::TypeShadowedBox:
    // Plain, shadowed and rounded boxes keep Qt's hints, which ask for no frame.
    case Window::TypeRounded: return;
    default: break;
    }
    TellWindowManagerButtons(*window.NativeWindow(), {window.HasCloseButton(), window.HasMinimizeButton(),
                                                      window.HasMaximizeButton(), window.Resizeable()});
}
