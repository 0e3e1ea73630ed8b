#pragma once
// What the window base needs of the toolbar placed on a window: the library's
// toolbar control implements it, and WindowTPX.GetToolbarTPX answers the first
// control of the window that does.
#include <QtGlobal>

class WindowToolbarInterface {
public:
    virtual ~WindowToolbarInterface() = default;
    // The toolbar's Visible: whether its bar shows (False when it has no bar).
    // Named apart from the control's own Visible, which the toolbar also has.
    virtual bool ToolbarVisible() const = 0;
    virtual void SetToolbarVisible(bool value) = 0;
    // 1 icons and text, 2 icons, 3 text.
    virtual qint64 ViewMode() = 0;
    virtual void SetViewMode(qint64 value) = 0;
    // 1 regular, 2 small.
    virtual qint64 ViewSize() = 0;
    virtual void SetViewSize(qint64 value) = 0;
    virtual void ShowCustomizationSheet() = 0;
};
