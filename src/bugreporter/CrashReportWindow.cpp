#include "bugreporter/CrashReportWindow.h"

#include "bugreporter/BugReporter.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/CrashLogCheck.h"
#include "bugreporter/CrashText.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/system/CrashReportFile.h"

#include <QFile>
#include <QFileInfo>

namespace BugReporter {

const char* const kCrashReportOption = "--crash-report";

namespace {

// The option names a file to show and then remove: only one of our own
// reports, in the reports folder itself. Whether the name is the file's only
// one is checked when it is opened.
bool IsInReportsFolder(const QString& path)
{
    const FolderItemPtr folder = DiagnosticReportsFolder();
    const QString name = ApplicationName();
    if (!folder || name.isEmpty()) return false;
    const QFileInfo report(path);
    if (!report.fileName().startsWith(name, Qt::CaseInsensitive)) return false;
    const QString reportsFolder = QFileInfo(folder->NativePath()).canonicalFilePath();
    return !reportsFolder.isEmpty() && QFileInfo(report.absolutePath()).canonicalFilePath() == reportsFolder;
}

} // namespace

std::optional<QString> CrashReportArgument(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QString::fromLatin1(kCrashReportOption));
    if (at < 0 || at + 1 >= arguments.size()) return std::nullopt;
    return arguments.at(at + 1);
}

int ShowCrashReport(const QString& path)
{
    // This process exists for a crash: one of its own shows no second window.
    AppCrashed = true;
    if (!IsInReportsFolder(path)) return 1;
    const FolderItemPtr report = FolderItem::FromPath(path, FolderItem::PathMode::Native);
    if (!report) return 1;
    QString text;
    try {
        text = ReadOwnReport(report);
    } catch (const IOException&) {
        return 1;
    }
    // A report is the crash's facts; the window shows them as a crash text.
    text = CrashTextOfReport(text).value_or(text);
    System::DebugLog(text);
    ShowCrashWindowOverReport(text, report);
    return 1;
}

FolderItemPtr KeepCrashText(const QString& text)
{
    if (!CrashReportFile::WriteText(text.toUtf8())) return nullptr;
    return FolderItem::FromPath(QFile::decodeName(CrashReportFile::WrittenPath()), FolderItem::PathMode::Native);
}

void ShowCrashWindowOverReport(const QString& text, const FolderItemPtr& report)
{
    // Only the player's answer deals with the report: a window ended by a
    // signal or by the end of the session leaves it for the next start.
    ShowCrashWindow(text, [report] {
        try {
            if (report && report->Exists()) report->Remove();
        } catch (const IOException&) {
            // It stays, and the next start offers it.
        }
    });
}

} // namespace BugReporter
