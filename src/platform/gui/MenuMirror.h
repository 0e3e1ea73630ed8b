#pragma once
// Shows a menu model in one window's Qt menu bar. One QMenuBar cannot serve two
// windows, so every window has its own mirror of the same model. Shortcuts are
// only displayed here; the run-time dispatches them itself (see Runtime.cpp),
// because Qt would trigger neither of two actions that share a shortcut.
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
    void Rebuild();
    void SyncStates();

    // Every live mirror, for the run-time's refresh after model changes.
    static const QList<MenuMirror*>& All();

private:
    void AddItems(QMenu* menu, const MenuItemPtr& parent);
    void MenuAboutToShow();

    Window* mWindow;
    QPointer<QMenuBar> mBar;
    MenuBarPtr mShownBar;
    QHash<QAction*, std::weak_ptr<MenuItem>> mActions;
    QList<QPointer<QMenu>> mMenus;
    quint64 mStructure = 0;
    quint64 mState = 0;
};
