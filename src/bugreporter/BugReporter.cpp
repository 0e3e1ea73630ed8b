#include "bugreporter/BugReporter.h"

#include "platform/files/FolderItem.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Host.h"

#include <QFile>

#include <vector>

namespace BugReporter {

namespace {
bool gCrashHandled = false;
std::vector<char>* gReserve = nullptr;
} // namespace

void Initialize()
{
    // Memory to give back when the crash road itself needs some.
    if (!gReserve) gReserve = new std::vector<char>(1024 * 1024, 0);
}

QString CrashText(const QString& kind, const RuntimeException* error, const std::shared_ptr<FolderItem>& crashFile,
                  const QString& extraText)
{
    QStringList lines;
    lines << QStringLiteral("Exception Type: ") + (error ? error->ClassName() : kind);
    if (error) {
        lines << QStringLiteral("Message: ") + error->Message;
        lines << QStringLiteral("Error Number: ") + QString::number(error->ErrorNumber);
        lines << QStringLiteral("Stack:");
        for (const QString& frame : error->Stack()) lines << QStringLiteral("  ") + frame;
    }
    if (crashFile && crashFile->Exists()) {
        QFile file(crashFile->NativePath());
        if (file.open(QIODevice::ReadOnly)) lines << QStringLiteral("Crash Log:") << QString::fromUtf8(file.readAll());
    }
    if (!extraText.isEmpty()) lines << extraText;
    return lines.join(u'\n');
}

void HandleCrash(const QString& kind, const RuntimeException* error, const std::shared_ptr<FolderItem>& crashFile,
                 const QString& extraText)
{
    if (gCrashHandled) return;
    gCrashHandled = true;
    delete gReserve;
    gReserve = nullptr;
    const QString text = CrashText(kind, error, crashFile, extraText);
    System::DebugLog(text);
    Host().ShowPlainMessage(QStringLiteral("Quillmere II has encountered a problem and must quit.\n\n") + text);
}

void CrashLogCheck() {}

void ShowInteractiveBugReporter()
{
    Host().ShowPlainMessage(QStringLiteral("The bug reporter is not part of this version of Quillmere II."));
}

void _ResetForTesting() { gCrashHandled = false; }

} // namespace BugReporter
