/*
 * Installs an application style that hands out the toolbar extension button's standard icons
 * lazily: the base style builds the real icon only when the icon is first painted or measured.
 * DeferredIconEngine forwards every query to that icon once it is made. The style is held through
 * a QPointer, so an icon that outlives the style turns into an empty icon.
 */
#include "platform/gui/detail/ExtensionIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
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
        // The scale goes through QIcon::pixmap's overload that takes a device pixel ratio.
        return Real().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Real().availableSizes(mode, state);
    }
    bool isNull() override { return Real().isNull(); }
    QString key() const override { return QStringLiteral("deferred"); }
    // A clone copies both the maker and any icon already made.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Real()
    {
        // The real icon is made once, on the first query, and kept for every later one.
        if (!mReal) mReal = mMake();
        return *mReal;
    }

    std::function<QIcon()> mMake;
    std::optional<QIcon> mReal;
};

class ExtensionIconStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        const bool extension = which == SP_ToolBarHorizontalExtensionButton
                               || which == SP_ToolBarVerticalExtensionButton;
        // The arrows of a right-to-left layout are made differently: left to the base at once.
        const bool rightToLeft = widget ? widget->isRightToLeft() : QGuiApplication::isRightToLeft();
        // Other pixmaps, calls with a style option and right-to-left layouts go to the base style
        // straight away.
        if (!extension || option || rightToLeft) return QProxyStyle::standardIcon(which, option, widget);
        const QPointer<const ExtensionIconStyle> self(this);
        // The deferred call passes no option and no widget, matching the case that let it through
        // the check above.
        return QIcon(new DeferredIconEngine(
            [self, which] { return self ? self->QProxyStyle::standardIcon(which, nullptr, nullptr) : QIcon(); }));
    }
};

} // namespace

void InstallExtensionIconStyle()
{
    // Installing again does nothing while the current style is already this proxy.
    if (dynamic_cast<ExtensionIconStyle*>(QApplication::style())) return;
    // Without a base the proxy wraps the style the application would have had.
    QApplication::setStyle(new ExtensionIconStyle());
}
