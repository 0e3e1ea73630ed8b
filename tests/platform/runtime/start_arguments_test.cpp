// A start's command line, each case in a process of its own (Qt reads its
// options once per process): which arguments Qt takes, which are files, and
// how many files a start opens.
#include "platform/files/FolderItem.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/DocumentDelivery.h"
#include "platform/runtime/Runtime.h"
#include "support/ChildProcess.h"
#include "support/QtPrinting.h"
#include "support/TestRuntime.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// Writes each file it is asked to open to stdout.
class PrintingApp : public Application {
public:
    void Event_OpenDocument(const FolderItemPtr& item) override
    {
        std::printf("opened %s\n", qPrintable(item->NativePath()));
    }
};

struct Case {
    const char* role;
    QStringList arguments;     // after the program's name
    QStringList filesInFolder; // made in the working folder first
    QStringList opened;        // relative to the working folder, in order
    bool rightToLeft;          // Qt took -reverse
    QStringList said;          // the program's lines on stderr, after its name
};

const QString kFolderVariable = QStringLiteral("QM_START_FOLDER");

// The child: starts the run-time with the case's arguments in the folder the
// parent made, hands the application what is left of them as the program
// does, and reports what it opened.
[[noreturn]] void StartAsChild(const Case& c)
{
    if (::chdir(qgetenv(kFolderVariable.toLatin1()).constData()) != 0) ::_exit(4);
    static std::vector<QByteArray> bytes{"QuillmereII"};
    for (const QString& argument : c.arguments) bytes.push_back(argument.toUtf8());
    static std::vector<char*> argv;
    for (QByteArray& argument : bytes) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = int(bytes.size());
    RuntimeInit(argc, argv.data());
    PrintingApp app;
    RuntimeRegisterAppObject(&app);
    RunFrameworkInitialization(nullptr, RuntimeArguments().mid(1));
    // Queued behind the start's files: by its turn every one has been opened.
    bool allOpened = false;
    QTimer::singleShot(0, [&] { DeliverDocuments({QString()}, [&](const QString&) { allOpened = true; }); });
    const bool done = ProcessEventsUntil([&] { return allOpened; });
    std::printf("right to left %d\n", int(QGuiApplication::isRightToLeft()));
    std::fflush(nullptr);
    ::_exit(done ? 0 : 3);
}

} // namespace

TEST(StartArguments, QtTakesItsOptionsOnlyBeforeTheDashesAndAStartOpensNoMoreThanMayWait)
{
    QStringList many;
    for (qsizetype i = 0; i < kMaxDocumentsWaiting + 3; ++i) many << QStringLiteral("n%1.qre").arg(i);
    QStringList beyond{"3 of the files were not opened: a start opens at most 256."};
    for (const QString& name : many.mid(kMaxDocumentsWaiting)) beyond << "not opened: FOLDER/" + name;
    const Case cases[] = {
        {"options before the files", {"-reverse", "-style", "fusion", "a.qre"}, {}, {"a.qre"}, true, {}},
        {"files after the dashes, whatever their names",
         {"--", "-reverse", "-style", "--"},
         {},
         {"-reverse", "-style", "--"},
         false,
         {}},
        // Qt still takes it, as it always did, but the player is told.
        {"an option that names a file here",
         {"-reverse", "b.qre"},
         {"-reverse"},
         {"b.qre"},
         true,
         {"-reverse was taken as an option, not opened; to open the file, name it after --: QuillmereII -- -reverse"}},
        {"more files than may wait", many, {}, many.mid(0, kMaxDocumentsWaiting), false, beyond},
    };
    for (const Case& c : cases)
        if (ChildRole() == c.role) StartAsChild(c);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        QTemporaryDir folder;
        for (const QString& name : c.filesInFolder) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const ChildResult child = RunTestInChild(c.role,
                                                 {{kFolderVariable.toLatin1(), QFile::encodeName(folder.path())}});
        ASSERT_TRUE(child.Exited && child.ExitCode == 0) << qPrintable(child.Output);
        const QString here = QDir(folder.path()).canonicalPath();
        QStringList opened;
        QStringList said;
        for (QString line : child.Output.split(u'\n')) {
            line.replace(here, QStringLiteral("FOLDER"));
            if (line.startsWith("opened FOLDER/")) opened << line.mid(14);
            if (line.startsWith("QuillmereII: ")) said << line.mid(13);
        }
        EXPECT_EQ(opened, c.opened);
        EXPECT_TRUE(child.Output.contains(QStringLiteral("right to left %1").arg(int(c.rightToLeft))))
            << qPrintable(child.Output);
        EXPECT_EQ(said, c.said);
    }
}
