#include "bugreporter/CrashReportWindow.h"

#include "bugreporter/BugReporter.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/CrashLogCheck.h"
#include "bugreporter/CrashText.h"
#include "platform/files/FolderItem.h"
#include "platform/files/OwnFolder.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/system/CrashReportFile.h"
#include "platform/system/CrashWindowLauncher.h"
#include "platform/values/LineEndings.h"

#include <QFile>
#include <QFileInfo>

namespace BugReporter {

const char* const kCrashReportOption = "--crash-report";

namespace {

// The option names a file to show and then remove: only one of our own
// reports, in the reports folder itself. Whether the file is the player's
// own under that one name is checked when it is opened.
bool IsInReportsFolder(const QString& path)
{
    const FolderItemPtr folder = DiagnosticReportsFolder();
    const QString name = ApplicationName();
    if (!folder || name.isEmpty()) return false;
    const QFileInfo report(path);
    if (!report.fileName().startsWith(name, Qt::CaseInsensitive)) return false;
    // Only a folder of the player's own holds reports to show and remove.
    const OwnFolder::Kept kept = OwnFolder::Keep(folder->NativePath());
    if (!kept.Folder) return false;
    const QString reportsFolder = QFileInfo(kept.Path).canonicalFilePath();
    return !reportsFolder.isEmpty() && QFileInfo(report.absolutePath()).canonicalFilePath() == reportsFolder;
}

} // namespace

std::optional<QString> CrashReportArgument(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QString::fromLatin1(kCrashReportOption));
    if (at < 0 || at + 1 >= arguments.size()) return std::nullopt;
    return arguments.at(at + 1);
}

namespace {

// Shows a report's text, as a crash text when it has that form.
void ShowReportText(const QString& report, const FolderItemPtr& file)
{
    const QString text = CrashTextOfReport(report).value_or(report);
    System::DebugLog(text);
    ShowCrashWindowOverReport(text, file);
}

} // namespace

int ShowCrashReport(const QString& path)
{
    // This process exists for a crash: one of its own shows no second window.
    AppCrashed = true;
    CrashWindowOpen = true;
    if (path == QLatin1String(CrashWindowLauncher::kReportOnStandardInput)) {
        // No file could hold the report: the crashed process handed it on.
        if (const std::optional<QByteArray> handed = CrashReportFile::ReadHandedReport())
            ShowReportText(ReplaceLineEndings(QString::fromUtf8(*handed), EndOfLine()), nullptr);
        return 1;
    }
    if (!IsInReportsFolder(path)) return 1;
    const FolderItemPtr report = FolderItem::FromPath(path, FolderItem::PathMode::Native);
    if (!report) return 1;
    QString text;
    try {
        text = ReadOwnReport(report);
    } catch (const IOException&) {
        return 1;
    }
    ShowReportText(text, report);
    return 1;
}

void KeepFirstFacts(const QString& kind)
{
    // Made without the heap, which the crash may have left broken.
    char name[64];
    size_t length = 0;
    for (const QChar c : kind) {
        if (length + 1 >= sizeof name) break;
        const char16_t code = c.unicode();
        name[length++] = code >= 0x20 && code < 0x7f ? static_cast<char>(code) : '?';
    }
    name[length] = '\0';
    CrashReportFile::Write(name);
}

FolderItemPtr KeepCrashText(const QString& text)
{
    // Where the text found no file, the first facts stand for the crash.
    CrashReportFile::WriteText(text.toUtf8());
    const char* written = CrashReportFile::WrittenPath();
    if (!*written) return nullptr;
    return FolderItem::FromPath(QFile::decodeName(written), FolderItem::PathMode::Native);
}

void ShowCrashWindowOverReport(const QString& text, const FolderItemPtr& report)
{
    // Only the player's answer deals with the report: a window ended by a
    // signal or by the end of the session leaves it for the next start.
    ShowCrashWindow(AnonymousCrashText(text, PlayerTraces()), [report] {
        try {
            if (report && report->Exists()) report->Remove();
        } catch (const IOException&) {
            // It stays, and the next start offers it.
        }
    });
}

} // namespace BugReporter
