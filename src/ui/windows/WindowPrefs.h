#pragma once
// A window's stored state: its frame, its toolbar's settings and the pane that
// was selected, kept in the preference store as one dictionary under a key the
// caller names. The stored frame is never applied to a window; it is only
// carried over while the window is minimised or in full screen.
#include <QString>

#include <memory>

class WindowTPX;

struct WindowPrefs {
    QString Top;
    QString Left;
    QString Width;
    QString Height;
    bool ToolbarVisible = false;
    // 1 icons and text, 2 icons, 3 text.
    qint64 ToolbarViewMode = 0;
    // The selected pane, counted from 0.
    qint64 LastPanel = 0;
    // 1 regular, 2 small.
    qint64 ToolbarViewSize = 0;
};

using WindowPrefsPtr = std::shared_ptr<WindowPrefs>;

namespace CoreBasicUI {

// Stores the window's state under the key, replacing what was stored there.
// A window of none stores nothing.
void SetPrefsValue(WindowTPX* window, const QString& key, qint64 lastPanel);

// The state stored under the key, with defaults for what is not stored: empty
// frame texts, toolbar visible, view mode 1, size 1, pane 0. Never none.
WindowPrefsPtr GetPrefsWindowValue(const QString& key);

} // namespace CoreBasicUI
