#include "platform/gui/MenuMirror.h"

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
        // While the rebuild waits, the menus that stand still show the new states.
        if (mRebuildWaiting && mState != MenuItem::StateRevision()) SyncStates();
    } else if (mState != MenuItem::StateRevision()) {
        SyncStates();
    }
}

bool MenuMirror::Busy() const
{
    if (mCommandsRunning > 0) return true;
    for (const QPointer<QMenu>& menu : mTopMenus)
        if (menu && menu->isVisible()) return true;
    for (const QPointer<QMenu>& menu : mSubMenus)
        if (menu && menu->isVisible()) return true;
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
    mBar->clear();
    for (const QPointer<QMenu>& menu : mTopMenus)
        if (menu) menu->deleteLater();
    for (const QPointer<QMenu>& menu : mSubMenus)
        if (menu) menu->deleteLater();
    mTopMenus.clear();
    mSubMenus.clear();
    mActions.clear();
    mShownBar = mWindow->MenuBar();
    mStructure = MenuItem::StructureRevision();
    if (!mShownBar) return;
    for (int i = 0; i < mShownBar->Count(); ++i) {
        const MenuItemPtr title = mShownBar->Item(i);
        auto* menu = new QMenu(mBar);
        mTopMenus.append(menu);
        WatchOpening(menu);
        mActions.insert(menu->menuAction(), title);
        mBar->addMenu(menu);
        AddItems(menu, title);
    }
    SyncStates();
}

// The menus of the bar stay; their entries are made anew. Only for a menu that
// is about to open (nothing of it is on the screen yet) and while every other
// menu is closed.
bool MenuMirror::RefillInPlace()
{
    if (Busy() || !mShownBar || mShownBar != mWindow->MenuBar() || mShownBar->Count() != int(mTopMenus.size())) return false;
    for (int i = 0; i < mShownBar->Count(); ++i) {
        const QMenu* menu = mTopMenus[i];
        if (!menu || mActions.value(menu->menuAction()).lock() != mShownBar->Item(i)) return false;
    }
    for (const QPointer<QMenu>& menu : mSubMenus)
        if (menu) menu->deleteLater();
    mSubMenus.clear();
    mActions.clear();
    for (int i = 0; i < mShownBar->Count(); ++i) {
        QMenu* menu = mTopMenus[i];
        menu->clear();
        mActions.insert(menu->menuAction(), mShownBar->Item(i));
        AddItems(menu, mShownBar->Item(i));
    }
    mStructure = MenuItem::StructureRevision();
    mRebuildWaiting = false;
    SyncStates();
    return true;
}

void MenuMirror::WatchOpening(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { MenuAboutToShow(menu); });
    connect(menu, &QMenu::aboutToHide, this, &MenuMirror::RetryWhenIdle);
}

void MenuMirror::AddItems(QMenu* menu, const MenuItemPtr& parent)
{
    for (int i = 0; i < parent->Count(); ++i) {
        const MenuItemPtr item = parent->Item(i);
        if (item->IsDivider()) {
            mActions.insert(menu->addSeparator(), item);
        } else if (item->Count() > 0) {
            QMenu* sub = menu->addMenu(QString());
            mSubMenus.append(sub);
            WatchOpening(sub);
            mActions.insert(sub->menuAction(), item);
            AddItems(sub, item);
        } else {
            QAction* action = menu->addAction(QString());
            std::weak_ptr<MenuItem> weak = item;
            connect(action, &QAction::triggered, this, [this, weak] { RunCommand(weak); });
            mActions.insert(action, item);
        }
    }
}

void MenuMirror::SyncStates()
{
    mState = MenuItem::StateRevision();
    for (auto it = mActions.cbegin(); it != mActions.cend(); ++it) {
        MenuItemPtr item = it.value().lock();
        if (!item) continue;
        QAction* action = it.key();
        action->setVisible(item->Visible());
        if (item->IsDivider()) continue;
        action->setText(CaptionWithShortcut(*item));
        action->setEnabled(item->Enabled());
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        action->setIcon(item->Icon() ? QIcon(QPixmap::fromImage(item->Icon()->ToImage())) : QIcon());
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
    if (mStructure == MenuItem::StructureRevision()) {
        SyncStates();
        return;
    }
    // The pass changed the menus' entries: a menu of the bar takes them before
    // it shows; a submenu (its parent is open) waits for the menus to close.
    const bool topMenu = mTopMenus.contains(menu);
    if (!(topMenu && RefillInPlace())) {
        mRebuildWaiting = true;
        SyncStates();
    }
}
