#pragma once
// Shows a menu model in one window's Qt menu bar. One QMenuBar cannot serve two
// windows, so every window has its own mirror of the same model. Shortcuts are
// only displayed here; the run-time dispatches them itself (see Runtime.cpp),
// because Qt would trigger neither of two actions that share a shortcut.
//
// A menu that is open, or whose command is still running (a command may run a
// modal dialog's event loop), is never deleted under Qt's feet: a rebuild asked
// for meanwhile waits until the menu has closed and the command has returned.
// Texts, enabled and checked states are always changed in place.
#include "platform/gui/MenuItem.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;
class Window;

class MenuMirror : public QObject {
    Q_OBJECT
public:
    MenuMirror(Window* window, QMenuBar* bar);
    ~MenuMirror() override;

    // Rebuilds when the model's structure changed, else refreshes states.
    void Refresh();
    // Rebuilds now, or once no menu is open and no command runs.
    void Rebuild();
    void SyncStates();

    // Whether a rebuild is waiting for a menu to close or a command to return.
    bool RebuildWaiting() const { return mRebuildWaiting; }

    // Every live mirror, for the run-time's refresh after model changes.
    static const QList<MenuMirror*>& All();

private:
    bool Busy() const;
    void RebuildNow();
    bool RefillInPlace();
    void AddItems(QMenu* menu, const MenuItemPtr& parent);
    void WatchOpening(QMenu* menu);
    void MenuAboutToShow(QMenu* menu);
    void RetryWhenIdle();
    void RunCommand(const std::weak_ptr<MenuItem>& weak);

    Window* mWindow;
    QPointer<QMenuBar> mBar;
    MenuBarPtr mShownBar;
    QHash<QAction*, std::weak_ptr<MenuItem>> mActions;
    QList<QPointer<QMenu>> mTopMenus;
    QList<QPointer<QMenu>> mSubMenus;
    int mCommandsRunning = 0;
    bool mRebuildWaiting = false;
    quint64 mStructure = 0;
    quint64 mState = 0;
};
