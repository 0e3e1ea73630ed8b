#include "platform/gui/detail/MenuMirror.h"

#include "platform/graphics/Picture.h"
#include "platform/gui/Shortcut.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>

namespace {

QList<MenuMirror*>& Mirrors()
{
    static QList<MenuMirror*> mirrors;
    return mirrors;
}

QString CaptionWithShortcut(const MenuItem& item)
{
    const QString shortcut = Shortcut::Parse(item.CommandKey()).DisplayText();
    return shortcut.isEmpty() ? item.Text() : item.Text() + u'\t' + shortcut;
}

} // namespace

MenuMirror::MenuMirror(Window* window, QMenuBar* bar) : QObject(bar), mWindow(window), mBar(bar)
{
    Mirrors().append(this);
}

MenuMirror::~MenuMirror() { Mirrors().removeAll(this); }

const QList<MenuMirror*>& MenuMirror::All() { return Mirrors(); }

void MenuMirror::Refresh()
{
    if (mShownBar != mWindow->MenuBar() || mStructure != MenuItem::StructureRevision()) {
        Rebuild();
        // While the update waits, the menus that stand still show the new states.
        if (mRebuildWaiting && mState != MenuItem::StateRevision()) SyncStates();
    } else if (mState != MenuItem::StateRevision()) {
        SyncStates();
    }
}

bool MenuMirror::Busy() const
{
    if (mCommandsRunning > 0) return true;
    for (QAction* action : mActions.keys())
        if (QMenu* menu = action->menu<QMenu*>(); menu && menu->isVisible()) return true;
    return false;
}

void MenuMirror::Rebuild()
{
    if (Busy()) {
        mRebuildWaiting = true;
        return;
    }
    RebuildNow();
}

void MenuMirror::RetryWhenIdle()
{
    if (!mRebuildWaiting) return;
    // From the event loop, once the menu's own code has left the stack.
    QTimer::singleShot(0, this, [this] {
        if (mRebuildWaiting && !Busy()) RebuildNow();
    });
}

void MenuMirror::RebuildNow()
{
    mRebuildWaiting = false;
    if (!mBar) return;
    mShownBar = mWindow->MenuBar();
    mStructure = MenuItem::StructureRevision();
    MatchEntries(mBar, mShownBar);
    SyncStates();
}

// The holder's entries made to match the item's children, in their order. An
// entry whose item is still there, of the same kind, stays as it is (the bar
// keeps its menus, and with them the keyboard's place in them); only what
// the model added or removed is added or removed.
void MenuMirror::MatchEntries(QWidget* holder, const MenuItemPtr& parent)
{
    std::vector<QAction*> wanted;
    const int count = parent ? parent->Count() : 0;
    for (int i = 0; i < count; ++i) {
        const MenuItemPtr item = parent->Item(i);
        QAction* action = nullptr;
        for (QAction* present : holder->actions()) {
            const auto it = mActions.constFind(present);
            if (it != mActions.constEnd() && it->item.lock() == item && it->kind == KindOf(*item)) {
                action = present;
                break;
            }
        }
        if (!action) action = MakeEntry(holder, item);
        if (QMenu* sub = action->menu<QMenu*>()) MatchEntries(sub, item);
        wanted.push_back(action);
    }
    for (QAction* present : holder->actions())
        if (std::find(wanted.begin(), wanted.end(), present) == wanted.end()) DropEntry(holder, present);
    for (size_t i = 0; i < wanted.size(); ++i) {
        const QList<QAction*> now = holder->actions();
        if (qsizetype(i) < now.size() && now[qsizetype(i)] == wanted[i]) continue;
        holder->insertAction(qsizetype(i) < now.size() ? now[qsizetype(i)] : nullptr, wanted[i]);
    }
}

MenuMirror::EntryKind MenuMirror::KindOf(const MenuItem& item)
{
    if (item.IsDivider()) return EntryKind::Divider;
    return item.Count() > 0 ? EntryKind::Menu : EntryKind::Command;
}

// A new entry for the item, not yet placed in the holder.
QAction* MenuMirror::MakeEntry(QWidget* holder, const MenuItemPtr& item)
{
    const EntryKind kind = KindOf(*item);
    QAction* action = nullptr;
    if (kind == EntryKind::Menu) {
        auto* menu = new QMenu(holder);
        WatchOpening(menu);
        action = menu->menuAction();
    } else {
        action = new QAction(holder);
        if (kind == EntryKind::Divider) {
            action->setSeparator(true);
        } else {
            std::weak_ptr<MenuItem> weak = item;
            connect(action, &QAction::triggered, this, [this, weak] { RunCommand(weak); });
        }
    }
    mActions.insert(action, Entry{item, kind, {}});
    return action;
}

// Takes the entry out of the holder and forgets it and everything under it.
void MenuMirror::DropEntry(QWidget* holder, QAction* action)
{
    holder->removeAction(action);
    if (QMenu* menu = action->menu<QMenu*>()) {
        for (QAction* inner : menu->actions()) DropEntry(menu, inner);
        mActions.remove(action);
        menu->deleteLater();
        return;
    }
    mActions.remove(action);
    action->deleteLater();
}

void MenuMirror::WatchOpening(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { MenuAboutToShow(menu); });
    connect(menu, &QMenu::aboutToHide, this, &MenuMirror::RetryWhenIdle);
}

void MenuMirror::SyncStates()
{
    mState = MenuItem::StateRevision();
    for (auto it = mActions.begin(); it != mActions.end(); ++it) {
        MenuItemPtr item = it->item.lock();
        if (!item) continue;
        QAction* action = it.key();
        action->setVisible(item->Visible());
        if (item->IsDivider()) continue;
        action->setText(CaptionWithShortcut(*item));
        action->setEnabled(item->Enabled());
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        // Qt reports every new icon as a change of the entry, and the bar
        // starts over on such a change: only a different picture is set.
        if (it->icon != item->Icon()) {
            it->icon = item->Icon();
            action->setIcon(it->icon ? QIcon(QPixmap::fromImage(it->icon->ToImage())) : QIcon());
        }
    }
}

void MenuMirror::RunCommand(const std::weak_ptr<MenuItem>& weak)
{
    MenuItemPtr chosen = weak.lock();
    Application* app = Application::Current();
    if (!chosen || !app) return;
    // The command may close the window and with it this mirror.
    QPointer<MenuMirror> self(this);
    ++mCommandsRunning;
    struct Done {
        QPointer<MenuMirror> mirror;
        ~Done()
        {
            if (!mirror) return;
            --mirror->mCommandsRunning;
            mirror->RetryWhenIdle();
        }
    } done{self};
    RuntimeCall([&] { app->ChooseMenuItem(chosen); });
}

void MenuMirror::MenuAboutToShow(QMenu* menu)
{
    // The enabling pass runs before any menu opens.
    if (Application* app = Application::Current()) RuntimeCall([app] { app->UpdateMenuItems(); });
    if (mShownBar == mWindow->MenuBar() && mStructure == MenuItem::StructureRevision()) {
        SyncStates();
        return;
    }
    // The pass changed the menus' entries. The opening menu takes its own
    // before it shows (nothing of it is on the screen yet); the rest waits
    // until the menus have closed.
    const auto it = mActions.constFind(menu->menuAction());
    const MenuItemPtr item = it == mActions.constEnd() ? nullptr : it->item.lock();
    if (item && mCommandsRunning == 0 && item->Parent()) MatchEntries(menu, item);
    mRebuildWaiting = true;
    SyncStates();
}
