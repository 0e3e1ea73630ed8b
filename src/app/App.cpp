/*
 * Defines the application object's event check and two free functions: a checked accessor for the
 * registered application object and the build moment.
 */
#include "app/App.h"

#include "platform/runtime/Exceptions.h"

App::App() = default;

bool App::IsEventImplemented(const QString& eventName) const
{
    // Built once on first call, and the match ignores case, so "open" counts as Open.
    static const QStringList handled = {QStringLiteral("Open"),
                                        QStringLiteral("Close"),
                                        QStringLiteral("CancelClose"),
                                        QStringLiteral("OpenDocument"),
                                        QStringLiteral("UnhandledException"),
                                        QStringLiteral("EnableMenuItems")};
    return handled.contains(eventName, Qt::CaseInsensitive);
}

class App* App()
{
    Application* current = Application::Current();
    if (!current) return nullptr;
    // Written as class App because the function named App hides the class name here.
    auto* app = dynamic_cast<class App*>(current);
    if (!app) throw IllegalCastException(QStringLiteral("The application object is not an App"));
    return app;
}

DateTime BuildDateTime(Application*)
{
    // No zone given: the moment is shown in the user's zone.
    return DateTime(1628292041.0);
}
