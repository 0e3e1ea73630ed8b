// The crash-log check at start-up, on a logs folder of the test's own with a
// clock the test sets: which reports are deleted, which one is offered.
#include "app/App.h"
#include "bugreporter/BugReporter.h"
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/CrashLogCheck.h"
#include "bugreporter/CrashLogOffer.h"
#include "bugreporter/ccBugReporter.h"
#include "platform/gui/Label.h"
#include "platform/gui/PushButton.h"
#include "support/AppFixture.h"
#include "support/DebugLogCapture.h"
#include "support/FileContents.h"
#include "support/FileSystemFakes.h"
#include "support/QtPrinting.h"
#include "support/UserChild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The clock the check is given always returns this moment, so the report ages set below are exact.
const QDateTime kNow(QDate(2026, 6, 20), QTime(12, 0, 0));
// A player of the check's own: no account of the system's.
const BugReporter::UserTraces kZed{"/home/zed", "/data/users/zed", "zed"};

// A report to plant: its name, its text and its age in days; fractions work, so 14 + 1/1440 is
// fourteen days and one minute.
struct ReportFile {
    const char* name;
    QByteArray contents;
    double daysOld;
};

class CrashLogCheck : public ::testing::Test {
protected:
    // Every test starts with an empty reports folder inside its own logs folder.
    void SetUp() override { ASSERT_TRUE(QDir(logs.path()).mkpath("DiagnosticReports")); }

    QString Reports() const { return logs.filePath("DiagnosticReports"); }

    void Write(const ReportFile& report)
    {
        // Writes the report, then backdates it to the age it should have.
        const QString path = Reports() + '/' + report.name;
        ASSERT_TRUE(WriteFileContents(path, report.contents));
        SetAge(path, report.daysOld);
    }
    static void SetAge(const QString& path, double daysOld)
    {
        // Age to milliseconds before the fixed now: 1.5 days gives 129600000 ms.
        const qint64 ms = kNow.toMSecsSinceEpoch() - qint64(daysOld * 86400000.0);
        // Access and modification times are set alike, split into seconds and nanoseconds: 1234 ms
        // gives {1, 234000000}.
        const timespec times[2] = {{ms / 1000, (ms % 1000) * 1000000}, {ms / 1000, (ms % 1000) * 1000000}};
        // AT_SYMLINK_NOFOLLOW dates a link itself, never its target.
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }

    // Runs the check; answers the texts it offered.
    QStringList Check(const QString& applicationName = "Quillmere II", const QString& version = "2.0.3")
    {
        QStringList offered;
        // The logs folder, the application's name and version, the fixed clock and the made-up
        // player kZed; every text the check offers is collected.
        BugReporter::CrashLogSetup setup{std::make_shared<FolderItem>(logs.path()), applicationName, version,
                                         [] { return kNow; }, kZed};
        BugReporter::CrashLogCheckIn(setup, [&](const QString& text) { offered << text; });
        return offered;
    }

    QStringList Left() const
    {
        // Hidden and system entries are listed too, so links and odd files show, sorted by name so
        // lists compare.
        return QDir(Reports()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                         QDir::Name);
    }

    QTemporaryDir logs;
};

} // namespace

