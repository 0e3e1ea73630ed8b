/*
 * Links each framework control to its Qt widget by storing the control's address as a widget
 * property, so any focused widget can be traced back to its control, and keeps menu handlers keyed
 * by lower-cased item name.
 */
#include "platform/Control.h"

#include "platform/Window.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* kControlProperty = "qmControl";
}

Control::Control(Window* owner, QWidget* widget) : mOwner(owner), mWidget(widget)
{
    if (mWidget) {
        if (owner && !mWidget->parentWidget()) mWidget->setParent(owner->ContentWidget());
        mWidget->setProperty(kControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    }
}

Control::~Control()
{
    if (mWidget) {
        mWidget->setProperty(kControlProperty, QVariant());
        mWidget->hide();
        mWidget->deleteLater();
    }
}

void Control::AddMenuHandler(const QString& itemName, MenuHandler handler)
{
    mMenuHandlers.insert(itemName.toLower(), std::move(handler));
}

bool Control::HasMenuHandler(const QString& itemName) const { return mMenuHandlers.contains(itemName.toLower()); }

bool Control::HandleMenu(const QString& itemName)
{
    auto it = mMenuHandlers.constFind(itemName.toLower());
    if (it == mMenuHandlers.constEnd() || !it.value()) return false;
    // Copied before the call, so a handler that replaces its own entry keeps running.
    MenuHandler handler = it.value();
    return handler();
}

Control* Control::FromWidget(QWidget* widget)
{
    // The nearest ancestor carrying the property wins, so inner child widgets map to their
    // control.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kControlProperty);
        if (value.isValid()) return reinterpret_cast<Control*>(value.value<quintptr>());
    }
    return nullptr;
}
