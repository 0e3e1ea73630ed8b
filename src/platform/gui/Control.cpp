/*
 * Keeps a control's bounds, visibility, tab order and menu handlers, and mirrors them onto its Qt
 * widget. The widget carries a property pointing back to the control, so FromWidget can find the
 * control from that widget or any widget inside it. Setters store the value and then push it to
 * the widget. Size changes also go through _SizeChanged, which containers use to pass the change
 * on to their controls through _HolderResized.
 */
#include "platform/gui/Control.h"

#include "platform/gui/ContainerControl.h"
#include "platform/gui/Window.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/runtime/detail/ClassRecord.h"

#include <QMainWindow>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kControlProperty = "qmControl";
}

Control::Control(Window* owner, QWidget* widget) : mOwner(owner), mWidget(widget)
{
    if (mWidget) {
        // A widget made without a parent carries a window's default size; a new
        // control starts at a control's.
        const QRect bounds = mWidget->parentWidget() ? mWidget->geometry() : QRect(0, 0, 100, 30);
        // Only a widget without a parent is moved into the owner's content widget; one that
        // already has a parent keeps it.
        if (owner && !mWidget->parentWidget()) mWidget->setParent(ContentWidgetOf(owner));
        // The address is stored as an integer so FromWidget can turn it back into the control; the
        // destructor clears it, so a widget still awaiting deletion no longer maps to the control.
        mWidget->setProperty(kControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
        mLeft = bounds.x();
        mTop = bounds.y();
        mWidth = bounds.width();
        mHeight = bounds.height();
        ApplyGeometry();
    }
}

Control::~Control()
{
    if (mWidget) {
        mWidget->setProperty(kControlProperty, QVariant());
        mWidget->hide();
        // deleteLater leaves the deletion to the event loop, so a widget that is still inside an
        // event being handled is not destroyed under it.
        mWidget->deleteLater();
    }
}

void Control::ApplyGeometry()
{
    // Only the widget gets the clamped size; the stored width and height keep their value. Width
    // 10 shrunk by 30 is stored as -20 and shown as 0, and growing it back by 30 restores 10.
    if (mWidget) mWidget->setGeometry(mLeft, mTop, std::max(0, mWidth), std::max(0, mHeight));
}

void Control::SetLeft(int value)
{
    if (value == mLeft) return;
    mLeft = value;
    ApplyGeometry();
}

void Control::SetTop(int value)
{
    if (value == mTop) return;
    mTop = value;
    ApplyGeometry();
}

void Control::SetWidth(int value) { SetSize(value, mHeight, false); }

void Control::SetHeight(int value) { SetSize(mWidth, value, false); }

void Control::SetSize(int width, int height, bool live)
{
    // An unchanged size returns here, so _SizeChanged runs only for a real change.
    if (width == mWidth && height == mHeight) return;
    const int oldWidth = mWidth, oldHeight = mHeight;
    mWidth = width;
    mHeight = height;
    ApplyGeometry();
    _SizeChanged(oldWidth, oldHeight, live);
}

void Control::_HolderResized(int dw, int dh, bool live)
{
    int left = mLeft, top = mTop, width = mWidth, height = mHeight;
    // With the holder 60 wider: locked left and right, the width grows by 60; locked right only,
    // Left moves by 60 and the width stays; neither locked, nothing moves.
    if (mLockRight) {
        if (mLockLeft)
            width += dw;
        else
            left += dw;
    }
    if (mLockBottom) {
        if (mLockTop)
            height += dh;
        else
            top += dh;
    }
    // The position is applied here and the size through SetSize, so that a container control being
    // resized also passes the change on.
    if (left != mLeft || top != mTop) {
        mLeft = left;
        mTop = top;
        ApplyGeometry();
    }
    SetSize(width, height, live);
}

void Control::SetVisible(bool value)
{
    mVisible = value;
    if (mWidget) mWidget->setVisible(value);
}

void Control::SetEnabled(bool value)
{
    mEnabled = value;
    if (mWidget) mWidget->setEnabled(value);
}

void Control::SetTabIndex(int value)
{
    mTabIndex = value;
    QWidget* holder = mWidget ? mWidget->parentWidget() : nullptr;
    if (!holder) return;
    // Qt's focus chain follows creation; the siblings that take the focus are
    // put in the order of their indices, one after another (Qt leaves a
    // widget without focus out of the chain's reordering).
    std::vector<QWidget*> siblings;
    for (QObject* child : holder->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        Control* control = widget ? FromWidget(widget) : nullptr;
        // FromWidget would map a plain child widget to the holder's control through its ancestors;
        // the NativeWidget check keeps only widgets that are a control's own.
        if (control && control->NativeWidget() == widget && widget->focusPolicy() != Qt::NoFocus)
            siblings.push_back(widget);
    }
    // stable_sort keeps the holder's child order among equal indices: widgets A, B and C with
    // indices 2, 0 and 2 end up as B, A, C.
    std::stable_sort(siblings.begin(), siblings.end(),
                     [](QWidget* a, QWidget* b) { return FromWidget(a)->mTabIndex < FromWidget(b)->mTabIndex; });
    // Neighbours are chained pair by pair, so n widgets take n - 1 setTabOrder calls.
    for (size_t i = 1; i < siblings.size(); ++i) QWidget::setTabOrder(siblings[i - 1], siblings[i]);
}

bool Control::Active() const { return mOwner && mOwner->NativeWindow()->isActiveWindow(); }

QString Control::Tooltip() const { return mWidget ? mWidget->toolTip() : QString(); }

void Control::SetTooltip(const QString& text)
{
    if (mWidget) mWidget->setToolTip(text);
}

// Qt paints every widget into a fresh back buffer, so whether the background is
// erased first makes no visible difference here; the flag is kept for callers.
void Control::Invalidate(bool)
{
    if (mWidget) mWidget->update();
}

void Control::Refresh(bool)
{
    if (mWidget) mWidget->repaint();
}

QString Control::ClassName() const { return RuntimeClassName(typeid(*this)); }

bool Control::IsA(const QString& className) const { return RuntimeClassMatches(typeid(*this), className); }

void Control::_SetParentControl(ContainerControl* parent)
{
    mParent = parent;
    if (!mWidget || !parent) return;
    mWidget->setParent(parent->NativeWidget());
    // Geometry is applied again because the bounds are now relative to the new holder.
    ApplyGeometry();
    // A widget that changes parent is hidden by Qt; keep the control's own state.
    mWidget->setVisible(mVisible);
}

void Control::AddMenuHandler(const QString& itemName, MenuHandler handler)
{
    // Names are stored lower-cased, so "Copy" and "copy" share one entry; emplace on a QHash
    // replaces a handler already there.
    mMenuHandlers.emplace(itemName.toLower(), std::move(handler));
}

bool Control::HasMenuHandler(const QString& itemName) const { return mMenuHandlers.contains(itemName.toLower()); }

bool Control::HandleMenu(const QString& itemName)
{
    auto it = mMenuHandlers.constFind(itemName.toLower());
    // A missing or empty handler reports false, as does a handler that itself returns false.
    if (it == mMenuHandlers.constEnd() || !it.value()) return false;
    // The handler is copied out of the hash before it runs, so a handler that replaces its own
    // entry still runs to its end.
    MenuHandler handler = it.value();
    return handler();
}

Control* Control::FromWidget(QWidget* widget)
{
    // Walks up the parents, so a widget inside a control's widget maps to that control; the
    // nearest marked widget wins.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kControlProperty);
        if (value.isValid()) return reinterpret_cast<Control*>(value.value<quintptr>());
    }
    return nullptr;
}