// Traces: the three day-old reports are all deleted and only the newest (1.0 days) is offered; 14
// days is still offered and a minute more is deleted unread; "2.0.2" is deleted; the \r\n of the
// version line becomes \n; of the three names only "QUILLMERE II crash.log" matches, as "My ..."
// does not start with the name.
TEST_F(CrashLogCheck, WhichReportIsOfferedAndWhichAreDeleted)
{
    const QByteArray ours = "Version: 2.0.3\nException Type: SIGSEGV @ 0x0\n\nframe";
    const struct {
        const char* name;
        std::vector<ReportFile> files;
        QStringList offered; // the text, its line ends made the platform's
        QStringList left;
    } cases[] = {
        {"three a day old: the newest is offered, all are gone",
         {{"Quillmere II_1.crash", "Version: 2.0.3\nolder", 1.2},
          {"Quillmere II_3.crash", ours, 1.0},
          {"Quillmere II_2.crash", "Version: 2.0.3\nold", 1.1}},
         {QString::fromUtf8(ours)},
         {}},
        {"13 days old is offered", {{"Quillmere II_1.crash", ours, 13}}, {QString::fromUtf8(ours)}, {}},
        {"exactly 14 days old is still offered", {{"Quillmere II_1.crash", ours, 14}}, {QString::fromUtf8(ours)}, {}},
        {"a minute past 14 days is deleted unread", {{"Quillmere II_1.crash", ours, 14 + 1.0 / 1440}}, {}, {}},
        {"15 days old is deleted unread", {{"Quillmere II_1.crash", ours, 15}}, {}, {}},
        {"an older version is deleted, not offered", {{"Quillmere II_1.crash", "Version: 2.0.2\nframe", 1}}, {}, {}},
        {"the version field may carry more after a blank",
         {{"Quillmere II_1.crash", "Process: x\nVersion:   2.0.3 (2.0.3)\r\nframe", 1}},
         {"Process: x\nVersion:   2.0.3 (2.0.3)\nframe"},
         {}},
        {"a report without a version is offered",
         {{"Quillmere II_1.crash", "no version here", 1}},
         {"no version here"},
         {}},
        {"an empty report is deleted, not offered", {{"Quillmere II_1.crash", "", 1}}, {}, {}},
        {"names match at their start, in any letter case, with any extension",
         {{"QUILLMERE II crash.log", "from a shouting name", 2},
          {"My Quillmere II.crash", ours, 0.5},
          {"Other_1.crash", ours, 0.5}},
         {"from a shouting name"},
         {"My Quillmere II.crash", "Other_1.crash"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is rebuilt for each case so no file left by an earlier case counts.
        QDir(Reports()).removeRecursively();
        ASSERT_TRUE(QDir(logs.path()).mkpath("DiagnosticReports"));
        for (const ReportFile& file : c.files) Write(file);
        EXPECT_EQ(Check(), c.offered);
        EXPECT_EQ(Left(), c.left);
    }
}

// The C library names each module of a fatal signal's stack by its path: in
// the player's home, in a folder named after them. The offered text names
// neither, and every frame keeps its module and offset; so does the whole
// crash text a crash road left, and the words of its message.
TEST_F(CrashLogCheck, TheOfferedReportNamesNoFolderOfThePlayers)
{
    // Traces: "/home/zed/Games (zed)/QuillmereII(main+0x10)[0x...]" becomes
    // "QuillmereII(main+0x10)"; _Z5_Mainv is shown as _Main(); the login becomes "--", so
    // "zed-tools.so" becomes "---tools.so" and "Games (zed)" becomes "Games (--)"; the home in a
    // message becomes "~".
    const struct {
        const char* name;
        QByteArray report;
        QString offered;
    } cases[] = {
        {"a fatal signal's facts",
         "Version: 2.0.3\nException Type: SIGSEGV @ 0x0\n\n"
         "/home/zed/.local/lib/quillmere2/QuillmereII(+0x24e8f0)[0x5628df7b58f0]\n"
         "/home/zed/.local/lib/quillmere2/QuillmereII(_Z5_Mainv+0xd1)[0x5628df655881]\n"
         "/home/zed/Games (zed)/QuillmereII(main+0x10)[0x5628df655000]\n"
         "/data/users/zed/lib/zed-tools.so(+0x10)[0x7f0000000010]\n"
         "/lib/x86_64-linux-gnu/libc.so.6(poll+0x4f)[0x7f0e1c2a3b4f]\n"
         "[0x7ffd00000000]\n",
         "Version: 2.0.3\nException Type: SIGSEGV @ 0x0\n\n"
         "QuillmereII(+0x24e8f0)\nQuillmereII(_Main()+0xd1)\nQuillmereII(main+0x10)\n---tools.so(+0x10)\n"
         "libc.so.6(poll+0x4f)\n[0x7ffd00000000]\n"},
        {"a crash road's whole text",
         "Version: 2.0.3\n------> Vt Stack: Begin <------\nException Type: IOException\n"
         "Message: Could not open /home/zed/Games (zed)/a.qre\nError Number: 2\n\n"
         "QuillmereII(_Main()+0xd1)\n------> Vt Stack: End <------\n"
         "Crash Peport: extra.crash\n/tmp/runtime-zed/QuillmereII/handoff",
         "Version: 2.0.3\n------> Vt Stack: Begin <------\nException Type: IOException\n"
         "Message: Could not open ~/Games (--)/a.qre\nError Number: 2\n\n"
         "QuillmereII(_Main()+0xd1)\n------> Vt Stack: End <------\n"
         "Crash Peport: extra.crash\n/tmp/runtime---/QuillmereII/handoff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write({"Quillmere II_1.crash", c.report, 1});
        const QStringList offered = Check();
        ASSERT_EQ(offered.size(), 1);
        EXPECT_EQ(offered.first(), c.offered);
        // Neither the home nor the data folder of kZed is left anywhere in the offered text.
        EXPECT_FALSE(offered.first().contains("/home/zed") || offered.first().contains("/data/users/zed"));
    }
}

TEST_F(CrashLogCheck, FoldersLinksAndOtherApplicationsAreLeftAlone)
{
    // The target holds a valid-looking report of our version, outside the reports folder.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("precious.txt");
    ASSERT_TRUE(WriteFileContents(target, "Version: 2.0.3\nnot a report"));
    // A folder, a symbolic link and a hard link all carry report names; none may be read or
    // removed.
    ASSERT_TRUE(QDir(Reports()).mkdir("Quillmere II folder"));
    ASSERT_TRUE(QFile::link(target, Reports() + "/Quillmere II_link.crash"));
    ASSERT_EQ(::link(QFile::encodeName(target).constData(),
                     QFile::encodeName(Reports() + "/Quillmere II_hard.crash").constData()),
              0);
    // Another application's report of the same version is neither offered nor deleted.
    Write({"Other App_1.crash", "Version: 2.0.3", 1});

    EXPECT_EQ(Check(), QStringList());
    EXPECT_EQ(Left(), (QStringList{"Other App_1.crash", "Quillmere II folder", "Quillmere II_hard.crash",
                                   "Quillmere II_link.crash"}));
    // The file behind both links is still there.
    EXPECT_TRUE(QFile::exists(target));

    // An empty application name is no name: it matches nothing.
    Write({"Quillmere II_1.crash", "Version: 2.0.3", 1});
    // With an empty application name the plain report just written is kept too, leaving all five
    // entries.
    EXPECT_EQ(Check(QString()), QStringList());
    EXPECT_EQ(Left().size(), 5);
}

TEST_F(CrashLogCheck, AReportSwappedForALinkBeforeItIsReadIsNotRead)
{
    // Between the look at the folder and the reading, a link to a file
    // elsewhere takes the newest report's name: that file is neither offered
    // nor changed, whichever kind of link leads there; only the name goes.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("precious.txt");
    const QByteArray precious = "Version: 2.0.3\nnot a report";
    ASSERT_TRUE(WriteFileContents(target, precious));
    const struct {
        const char* name;
        int (*link)(const char* target, const char* name);
    } cases[] = {{"a symbolic link", ::symlink}, {"a hard link", ::link}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write({"Quillmere II_1.crash", "Version: 2.0.3\nours", 1});
        const QString report = Reports() + "/Quillmere II_1.crash";
        bool swapped = false;
        {
            // Called at each file step; at the first open of the report it swaps the file for a
            // link to the target, and returning 0 injects no error.
            InjectedFileFaults faults([&](IOErrors::Step step, const QString& path) {
                if (step == IOErrors::Step::Open && QFileInfo(path).fileName() == "Quillmere II_1.crash" && !swapped) {
                    swapped = QFile::remove(report)
                              && c.link(QFile::encodeName(target).constData(), QFile::encodeName(report).constData())
                                     == 0;
                }
                return 0;
            });
            // Nothing is offered, whichever kind of link stood in the report's place.
            EXPECT_EQ(Check(), QStringList());
        }
        EXPECT_TRUE(swapped) << "the report was never opened";
        EXPECT_EQ(ReadFileContents(target), precious);
        EXPECT_EQ(Left(), QStringList()) << "the name is removed as an unreadable report's";
    }
}

TEST_F(CrashLogCheck, NoReportsFolderOrOneThatIsALinkEndsTheCheck)
{
    // Without a reports folder the check offers nothing.
    QDir(Reports()).removeRecursively();
    EXPECT_EQ(Check(), QStringList());

    QTemporaryDir elsewhere;
    ASSERT_TRUE(WriteFileContents(elsewhere.filePath("Quillmere II_1.crash"), "Version: 2.0.3"));
    // The reports folder is replaced by a link to a folder holding a valid report; the link is not
    // followed, and that report is neither offered nor deleted.
    ASSERT_TRUE(QFile::link(elsewhere.path(), Reports()));
    EXPECT_EQ(Check(), QStringList());
    EXPECT_TRUE(QFile::exists(elsewhere.filePath("Quillmere II_1.crash")));
}

TEST_F(CrashLogCheck, AReportThatCannotBeReadIsDeletedAndNotOffered)
{
    // chmod 0 stops only users other than root from reading, so this branch covers every other
    // user.
    if (::geteuid() != 0) {
        Write({"Quillmere II_1.crash", "Version: 2.0.3\nsecret", 1});
        ::chmod(QFile::encodeName(Reports() + "/Quillmere II_1.crash").constData(), 0);
        EXPECT_EQ(Check(), QStringList());
        EXPECT_EQ(Left(), QStringList());
        return;
    }
    // Root reads every file: a user without that power does the check, in a
    // folder it can reach (the test's own temporary folder is closed to it).
    QTemporaryDir open(QStringLiteral("/tmp/quillmere-unreadable-XXXXXX"));
    const QString reports = open.filePath("DiagnosticReports");
    ASSERT_TRUE(QDir().mkpath(reports));
    ASSERT_TRUE(WriteFileContents(reports + "/Quillmere II_1.crash", "Version: 2.0.3\nsecret"));
    // The reports folder and the report are the user's own: only such are looked at.
    ::chmod(QFile::encodeName(open.path()).constData(), 0777);
    ASSERT_TRUE(GiveToOrdinaryUser(reports));
    ASSERT_TRUE(GiveToOrdinaryUser(reports + "/Quillmere II_1.crash"));
    ::chmod(QFile::encodeName(reports + "/Quillmere II_1.crash").constData(), 0);
    const int outcome = RunAsOrdinaryUser([&] {
        // 3 marks a user that cannot write the reports folder, kept apart from 1, which means the
        // report was offered.
        if (::access(QFile::encodeName(reports).constData(), W_OK) != 0) return 3;
        QStringList offered;
        BugReporter::CrashLogSetup setup{std::make_shared<FolderItem>(open.path()), "Quillmere II", "2.0.3",
                                         [] { return kNow; }, kZed};
        BugReporter::CrashLogCheckIn(setup, [&](const QString& text) { offered << text; });
        return offered.isEmpty() ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0) << "1: the report was offered; 3, " << kCouldNotBecomeUser
                          << ": the user cannot do the check";
    // The unreadable report was removed by the ordinary user.
    EXPECT_FALSE(QFile::exists(reports + "/Quillmere II_1.crash"));
}

TEST_F(CrashLogCheck, AFailedDeletionIsLoggedForTheNewestReportOnly)
{
    // Only the offered newest report and a report past the age limit log a failed deletion; a
    // deletion that fails for an older report within the limit logs nothing.
    const struct {
        const char* name;
        std::vector<ReportFile> files;
        int offers;
        QStringList log;
    } cases[] = {
        {"an older report: not a word",
         {{"Quillmere II_1.crash", "Version: 2.0.3\nold", 2}, {"Quillmere II_2.crash", "Version: 2.0.3\nnew", 1}},
         1,
         {"Error Deleting Most Recent Log (102): Permission denied"}},
        {"too old",
         {{"Quillmere II_1.crash", "Version: 2.0.3", 20}},
         0,
         {"Error Deleting Old Log (102): Permission denied"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Reports()).removeRecursively();
        ASSERT_TRUE(QDir(logs.path()).mkpath("DiagnosticReports"));
        for (const ReportFile& file : c.files) Write(file);
        // Every removal fails, as in a folder the user may not change.
        InjectedFileFaults removalsFail(
            [](IOErrors::Step step, const QString&) { return step == IOErrors::Step::Remove ? EACCES : 0; });
        DebugLogCapture log;
        EXPECT_EQ(Check().size(), c.offers) << "a report that stays is offered all the same";
        EXPECT_EQ(log.Lines, c.log);
        // No file could be removed, so every planted file remains.
        EXPECT_EQ(Left().size(), static_cast<qsizetype>(c.files.size()));
    }
}

// Where the logs folder lies in a folder others may write to, another user
// may make the reports folder first, or put a report of its own in the
// player's: only the player's own reports in the player's own folder are
// offered, and only they are removed.
TEST_F(CrashLogCheck, OnlyThePlayersOwnReportsInThePlayersOwnFolderCount)
{
    // Changing a file's owner needs root.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant another user's files";
    const QByteArray ours = "Version: 2.0.3\nours";
    const QByteArray theirs = "Version: 2.0.3\ntheirs";
    struct Planted {
        ReportFile File;
        bool Theirs;
    };
    const struct {
        const char* name;
        bool folderTheirs; // the reports folder was made 0777 by another user
        std::vector<Planted> files;
        QStringList offered;
        QStringList left;
    } cases[] = {
        {"the player's own report in the player's folder: offered as ever",
         false,
         {{{"Quillmere II_1.crash", ours, 1}, false}},
         {"Version: 2.0.3\nours"},
         {}},
        {"another user's newer report in the player's folder: neither offered nor removed",
         false,
         {{{"Quillmere II_1.crash", ours, 1}, false}, {{"Quillmere II_2.crash", theirs, 0.5}, true}},
         {"Version: 2.0.3\nours"},
         {"Quillmere II_2.crash"}},
        {"another user's report in another user's folder",
         true,
         {{{"Quillmere II_2.crash", theirs, 0.5}, true}},
         {},
         {"Quillmere II_2.crash"}},
        {"the player's report in another user's folder",
         true,
         {{{"Quillmere II_1.crash", ours, 1}, false}},
         {},
         {"Quillmere II_1.crash"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Reports()).removeRecursively();
        ASSERT_TRUE(QDir(logs.path()).mkpath("DiagnosticReports"));
        for (const Planted& planted : c.files) {
            Write(planted.File);
            if (planted.Theirs) {
                // The planted report is handed to another user.
                ASSERT_TRUE(GiveTo(Reports() + '/' + planted.File.name, AnotherUser()));
            }
        }
        if (c.folderTheirs) {
            // Opened to all and then given to another user, as if that user had made the folder
            // first.
            ASSERT_EQ(::chmod(QFile::encodeName(Reports()).constData(), 0777), 0);
            ASSERT_TRUE(GiveTo(Reports(), AnotherUser()));
        }
        EXPECT_EQ(Check(), c.offered);
        EXPECT_EQ(Left(), c.left);
    }
}

class CrashLogOffer : public AppFixture {};

TEST_F(CrashLogOffer, TheNewestReportIsOfferedInTheFloatingWindow)
{
    QTemporaryDir state;
    // The crash-log check looks for reports in this folder below the state folder.
    const QString reports = state.path() + "/com.halverstone.QuillmereII/DiagnosticReports";
    ASSERT_TRUE(QDir().mkpath(reports));
    ASSERT_TRUE(WriteFileContents(reports + "/Quillmere II_1.crash", "Version: 2.0.3\nException Type: SIGSEGV"));

    // The check runs with the state folder moved here and opens the floating window itself.
    const std::shared_ptr<wndBugReporterFloating> window = CheckCrashLogsUnder(state.path());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Type(), Window::TypeGlobalFloating);
    EXPECT_TRUE(window->Resizeable());
    // The window can be resized, but not below 454 by 444.
    EXPECT_EQ(QSize(window->MinimumWidth(), window->MinimumHeight()), QSize(454, 444));
    EXPECT_EQ(window->Title(), "Submit Crash Logs");
    ccBugReporter* panel = window->myBugReporter();
    EXPECT_EQ(panel->ReporterStyle, 1);
    EXPECT_EQ(panel->TheCrashLog, "Version: 2.0.3\nException Type: SIGSEGV");
    EXPECT_EQ(panel->lblBigBoldInfo()->Text(), "Quillmere II crashed last time it was used.");
    EXPECT_FALSE(panel->btnViewCrashLog()->Visible()) << "the crash log of an earlier run is sent, not shown";
    // The offered report is deleted, so the next start does not offer it again.
    EXPECT_FALSE(QFile::exists(reports + "/Quillmere II_1.crash")) << "offered once only";
    // Widening the window must resize the panel inside it to the same width.
    window->SetWidth(454);
    EXPECT_EQ(panel->Width(), 454) << "the panel follows the window";
}
