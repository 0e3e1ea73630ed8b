#include "bugreporter/BugReporter.h"

#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/CrashHooks.h"
#include "bugreporter/CrashLogCheck.h"
#include "bugreporter/CrashReportWindow.h"
#include "bugreporter/CrashText.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Host.h"
#include "platform/values/LineEndings.h"
#include "storage/TextFiles.h"

#include <memory>

namespace BugReporter {

std::atomic<bool> AppCrashed{false};
std::atomic<bool> CrashWindowOpen{false};

namespace {

// Memory the crash road gives back before it builds its window; its bytes are
// never used, so they are never written either: untouched, the pages cost the
// running game neither start-up time nor resident memory.
std::unique_ptr<char[]> xBugReporterBuffer;

} // namespace

void Initialize()
{
    if (xBugReporterBuffer) return;
    xBugReporterBuffer = std::make_unique_for_overwrite<char[]>(0x100000);
    CrashHooks::InstallOnce();
}

bool HoldsMemoryReserve() { return xBugReporterBuffer != nullptr; }

QString GetExceptionName(const RuntimeException* error)
{
    if (!error) throw NilObjectException(QStringLiteral("The exception is nil"));
    return error->ClassName();
}

QString Log(const QString& line)
{
    System::DebugLog(line);
    return line;
}

void HandleCrash(const QString& kind, const RuntimeException* error, const std::shared_ptr<FolderItem>& crashFile,
                 const QString& extra)
{
    if (AppCrashed.exchange(true)) return;
    // What is known is on disk before anything that can fail: a fault from
    // here to the window shows this report.
    KeepFirstFacts(kind);
    QStringList lines;

    // Without an exception the stack of this very point stands for it.
    std::unique_ptr<RuntimeException> madeHere;
    if (!error) {
        madeHere = std::make_unique<RuntimeException>();
        error = madeHere.get();
    }
    const QString className = GetExceptionName(error);
    QStringList head;
    if (!madeHere) {
        head << QStringLiteral("Exception Type: ") + className;
        head << QStringLiteral("Message: ") + error->Message;
        head << QStringLiteral("Error Number: ") + QString::number(error->ErrorNumber);
    } else {
        head << QStringLiteral("Exception Type: ") + kind;
    }
    lines << StackSection(head, error->Stack());

    if (crashFile) {
        lines << QStringLiteral("Crash Peport: ") + crashFile->Name();
        QString contents;
        if (FolderItemExtension::ReadContentsSmartTPX(crashFile, contents, std::nullopt, false, true))
            lines << contents.split(EndOfLine());
        try {
            crashFile->Remove();
        } catch (const IOException&) {
        }
    }
    if (!extra.isEmpty()) {
        lines << Log(QString());
        lines << Log(QStringLiteral("------> Extra Details <------"));
        lines << Log(extra);
    }

    xBugReporterBuffer.reset();
    const QString text = lines.join(EndOfLine());
    System::DebugLog(text);
    const FolderItemPtr report = KeepCrashText(text);
    // A further crash while the window shows ends the process at once; the
    // report keeps this text for the next start until the window is answered.
    CrashWindowOpen = true;
    ShowCrashWindowOverReport(text, report);
}

void CrashLogCheck() { CrashLogCheckIn(DefaultCrashLogSetup(), OfferCrashLog); }

void _ResetForTesting()
{
    AppCrashed = false;
    CrashWindowOpen = false;
}

} // namespace BugReporter
