#pragma once
// Crash reports of earlier runs, in the folder "DiagnosticReports" of our own
// logs folder. At start-up every report of the application but the newest is
// deleted; the newest is read and deleted, and offered when it is at most 14
// days old and names the running version (or no version at all). So a report
// is offered at most once.
//
// Reports are looked for only where that folder is the player's own
// (OwnFolder). A report is the player's own regular file, under that one
// name, directly in that folder, whose name begins with the application's
// name (letter case ignored); links, folders and other users' files are
// neither read nor deleted. A report that a link has replaced by the time it
// is read counts as unreadable. Its time is its last modification: a report is
// written once and never changed, and not every file system records when a
// file was made.
#include "bugreporter/PlayerTraces.h"
#include "platform/files/FolderItem.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace BugReporter {

// The user's logs folder for this program: under XDG_STATE_HOME (else
// ~/.local/state), the folder "com.halverstone.QuillmereII"; none without a
// home folder. Asked anew at each call.
FolderItemPtr UserLogsFolder();
// "DiagnosticReports" inside it, made by the crash hooks when missing.
FolderItemPtr DiagnosticReportsFolder();
// The application's name, with which every report's name begins.
QString ApplicationName();

// The report's text, made UTF-8 with the platform's line ends, read from the
// file only when it is the player's own regular file under this one name:
// never through a symbolic or hard link to a file elsewhere, never another
// user's. IOException when it cannot be opened so, or read.
QString ReadOwnReport(const FolderItemPtr& report);

struct CrashLogSetup {
    FolderItemPtr LogsFolder;
    QString ApplicationName;
    QString ShortVersion;
    // The present local date and time.
    std::function<QDateTime()> Now;
    // Whose folders and login the offered text must not name.
    UserTraces User;
};

// The user's folder, the application's name, the running version, the clock
// and the player's traces.
CrashLogSetup DefaultCrashLogSetup();

// The check. The text of the report to offer, made UTF-8 with the platform's
// line ends and then anonymous (AnonymousCrashText), goes to offer.
void CrashLogCheckIn(const CrashLogSetup& setup, const std::function<void(const QString& text)>& offer);

} // namespace BugReporter
