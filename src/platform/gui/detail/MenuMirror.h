#pragma once
// Shows a menu model in one window's Qt menu bar. One QMenuBar cannot serve two
// windows, so every window has its own mirror of the same model. Shortcuts are
// only displayed here; the run-time dispatches them itself (see Runtime.cpp),
// because Qt would trigger neither of two actions that share a shortcut.
//
// The mirror follows the model in place: a change adds or removes only the
// entries that changed, so the bar's menus stay the same objects, and a menu
// opened from the keyboard stays open and walkable while the Window menu or
// the enabling pass changes around it. A menu that is open, or whose command
// is still running (a command may run a modal dialog's event loop), is never
// taken apart under Qt's feet: a change asked for meanwhile waits until the
// menu has closed and the command has returned. Texts, enabled and checked
// states are always changed in place.
#include "platform/gui/MenuItem.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class Window;

class MenuMirror : public QObject {
    Q_OBJECT
public:
    MenuMirror(Window* window, QMenuBar* bar);
    ~MenuMirror() override;

    // Follows the model's structure when it changed, else its states.
    void Refresh();
    // Follows the model's structure now, or once no menu is open and no command runs.
    void Rebuild();
    void SyncStates();

    // Whether a change of structure is waiting for a menu to close or a command to return.
    bool RebuildWaiting() const { return mRebuildWaiting; }

    // Every live mirror, for the run-time's refresh after model changes.
    static const QList<MenuMirror*>& All();

private:
    bool Busy() const;
    void RebuildNow();
    enum class EntryKind { Command, Divider, Menu };
    static EntryKind KindOf(const MenuItem& item);
    void MatchEntries(QWidget* holder, const MenuItemPtr& parent);
    QAction* MakeEntry(QWidget* holder, const MenuItemPtr& item);
    void DropEntry(QWidget* holder, QAction* action);
    void WatchOpening(QMenu* menu);
    void MenuAboutToShow(QMenu* menu);
    void RetryWhenIdle();
    void RunCommand(const std::weak_ptr<MenuItem>& weak);

    Window* mWindow;
    QPointer<QMenuBar> mBar;
    MenuBarPtr mShownBar;
    // What each shown entry stands for, and the picture it was last given.
    struct Entry {
        std::weak_ptr<MenuItem> item;
        EntryKind kind;
        PicturePtr icon;
    };
    QHash<QAction*, Entry> mActions;
    int mCommandsRunning = 0;
    bool mRebuildWaiting = false;
    quint64 mStructure = 0;
    quint64 mState = 0;
};
