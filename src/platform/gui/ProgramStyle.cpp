#include "platform/gui/detail/ProgramStyle.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QWidget>

#include <functional>
#include <optional>

namespace {

// An icon that asks for its real self only when it is first used.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : mMake(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Real().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Real().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Real().availableSizes(mode, state);
    }
    bool isNull() override { return Real().isNull(); }
    QString key() const override { return QStringLiteral("deferred"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Real()
    {
        if (!mReal) mReal = mMake();
        return *mReal;
    }

    std::function<QIcon()> mMake;
    std::optional<QIcon> mReal;
};

class ProgramStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        const bool extension = which == SP_ToolBarHorizontalExtensionButton
                               || which == SP_ToolBarVerticalExtensionButton;
        // The arrows of a right-to-left layout are made differently: left to the base at once.
        const bool rightToLeft = widget ? widget->isRightToLeft() : QGuiApplication::isRightToLeft();
        if (!extension || option || rightToLeft) return QProxyStyle::standardIcon(which, option, widget);
        const QPointer<const ProgramStyle> self(this);
        return QIcon(new DeferredIconEngine(
            [self, which] { return self ? self->QProxyStyle::standardIcon(which, nullptr, nullptr) : QIcon(); }));
    }

    // The bar draws itself anew when its title changes, not when it gains or
    // loses the keyboard's focus (the window may become the active one only
    // after the bar has taken the keys).
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (qobject_cast<QMenuBar*>(widget)) widget->installEventFilter(this);
    }
    void unpolish(QWidget* widget) override
    {
        if (qobject_cast<QMenuBar*>(widget)) widget->removeEventFilter(this);
        QProxyStyle::unpolish(widget);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            if (auto* bar = qobject_cast<QMenuBar*>(watched)) bar->update();
        return QProxyStyle::eventFilter(watched, event);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // The bar takes the keyboard's focus while it holds the keys; a title
        // under the pointer alone is selected too, and stays as it was.
        const auto* title = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const bool held = element == CE_MenuBarItem && title && widget && widget->hasFocus()
                          && (title->state & State_Selected) && !(title->state & State_Sunken);
        if (!held) return QProxyStyle::drawControl(element, option, painter, widget);
        QStyleOptionMenuItem open = *title;
        open.state |= State_Sunken;
        QProxyStyle::drawControl(element, &open, painter, widget);
    }
};

} // namespace

void InstallProgramStyle()
{
    if (dynamic_cast<ProgramStyle*>(QApplication::style())) return;
    // Without a base the proxy wraps the style the application would have had.
    QApplication::setStyle(new ProgramStyle());
}
