// The program side of the end-to-end test (see end_to_end_test.cpp). Kept
// apart because Xlib's names clash with the framework's.
#include "app/App.h"
#include "app/EarlyStartup.h"
#include "game/e2e/GameProgram.h"
#include "platform/FolderItem.h"
#include "platform/Runtime.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

QString BuildFolder()
{
    const QString named = QString::fromLocal8Bit(qgetenv("QM_BINARY_DIR"));
    if (!named.isEmpty()) return named;
    QDir folder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).dir();
    folder.cdUp();
    return folder.path();
}

int RunGameProgram()
{
    static int argc = 1;
    static char name[] = "QuillmereII";
    static char* argv[] = {name, nullptr};
    RuntimeInit(argc, argv);
    // The game data the build wrote beside the real program.
    SetExecutableFileForTesting(BuildFolder() + QStringLiteral("/QuillmereII"));
    _EarlyStartup();
    App()->NewGameWindow();
    return RuntimeRun();
}
