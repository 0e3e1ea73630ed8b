#include "platform/gui/Window.h"

#include "platform/gui/detail/MenuMirror.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/gui/PushButton.h"
#include "platform/gui/WindowButtonHints.h"
#include "platform/gui/detail/WindowWidget.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/detail/ClassRecord.h"
#include "platform/runtime/Runtime.h"

#include <QApplication>
#include <QTimer>

namespace {

qint64 gNextHandle = 1;

// A live resize counts as ended when the user has not moved the edge for this long.
constexpr int kResizeSettleMilliseconds = 150;

} // namespace

// --- Construction and closing

Window::Window() : mWidget(new WindowWidget(this)), mHandle(gNextHandle++)
{
    mContent = new WindowContentWidget(this);
    mWidget->setCentralWidget(mContent);
    mMirror = new MenuMirror(this, mWidget->menuBar());
    mResizeEndTimer = new QTimer(mWidget);
    mResizeEndTimer->setSingleShot(true);
    mResizeEndTimer->setInterval(kResizeSettleMilliseconds);
    QObject::connect(mResizeEndTimer, &QTimer::timeout, [this] { RuntimeCall([this] { LiveResizeEnded(); }); });
    ApplyFlags();
    SetTitle(QString());
    PushGeometry();
}

Window::~Window()
{
    mResizeEndTimer->stop();
    mResizeEndTimer->disconnect();
    // The widgets report nothing more to this object, not even while the
    // controls go (a toolbar strip hides as it goes).
    mWidget->Detach();
    mContent->Detach();
    mControls.Clear();
    // The mirror would outlive this object until the widget's deferred deletion
    // and be refreshed with it gone.
    delete mMirror;
    mMirror = nullptr;
    mWidget->hide();
    // Qt may be inside one of this widget's own events right now.
    mWidget->deleteLater();
}

void Window::_Construct()
{
    if (mConstructed) return;
    mConstructed = true;
    Layout();
    CreateControls();
    AddMenuHandlers();
    if (Application* app = Application::Current()) app->_WindowOpened(shared_from_this());
    mMirror->Rebuild();
    UpdateMenuBarVisibility();
    for (int i = 0; i < mControls.Count(); ++i) mControls.At(i)->_Open();
    Event_Open();
}

bool Window::Close() { return _CloseRequested(false); }

bool Window::_CloseRequested(bool appQuitting)
{
    if (mClosed) return true;
    if (mClosing) return false;
    mClosing = true;
    WindowPtr keep = shared_from_this(); // the list may hold the last reference
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{mClosing};
    if (Event_CancelClose(appQuitting)) return false;

    // From here on the window is closed, even when a Close handler throws.
    struct Finish {
        Window& window;
        ~Finish()
        {
            window.mClosed = true;
            window.mResizeEndTimer->stop();
            window.mWidget->hide();
            if (Application* app = Application::Current()) app->_WindowClosed(&window);
            if (window.mClosedCallback) {
                std::function<void()> callback = std::move(window.mClosedCallback);
                window.mClosedCallback = nullptr;
                callback();
            }
        }
    } finish{*this};
    mWidget->hide();
    Event_Close();
    for (int i = 0; i < mControls.Count(); ++i) mControls.At(i)->_Close();
    return true;
}

// --- Title, kind and buttons

QString Window::Title() const { return mWidget->Title; }

void Window::SetTitle(const QString& title)
{
    mWidget->Title = title;
    // A window without a title goes by the program's name, under every name
    // the window system keeps: Qt itself would put it only where newer tools
    // look and leave the older name empty.
    mWidget->setWindowTitle(title.isEmpty() ? QCoreApplication::applicationName() : title);
}

void Window::SetType(int type)
{
    mType = type;
    ApplyFlags();
}

void Window::SetHasCloseButton(bool value)
{
    mHasCloseButton = value;
    ApplyFlags();
}

void Window::SetHasMinimizeButton(bool value)
{
    mHasMinimizeButton = value;
    ApplyFlags();
}

void Window::SetHasMaximizeButton(bool value)
{
    mHasMaximizeButton = value;
    ApplyFlags();
}

void Window::SetResizeable(bool value)
{
    mResizeable = value;
    PushGeometry();
    TellWindowManagerButtons(*this);
}

void Window::ApplyFlags()
{
    Qt::WindowFlags flags;
    switch (mType) {
    case TypeMovableModal:
    case TypeModalDialog:
    case TypeModelessDialog: flags = Qt::Dialog; break;
    case TypeSheet: flags = Qt::Sheet; break;
    case TypeFloating: flags = Qt::Tool; break;
    case TypeGlobalFloating: flags = Qt::Tool | Qt::WindowStaysOnTopHint; break;
    case TypePlainBox:
    case TypeShadowedBox:
    case TypeRounded: flags = Qt::Window | Qt::FramelessWindowHint; break;
    default: flags = Qt::Window; break;
    }
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (mHasCloseButton) flags |= Qt::WindowCloseButtonHint;
    if (mHasMinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (mHasMaximizeButton) flags |= Qt::WindowMaximizeButtonHint;

    const bool wasVisible = mWidget->isVisible();
    if (mWidget->windowFlags() != flags) mWidget->setWindowFlags(flags);
    if (mType == TypeMovableModal || mType == TypeModalDialog)
        ApplyModality(Qt::ApplicationModal);
    else if (mType == TypeSheet)
        ApplyModality(Qt::WindowModal);
    else
        ApplyModality(Qt::NonModal);
    UpdateMenuBarVisibility();
    TellWindowManagerButtons(*this);
    // Qt hides a window whose flags change.
    if (wasVisible && !mWidget->isVisible()) mWidget->show();
}

void Window::ApplyModality(int modality)
{
    const auto wanted = static_cast<Qt::WindowModality>(modality);
    if (mWidget->windowModality() == wanted) return;
    // Qt takes a new modality only from a hidden window.
    const bool wasVisible = mWidget->isVisible();
    if (wasVisible) mWidget->hide();
    mWidget->setWindowModality(wanted);
    if (wasVisible) mWidget->show();
}

void Window::SetHasBackgroundColor(bool value)
{
    mHasBackgroundColor = value;
    ApplyBackground();
}

void Window::SetBackgroundColor(const QColor& color)
{
    mBackgroundColor = color;
    ApplyBackground();
}

void Window::ApplyBackground()
{
    mContent->setAutoFillBackground(mHasBackgroundColor);
    if (mHasBackgroundColor) {
        QPalette palette = mContent->palette();
        palette.setColor(QPalette::Window, mBackgroundColor);
        mContent->setPalette(palette);
    }
}

// --- Controls

Control* Window::Focus() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != mWidget) return nullptr;
    return ControlOfWidget(focus);
}

QString Window::ClassName() const { return RuntimeClassName(typeid(*this)); }

QMainWindow* Window::NativeWindow() const { return mWidget; }

QWidget* Window::ContentWidget() const { return mContent; }
