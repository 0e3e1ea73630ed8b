// How an exception thrown in a handler or a queued call stops at the boundary:
// the application's handler sees it, and without one the framework reports it
// and ends the process.
#include "app/App.h"
#include "app/MenuBarMain.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"
#include "support/RecordingHost.h"
#include "support/TestRuntime.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>

#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// An application that records the exceptions that reach it.
class CatchingApp : public Application {
public:
    bool Event_UnhandledException(RuntimeException& error) override
    {
        caught << error.ClassName() + ": " + error.Message;
        return true;
    }
    QStringList caught;
};
} // namespace

TEST(ExceptionBoundary, AnExceptionInAHandlerReachesUnhandledExceptionAndStopsThere)
{
    EnsureTestRuntime();
    CatchingApp app;
    RuntimeRegisterAppObject(&app);
    auto bar = std::make_shared<MenuBar>();
    auto menu = MenuItem::Create();
    menu->SetName("M");
    menu->SetText("M");
    bar->AddMenu(menu);
    auto item = MenuItem::Create();
    item->SetName("Boom");
    item->SetText("Boom");
    item->SetCommandKey("Ctrl+B");
    menu->AddMenu(item);
    app.SetMenuBar(bar);
    app._AddMenuHandler("Boom", []() -> bool { throw OutOfBoundsException("index 11"); });
    app._AddMenuHandler("M", [] { return true; });
    item->SetAutoEnable(true);

    auto window = Window::New<Window>();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier, "\x02");
    EXPECT_NO_THROW(QApplication::sendEvent(window->NativeWindow(), &press));
    EXPECT_EQ(app.caught, QStringList{"OutOfBoundsException: index 11"});

    // The same for a foreign exception thrown from a queued call.
    QMetaObject::invokeMethod(
        qApp, [] { throw std::runtime_error("queued"); }, Qt::QueuedConnection);
    EXPECT_TRUE(ProcessEventsUntil([&] { return app.caught.size() == 2; }));
    EXPECT_EQ(app.caught.value(1), QStringLiteral("RuntimeException: queued"));
    window->Close();
    window.reset();
    RuntimeRegisterAppObject(nullptr);
}

TEST(ExceptionBoundary, WithoutAHandlerTheFrameworkReportsAndExitsWithOne)
{
    EnsureTestRuntime();
    RecordingHost host;
    Application plain;
    RuntimeRegisterAppObject(&plain);
    try {
        RuntimeCall([] { throw NilObjectException("nil"); });
        FAIL() << "the process should have ended";
    } catch (const RecordingHost::ExitRequested& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    ASSERT_EQ(host.PlainMessages.size(), 1);
    EXPECT_TRUE(host.PlainMessages.first().contains("NilObjectException"));
    RuntimeRegisterAppObject(nullptr);
}
