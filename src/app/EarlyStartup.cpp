#include "app/EarlyStartup.h"

#include "app/App.h"
#include "app/CoreFileTypes.h"
#include "app/MenuBarMain.h"
#include "bugreporter/CrashHooks.h"
#include "bugreporter/CrashReportWindow.h"
#include "core/GlobalMethods.h"
#include "platform/fonts/FontPreload.h"
#include "platform/registry/RegistryPreload.h"
#include "platform/runtime/ApplicationName.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/CrashReportFile.h"
#include "platform/system/TerminationSignals.h"
#include "storage/CorePreferences.h"

#include <QGuiApplication>

#include <memory>

const char* const kLongVersionNotice = "Quillmere II \u00a9 2021 Brindlewick Software. All rights reserved.";

namespace {
int gExitCode = 0;

// The files handed to the program: every argument after its own name.
QStringList DocumentArguments()
{
    QStringList documents = RuntimeArguments();
    if (!documents.isEmpty()) documents.removeFirst();
    return documents;
}

} // namespace

void _InitFileTypes() { CoreFileTypes::_Initialize(); }

void _NewAppInstance()
{
    auto app = std::make_unique<class App>();
    app->_x_SetVersionData(2, 0, 3, 0, 3, QString::fromUtf8(kLongVersionNotice), QStringLiteral("2.0.3"),
                           QStringLiteral("Quillmere II 2.0.3"));
    app->_SanityCheckWDDM();
    app->SetMenuBar(MenuBarMain());
    // The run-time holds the object for the rest of the process.
    RuntimeRegisterAppObject(app.release());
}

void _ApplicationAddMenuHandlers()
{
    using Handler = bool (App::*)();
    static const struct {
        const char* name;
        Handler handler;
    } table[] = {
        {"EditPreferences", &App::_EditPreferences_Action},
        {"WindowBringAlltoFront", &App::_WindowBringAlltoFront_Action},
        {"HelpCheckForUpdates", &App::_HelpCheckForUpdates_Action},
        {"HelpAbout", &App::_HelpAbout_Action},
        {"HelpHelp", &App::_HelpHelp_Action},
        {"MusicAbyss", &App::_MusicAbyss_Action},
        {"MusicAction", &App::_MusicAction_Action},
        {"MusicCityscape", &App::_MusicCityscape_Action},
        {"MusicCredits", &App::_MusicCredits_Action},
        {"MusicStop", &App::_MusicStop_Action},
        {"MusicDunes", &App::_MusicDunes_Action},
        {"MusicSpooky", &App::_MusicSpooky_Action},
        {"MusicMomar", &App::_MusicMomar_Action},
        {"FileOpen", &App::_FileOpen_Action},
        {"FileNewGame", &App::_FileNewGame_Action},
        {"HelpReleaseNotes", &App::_HelpReleaseNotes_Action},
        {"HelpReportaBug", &App::_HelpReportaBug_Action},
    };
    for (const auto& row : table) {
        class App* app = App();
        if (!app) throw NilObjectException(QStringLiteral("There is no application object"));
        const Handler handler = row.handler;
        app->_AddMenuHandler(QString::fromLatin1(row.name), [app, handler] { return (app->*handler)(); });
    }
}

void _LateStartup() {}

void _EarlyStartup()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
}

int _Main()
{
    try {
        _EarlyStartup();
        // Files handed to the program (a double click on a saved game) arrive as
        // OpenDocument events after Open.
        RunFrameworkInitialization(_LateStartup, DocumentArguments());
        gExitCode = RuntimeRun();
    } catch (...) {
        RuntimeUnhandledException(std::current_exception());
        gExitCode = 1;
    }
    return gExitCode;
}

int _CrashReportMain(const QString& report)
{
    try {
        _EarlyStartup();
        gExitCode = BugReporter::ShowCrashReport(report);
    } catch (...) {
        RuntimeUnhandledException(std::current_exception());
        gExitCode = 1;
    }
    return gExitCode;
}

int ProgramEntry(int argc, char** argv)
{
    CrashReportFile::LoadUnwinder();
    // High-resolution drawing must be chosen before Qt's application object exists.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Read while the display connection and the settings are being set up.
    PreloadFontConfiguration();
    RuntimeInit(argc, argv);
    SetApplicationName(GlobalMethods::GetBundleName());
    // Started by a crashed run of the program: its crash window and nothing
    // else. Otherwise a crash of this run starts the program afresh for its window.
    const std::optional<QString> report = BugReporter::CrashReportArgument(QCoreApplication::arguments());
    // A second start while the game runs on this display: the running game
    // takes the files and comes forward, and this one ends before it touches
    // the preferences.
    if (!report)
        if (const std::optional<int> handed = RuntimeHandOffOrListen(DocumentArguments())) return *handed;
    PreopenRegistry();
    // A logout, a service manager or Ctrl-C ends the program as File > Quit does.
    TerminationSignals::Install([] {
        if (Application* app = Application::Current())
            app->Quit(0);
        else
            RuntimeExitLoop(0);
    });
    if (!report) BugReporter::CrashHooks::SetCrashWindowCommand(QCoreApplication::applicationFilePath(), {});
    const int code = report ? _CrashReportMain(*report) : _Main();
    // Finalisers: the application object goes last.
    delete Application::Current();
    // The settings leave the registry's log for its file, which alone is then a whole copy of them.
    CorePreferences::Close();
    return code;
}
