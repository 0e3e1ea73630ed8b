#include "platform/gui/MenuMirror.h"

#include "platform/graphics/Picture.h"
#include "platform/gui/Shortcut.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QMenu>
#include <QMenuBar>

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
    if (mShownBar != mWindow->MenuBar() || mStructure != MenuItem::StructureRevision()) Rebuild();
    else if (mState != MenuItem::StateRevision()) SyncStates();
}

void MenuMirror::Rebuild()
{
    if (!mBar) return;
    mBar->clear();
    for (const QPointer<QMenu>& menu : mMenus)
        if (menu) menu->deleteLater();
    mMenus.clear();
    mActions.clear();
    mShownBar = mWindow->MenuBar();
    mStructure = MenuItem::StructureRevision();
    if (!mShownBar) return;
    for (int i = 0; i < mShownBar->Count(); ++i) {
        const MenuItemPtr title = mShownBar->Item(i);
        auto* menu = new QMenu(mBar);
        mMenus.append(menu);
        connect(menu, &QMenu::aboutToShow, this, &MenuMirror::MenuAboutToShow);
        mActions.insert(menu->menuAction(), title);
        mBar->addMenu(menu);
        AddItems(menu, title);
    }
    SyncStates();
}

void MenuMirror::AddItems(QMenu* menu, const MenuItemPtr& parent)
{
    for (int i = 0; i < parent->Count(); ++i) {
        const MenuItemPtr item = parent->Item(i);
        if (item->IsDivider()) {
            mActions.insert(menu->addSeparator(), item);
        } else if (item->Count() > 0) {
            QMenu* sub = menu->addMenu(QString());
            mMenus.append(sub);
            connect(sub, &QMenu::aboutToShow, this, &MenuMirror::MenuAboutToShow);
            mActions.insert(sub->menuAction(), item);
            AddItems(sub, item);
        } else {
            QAction* action = menu->addAction(QString());
            std::weak_ptr<MenuItem> weak = item;
            connect(action, &QAction::triggered, this, [weak] {
                MenuItemPtr chosen = weak.lock();
                Application* app = Application::Current();
                if (chosen && app) RuntimeCall([&] { app->ChooseMenuItem(chosen); });
            });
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

void MenuMirror::MenuAboutToShow()
{
    // The enabling pass runs before any menu opens.
    if (Application* app = Application::Current()) RuntimeCall([app] { app->UpdateMenuItems(); });
    if (mStructure == MenuItem::StructureRevision()) SyncStates();
}
