/*
 * Shows framework toolbar buttons as actions of a QToolBar. AddButton picks the action by the
 * button's style: a separator, a fixed or an expanding spacer widget, or a plain action whose
 * triggered signal raises Event_Action. It then keeps the button and attaches the action to it.
 * Each button setter stores its value and calls Apply, which copies the values to the action once
 * one is attached. The toolbar's destructor detaches every button.
 */
#include "platform/gui/Toolbar.h"

#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QSizePolicy>
#include <QToolBar>
#include <QWidget>

namespace {

// The width of a fixed space, in pixels.
constexpr int kSpaceWidth = 8;
constexpr int kIconSize = 32;

QWidget* Spacer(bool flexible)
{
    auto* spacer = new QWidget;
    // An Expanding horizontal policy makes flexible spaces share out the width left over in the
    // bar.
    if (flexible)
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    else
        spacer->setFixedWidth(kSpaceWidth);
    return spacer;
}

bool IsClickable(int style)
{
    // Only these three styles are not clickable; an unknown style such as 4 counts as clickable
    // and is shown as a push button.
    return style != ToolbarButton::Separator && style != ToolbarButton::Space && style != ToolbarButton::FlexibleSpace;
}

} // namespace

void ToolbarButton::SetCaption(const QString& caption)
{
    mCaption = caption;
    Apply();
}

void ToolbarButton::SetIcon(const PicturePtr& icon)
{
    mIcon = icon;
    Apply();
}

void ToolbarButton::SetPressed(bool value)
{
    mPressed = value;
    Apply();
}

void ToolbarButton::SetEnabled(bool value)
{
    mEnabled = value;
    Apply();
}

void ToolbarButton::_Attach(QAction* action)
{
    mAction = action;
    // Attaching no action detaches the button; Apply then does nothing.
    if (!action) return;
    if (mStyle == ToggleButton) {
        action->setCheckable(true);
        // This keeps mPressed in step with the user's clicks; it raises no event.
        QObject::connect(action, &QAction::toggled, [this](bool checked) { mPressed = checked; });
    }
    Apply();
}

void ToolbarButton::Apply()
{
    // Separators and spaces keep the values they are given but never show them.
    if (!mAction || !IsClickable(mStyle)) return;
    mAction->setText(mCaption);
    // The picture is converted on every Apply; no picture clears the icon.
    mAction->setIcon(mIcon ? QIcon(QPixmap::fromImage(mIcon->ToImage())) : QIcon());
    mAction->setEnabled(mEnabled);
    if (mStyle == ToggleButton) mAction->setChecked(mPressed);
}

Toolbar::Toolbar(Window* owner) : Control(owner, new QToolBar)
{
    NativeToolbar()->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    NativeToolbar()->setIconSize(QSize(kIconSize, kIconSize));
    NativeToolbar()->setMovable(false);
    NativeToolbar()->setFloatable(false);
    // With no owner, the strip is placed in no window.
    if (owner) owner->_AddToolbarStrip(NativeToolbar());
}

Toolbar::~Toolbar()
{
    // The actions go with the widget; the buttons may outlive both.
    for (const ToolItemPtr& item : mItems)
        if (auto* button = dynamic_cast<ToolbarButton*>(item.get())) button->_Attach(nullptr);
}

QToolBar* Toolbar::NativeToolbar() const { return static_cast<QToolBar*>(NativeWidget()); }

void Toolbar::AddButton(const ToolbarButtonPtr& button)
{
    // A missing button throws before anything is added to the bar.
    if (!button) throw NilObjectException(QStringLiteral("AddButton was given no button"));
    QToolBar* bar = NativeToolbar();
    QAction* action = nullptr;
    switch (button->ButtonStyle()) {
    case ToolbarButton::Separator: action = bar->addSeparator(); break;
    case ToolbarButton::Space: action = bar->addWidget(Spacer(false)); break;
    case ToolbarButton::FlexibleSpace: action = bar->addWidget(Spacer(true)); break;
    default: {
        action = bar->addAction(QString());
        // Qt's tool buttons take no focus; these are reached with Tab and
        // pressed with Space, as the framework's are.
        if (QWidget* shown = bar->widgetForAction(action)) shown->setFocusPolicy(Qt::TabFocus);
        // The raw pointer stays valid because mItems holds the button for as long as the toolbar
        // lives.
        ToolbarButton* raw = button.get();
        QObject::connect(action, &QAction::triggered, [this, raw] { RuntimeCall([this, raw] { Event_Action(raw); }); });
        break;
    }
    }
    // Every style is kept, so Count and Item include separators and spaces.
    mItems.push_back(button);
    button->_Attach(action);
}

ToolItemPtr Toolbar::Item(int index) const
{
    // Example: with Count 3, index 3 throws "Toolbar item 3 of 3".
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("Toolbar item %1 of %2").arg(index).arg(Count()));
    return mItems[size_t(index)];
}

// An index out of range still throws through Item; an item that is not a ToolbarButton gives null.
ToolbarButtonPtr Toolbar::ButtonAt(int index) const { return std::dynamic_pointer_cast<ToolbarButton>(Item(index)); }
