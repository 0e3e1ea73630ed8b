#include "bugreporter/CrashLogCheck.h"

#include "bugreporter/BugReporter.h"
#include "bugreporter/CrashText.h"
#include "core/GlobalMethods.h"
#include "platform/files/BinaryStream.h"
#include "platform/files/OwnFolder.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/values/LineEndings.h"
#include "storage/SupportFiles.h"
#include "storage/TextFiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace BugReporter {

namespace {

const QString kReportsFolderName = QStringLiteral("DiagnosticReports");
const QString kVersionMarker = QStringLiteral("Version: ");
constexpr int kMaxAgeDays = 14;

struct Report {
    FolderItemPtr File;
    double Seconds; // since 1970
};

// The player's own regular files directly in the folder, under no other
// name, whose names begin with the name: a report of anyone else's is
// neither offered nor removed.
std::vector<Report> FindReports(const HeldFolderPtr& folder, const QString& applicationName)
{
    std::vector<Report> reports;
    // An empty name would make every file in the folder a report.
    if (applicationName.isEmpty()) return reports;
    const QDir dir(folder->Path());
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Unsorted);
    for (const QString& name : names) {
        if (!name.startsWith(applicationName, Qt::CaseInsensitive)) continue;
        NameLook look;
        try {
            look = folder->Look(name);
        } catch (const IOException&) {
            continue;
        }
        if (!OwnFolder::IsOwnFile(look)) continue; // folders, links, devices, others' files, hard links
        reports.push_back({folder->Item(name), look.Modified});
    }
    return reports;
}

void LogError(const QString& label, const IOException& error)
{
    System::DebugLog(label + QStringLiteral(" (") + QString::number(error.ErrorNumber) + QStringLiteral("): ")
                     + error.Message);
}

// Removes the file; an I/O failure goes to the debug log under the label, or
// nowhere when there is none.
void Delete(const FolderItemPtr& file, const QString& label)
{
    if (!file->Exists()) return;
    try {
        file->Remove();
    } catch (const IOException& error) {
        if (!label.isEmpty()) LogError(label, error);
    }
}

// The version a report names: the text behind the first marker up to the
// next one, trimmed, up to its first blank and its first line end.
QString ReportVersion(const QString& text, qsizetype marker)
{
    QString version = text.mid(marker + kVersionMarker.size());
    if (const qsizetype next = version.indexOf(kVersionMarker, 0, Qt::CaseInsensitive); next >= 0)
        version.truncate(next);
    version = version.trimmed();
    if (const qsizetype blank = version.indexOf(u' '); blank >= 0) version.truncate(blank);
    if (const qsizetype end = version.indexOf(EndOfLine()); end >= 0) version.truncate(end);
    return version;
}

} // namespace

FolderItemPtr UserLogsFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) {
        const QString home = QDir::homePath();
        if (home.isEmpty()) return nullptr;
        state = home + QStringLiteral("/.local/state");
    }
    return std::make_shared<FolderItem>(state + u'/' + QString::fromUtf16(FolderItemExtension::kAppDataFolderName));
}

FolderItemPtr DiagnosticReportsFolder()
{
    const FolderItemPtr logs = UserLogsFolder();
    return logs ? logs->Child(kReportsFolderName) : nullptr;
}

QString ApplicationName() { return GlobalMethods::GetBundleName(); }

QString ReadOwnReport(const FolderItemPtr& report)
{
    // The name is checked on the opened file, so a link put in the report's
    // place after the folder was looked at cannot lead the reading elsewhere.
    const FolderItemPtr parent = report ? report->Parent() : nullptr;
    if (!parent) throw IOException(QStringLiteral("No report to read"), IOErrors::ErrorNumberFromErrno(ENOENT));
    const BinaryStreamPtr stream = BinaryStream::OpenOwnIn(HeldFolder::Open(parent->NativePath()), report->Name());
    const EncodedText text = FolderItemExtension::ReadContentsSmartTPX(*stream, std::nullopt, true, true);
    stream->Close();
    return QString::fromUtf8(text.Bytes);
}

CrashLogSetup DefaultCrashLogSetup()
{
    const Application* app = Application::Current();
    return {UserLogsFolder(), ApplicationName(), app ? app->ShortVersion() : QString(),
            [] { return QDateTime::currentDateTime(); }, PlayerTraces()};
}

void CrashLogCheckIn(const CrashLogSetup& setup, const std::function<void(const QString& text)>& offer)
{
    const FolderItemPtr logs = setup.LogsFolder;
    if (!logs || !logs->Exists()) return;
    const FolderItemPtr folder = FolderItemExtension::GetSubFolderItemTPX(logs, kReportsFolderName);
    if (!folder || !folder->Exists() || folder->IsAlias() || !folder->Directory()) return;
    // Reports are looked for only in a folder of the player's own.
    const OwnFolder::Kept kept = OwnFolder::Keep(folder->NativePath());
    if (!kept.Folder) return;

    std::vector<Report> reports = FindReports(kept.Folder, setup.ApplicationName);
    if (reports.empty()) return;
    std::stable_sort(reports.begin(), reports.end(),
                     [](const Report& a, const Report& b) { return a.Seconds < b.Seconds; });
    for (size_t i = 0; i + 1 < reports.size(); ++i) Delete(reports[i].File, QString());
    const Report newest = reports.back();

    const QDateTime limit = setup.Now().addDays(-kMaxAgeDays);
    if (newest.Seconds < double(limit.toMSecsSinceEpoch()) / 1000.0) {
        Delete(newest.File, QStringLiteral("Error Deleting Old Log"));
        return;
    }

    QString text;
    try {
        text = ReadOwnReport(newest.File);
    } catch (const IOException& error) {
        LogError(QStringLiteral("Error Reading Log"), error);
        Delete(newest.File, QStringLiteral("Error Deleting Unreadable Log"));
        return;
    }
    Delete(newest.File, QStringLiteral("Error Deleting Most Recent Log"));
    if (text.isEmpty()) return;

    if (const qsizetype marker = text.indexOf(kVersionMarker, 0, Qt::CaseInsensitive); marker >= 0) {
        if (ReportVersion(text, marker).compare(setup.ShortVersion, Qt::CaseInsensitive) != 0) return;
    }
    offer(AnonymousCrashText(text, setup.User));
}

} // namespace BugReporter
